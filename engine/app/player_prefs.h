#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Stored key-value preferences: int, float and string values by key, kept in
/// one file in the persistent data folder. Read from the file on first use;
/// written only by Save(), which replaces the file atomically, so a crash
/// mid-write keeps the previous values. A damaged file is moved aside (never
/// deleted) with a log line, and the store starts empty. A key holds one value
/// of one kind: setting it again replaces value and kind. Main thread only.
struct PlayerPrefs {
    static constexpr std::string_view kFileName = "PlayerPrefs.json";

    static void SetInt(std::string_view key, int value);
    /// The int stored under `key`; `defaultValue` when absent or of another kind.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    /// The float stored under `key`; `defaultValue` when absent or of another kind.
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string value);
    /// The string stored under `key`; `defaultValue` when absent or of another kind.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the values when they changed since the last read or save. False,
    /// with a log line, when the file could not be written; the values stay
    /// in memory and the old file stays as it was.
    static bool Save();

    /// Forgets the values in memory without saving; the next use reads the
    /// file again (a restart, or a change of the data folder).
    static void Unload();
};

}  // namespace engine
