#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
struct FieldValue;
struct LoadIssue;
}  // namespace engine

namespace Vela {

enum class ScreenAdaptationEnum { FixHeight = 0, FixWidth = 1 };

/// The engine configuration asset: design resolution, adaptation strategy,
/// camera depth and the game's launch class. Read from the config asset
/// "VLEngineConfig" (see assets/README.md for its members).
class VLEngineConfig {
public:
    static inline const std::string VLEngineConfigFileName = "VLEngineConfig";
    static inline const std::string VLUICanavsSortingLayer = "VLUILayer";

    engine::Vector2 m_ReferenceResolution{640, 1136};
    Vela::ScreenAdaptationEnum m_ScreenAdaptationEnum = Vela::ScreenAdaptationEnum::FixHeight;
    bool m_EngineEventSystem = true;
    float m_CameraFar = 1000;
    std::string m_AssemblyName;
    std::string m_LaunchClassName;
    float CameraPosZ = -10;

    engine::Vector2 ReferenceResolution() const { return m_ReferenceResolution; }
    Vela::ScreenAdaptationEnum ScreenAdaptationEnum() const { return m_ScreenAdaptationEnum; }
    bool EngineEventSystem() const { return m_EngineEventSystem; }
    float CameraFar() const { return m_CameraFar; }
    const std::string& AssemblyName() const { return m_AssemblyName; }
    const std::string& LaunchClassName() const { return m_LaunchClassName; }
    void SetAssemblyName(std::string name) { m_AssemblyName = std::move(name); }
    void SetLaunchClassName(std::string name) { m_LaunchClassName = std::move(name); }

    /// Reads the members of a config map over the defaults; bad members are
    /// reported in `issues` and keep their defaults.
    static bool Read(const engine::FieldValue& map, VLEngineConfig& config,
                     std::vector<engine::LoadIssue>& issues);
    /// The asset at VLEngineConfigFileName, or null when it is missing or unreadable.
    static std::shared_ptr<const VLEngineConfig> Load();
};

/// The result of fitting the design resolution to a screen.
struct VLScreenAdaptation {
    float MatchWidthOrHeight = 1;  ///< 0: design width fitted, 1: design height fitted
    float UIScale = 1;             ///< design pixels per screen pixel
    float CameraSize = 5.68f;      ///< orthographic size, world units (100 design px each)
};

/// Fits `design` to a `width` x `height` screen by `strategy`, in 32-bit floats.
/// A screen or design that gives no positive, finite scale (a minimised window
/// of size 0) leaves `previous` as it was.
VLScreenAdaptation ComputeScreenAdaptation(engine::Vector2 design, ScreenAdaptationEnum strategy,
                                           int width, int height,
                                           const VLScreenAdaptation& previous);

}  // namespace Vela
