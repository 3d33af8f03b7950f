#include "engine/resources/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string& RootDir() {
    static std::string root = "assets";
    return root;
}

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

bool Resources::SetRoot(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        Log::Error("assets folder not found: " + dir);
        return false;
    }
    RootDir() = dir;
    return true;
}

const std::string& Resources::Root() { return RootDir(); }

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty()) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    if (path.size() > 1 && path[1] == ':') return false;  // drive letter
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::Resolve(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(path)) return std::nullopt;
    std::error_code ec;
    for (std::string_view ext : extensions) {
        std::string file = RootDir() + "/" + std::string(path) + std::string(ext);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Error("refused resource path outside the assets: " + std::string(path));
        return std::nullopt;
    }
    auto file = Resolve(path, {".json", ".txt"});
    if (!file) {
        Log::Warning("text asset not found: " + std::string(path));
        return std::nullopt;
    }
    return ReadFile(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    if (!IsSafePath(path)) {
        Log::Error("refused resource path outside the assets: " + std::string(path));
        return std::nullopt;
    }
    auto file = Resolve(path, {".bytes"});
    auto text = file ? ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Warning("bytes asset not found: " + std::string(path));
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace engine
