#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The UI and sprite shader; draws normally, or gray while kGrayKeyword is on.
inline constexpr const char* kUIShaderName = "VelaUI/Default";
inline constexpr const char* kGrayKeyword = "GFX_VELAUI_ISGRAY";

/// A shader known by name. Only the shaders the renderer implements exist.
class Shader {
public:
    /// The shader named `name`, or none (with a log line) for an unknown name.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    const std::string& Name() const { return name_; }
    /// Whether the shader draws gray while kGrayKeyword is enabled.
    bool HonoursGray() const { return honoursGray_; }

    Shader(std::string name, bool honoursGray)
        : name_(std::move(name)), honoursGray_(honoursGray) {}

private:
    std::string name_;
    bool honoursGray_;
};

/// How a sprite or image is drawn: a shader and the keywords enabled on it.
/// Materials are shared by whoever holds them (std::shared_ptr); changing one
/// changes every renderer that uses it.
class Material {
public:
    /// A material of `shader`; a null shader stands for the default sprite shader.
    explicit Material(std::shared_ptr<const Shader> shader);
    /// A copy with the same shader and keywords.
    Material(const Material& other) = default;

    const std::shared_ptr<const Shader>& GetShader() const { return shader_; }
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return keywords_; }

    /// Whether things drawn with this material come out gray.
    bool DrawsGray() const;

    /// The shared default material (UI shader, no keywords): what a renderer
    /// without a material of its own draws with. Never change it.
    static const std::shared_ptr<Material>& Default();

private:
    std::shared_ptr<const Shader> shader_;
    std::vector<std::string> keywords_;
};

}  // namespace engine
