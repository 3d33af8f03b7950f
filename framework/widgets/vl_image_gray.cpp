/*
 * Turns one image gray by a shader keyword on its material. Start gives the image a material of
 * its own, GetModifiedMaterial can put another in its place, and ApplyGray brings whichever is
 * current in line with m_IsGray.
 */
#include "framework/widgets/vl_image_gray.h"

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"

namespace Vela {

void VLImageGray::Start() {
    if (m_image)
        return;
    m_image = GetComponent<engine::Image>();
    if (!m_image)
        return;
    m_Material = std::make_shared<engine::Material>(engine::Shader::Find(engine::kUIShaderName));
    m_image->SetMaterial(m_Material);
    // Applies a gray flag set before Start, when ApplyGray had no image or material to work on.
    ApplyGray();
}

void VLImageGray::IsGray(bool value) {
    if (value == m_IsGray)
        return;
    m_IsGray = value;
    ApplyGray();
}

std::shared_ptr<engine::Material> VLImageGray::GetModifiedMaterial(
    std::shared_ptr<engine::Material> base) {
    m_Material = std::move(base);
    ApplyGray();
    // Returns m_Material rather than the argument, because ApplyGray may have swapped the shared
    // default for a copy.
    return m_Material;
}

void VLImageGray::ApplyGray() {
    if (!m_image || !m_Material)
        return;
    // The shared default material is never changed: switching gray on it would
    // turn every plain image gray.
    if (m_Material == engine::Material::Default()) {
        if (!m_IsGray)
            return;
        m_Material = std::make_shared<engine::Material>(*m_Material);
        m_image->SetMaterial(m_Material);
    }
    if (m_IsGray)
        m_Material->EnableKeyword(engine::kGrayKeyword);
    else
        m_Material->DisableKeyword(engine::kGrayKeyword);
}

void VLImageGray::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VLImageGray>("VLImageGray")
        .Field("m_IsGray", &VLImageGray::m_IsGray)
        .Property("IsGray", &VLImageGray::IsGray, &VLImageGray::IsGray);
}

}  // namespace Vela
