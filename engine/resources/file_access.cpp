#include "engine/resources/file_access.h"

#include <SDL.h>

#include <filesystem>

namespace engine {

SDL_RWops* FileAccess::Open(const std::string& file) {
    if (!Exists(file))
        return nullptr;
    return SDL_RWFromFile(file.c_str(), "rb");
}

bool FileAccess::Exists(const std::string& file) {
#ifdef __ANDROID__
    // Package assets are no files on disk: ask the package by opening.
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw)
        return false;
    SDL_RWclose(rw);
    return true;
#else
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
#endif
}

std::optional<std::string> FileAccess::ReadAll(const std::string& file) {
    SDL_RWops* rw = Open(file);
    if (!rw)
        return std::nullopt;
    std::string data;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0)
        data.reserve(static_cast<size_t>(size));
    char buffer[16384];
    bool failed = false;
    for (;;) {
        size_t got = SDL_RWread(rw, buffer, 1, sizeof buffer);
        if (got == 0) {
            // SDL reports both the end and an error as 0; a short file read
            // against its known size is an error.
            failed = size > 0 && static_cast<Sint64>(data.size()) < size;
            break;
        }
        data.append(buffer, got);
    }
    SDL_RWclose(rw);
    if (failed)
        return std::nullopt;
    return data;
}

}  // namespace engine
