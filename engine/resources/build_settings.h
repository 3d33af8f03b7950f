#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FieldValue;
struct LoadIssue;

/// The build settings asset ("BuildSettings"): the scenes the game can open by
/// name, the first scene, aliases (a name that opens another listed scene), and
/// optionally the application's package identifier.
/// Read from the assets on first use. Main thread only.
struct BuildSettings {
    static constexpr std::string_view kAssetPath = "BuildSettings";

    /// (Re)reads the asset; false, with log lines, when it is missing or unusable.
    static bool Load();
    /// Replaces the settings with those in `map`; bad members go to `issues`
    /// and are skipped. False when no scene is listed.
    static bool Read(const FieldValue& map, std::vector<LoadIssue>& issues);

    /// Every listed scene, in file order.
    static const std::vector<std::string>& Scenes();
    /// The scene opened at start-up: "firstScene", else the first listed; empty when none.
    static const std::string& FirstScene();

    /// The scene `name` opens: its alias target, or itself when listed; none
    /// otherwise. A name with a ".." segment or an absolute path is refused with a log line.
    static std::optional<std::string> ResolveScene(std::string_view name);
    /// Whether `name` opens a scene.
    static bool HasScene(std::string_view name);

    /// Makes `name` open the listed scene `scene` from now on; false (with a
    /// log line) when `scene` is not listed. An empty `scene` removes the alias.
    static bool SetAlias(std::string name, std::string scene);
};

}  // namespace engine
