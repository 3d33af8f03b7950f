/*
 * Keeps a fixed table of shaders and lets materials switch keywords on and off. A material built
 * without a shader takes one from the table, so shader_ is set once construction ends and
 * DrawsGray can use it unchecked.
 */
#include "engine/render/material.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// Order matters: the Material constructor takes entry 0 as its default.
const std::vector<std::shared_ptr<const Shader>>& KnownShaders() {
    static const std::vector<std::shared_ptr<const Shader>> shaders = {
        std::make_shared<Shader>(kUIShaderName, true),
        std::make_shared<Shader>("Sprites/Default", false),
        std::make_shared<Shader>("UI/Default", false),
    };
    return shaders;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    for (const auto& s : KnownShaders()) {
        if (s->Name() == name)
            return s;
    }
    Log::Warning("unknown shader \"" + std::string(name) + "\"");
    return nullptr;
}

Material::Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {
    if (!shader_)
        shader_ = KnownShaders()[0];
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps each keyword in the list at most once.
    if (!IsKeywordEnabled(keyword))
        keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

bool Material::DrawsGray() const {
    // With kGrayKeyword on, a "Sprites/Default" material still gives false, since that shader was
    // built with honoursGray false.
    return shader_->HonoursGray() && IsKeywordEnabled(kGrayKeyword);
}

const std::shared_ptr<Material>& Material::Default() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>(nullptr);
    return material;
}

}  // namespace engine
