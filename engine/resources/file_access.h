#pragma once

// The one way the engine reads shipped files. It goes through SDL's RWops so
// that on Android the same calls read from inside the application package.

#include <optional>
#include <string>

struct SDL_RWops;

namespace engine {

struct FileAccess {
    /// The whole file, or none when it cannot be opened or read.
    static std::optional<std::string> ReadAll(const std::string& file);
    /// Whether a readable file (not a folder) is there.
    static bool Exists(const std::string& file);
    /// An open stream for loaders that hand it to a decoder; the caller closes it
    /// (SDL_RWclose). Null when the file cannot be opened.
    static SDL_RWops* Open(const std::string& file);
};

}  // namespace engine
