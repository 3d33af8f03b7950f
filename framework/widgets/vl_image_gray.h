#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace engine {
class Image;
class Material;
class TypeRegistry;
}  // namespace engine

namespace Vela {

/// Draws its object's UI image gray while IsGray is set, through the gray
/// keyword of the image's material.
class VLImageGray : public engine::Behaviour, public engine::IMaterialModifier {
public:
    bool IsGray() const { return m_IsGray; }
    /// Applies on a change.
    void IsGray(bool value);

    std::shared_ptr<engine::Material> GetModifiedMaterial(
        std::shared_ptr<engine::Material> base) override;

    bool m_IsGray = false;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;

private:
    void ApplyGray();

    engine::Ref<engine::Image> m_image;
    std::shared_ptr<engine::Material> m_Material;
};

}  // namespace Vela
