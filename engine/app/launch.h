#pragma once

// Setting the engine up the way the escape executable starts: from its command
// line, the environment and the build settings.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/scene_def.h"

namespace engine {

struct Options;

/// Applies the command line to the engine: data folder, language, the assets
/// root, and scenes opened by name through the build settings. False, with
/// the reason logged in one line, when no assets folder is found.
bool ConfigureEngine(const Options& options);

/// The scene definition a name opens: its build-settings alias resolved, the
/// file read through the resources. None, with a log line, when the build
/// settings do not list the name or the file cannot be read.
std::optional<SceneDef> SceneFromBuildSettings(std::string_view name);

/// The fixed frame time of a headless run, in seconds.
inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

}  // namespace engine
