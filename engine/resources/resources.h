#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Loads assets by resource path: a path under the assets root, without
/// extension ("Configs/LevelCfg"). A missing asset answers none and logs a line.
/// A path with a ".." segment or an absolute path is refused with a log line.
struct Resources {
    /// Sets the assets root; false (with a log line) when the folder does not exist.
    static bool SetRoot(const std::string& dir);
    static const std::string& Root();

    /// Whether `path` stays inside the assets root (no "..", not absolute, no NUL).
    static bool IsSafePath(std::string_view path);

    /// A text asset (.json, then .txt).
    static std::optional<std::string> LoadText(std::string_view path);
    /// A bytes asset (.bytes).
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

    /// Full file path of an asset with one of the given extensions, or none (no log).
    static std::optional<std::string> Resolve(std::string_view path,
                                              std::initializer_list<std::string_view> extensions);
};

}  // namespace engine
