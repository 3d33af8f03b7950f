#pragma once

// Setting the engine up the way the escape executable starts: from its command
// line and the environment.

namespace engine {

struct Options;

/// Applies the command line to the engine: data folder, language, the assets
/// root and the build settings read from it (scenes then open by name through
/// them); preferences are saved whenever the game pauses or quits. False, with
/// the reason logged in one line, when no assets folder is found.
bool ConfigureEngine(const Options& options);

/// The fixed frame time of a headless run, in seconds.
inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

}  // namespace engine
