#include "engine/app/application.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

std::string& IdentifierValue() {
    static std::string id = "com.vela.escape";
    return id;
}

std::string& DataDirOverride() {
    static std::string dir;
    return dir;
}

}  // namespace

const std::string& Application::Identifier() { return IdentifierValue(); }
void Application::Identifier(std::string id) { IdentifierValue() = std::move(id); }

std::string Application::PersistentDataPath() {
    std::string dir = DataDirOverride();
    if (dir.empty()) {
        if (const char* env = std::getenv("ESCAPE_DATA_DIR"); env && *env) {
            dir = env;
        } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            dir = std::string(xdg) + "/" + Identifier();
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            dir = std::string(home) + "/.local/share/" + Identifier();
        } else {
            dir = "./" + Identifier();
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

void Application::PersistentDataPath(std::string dir) { DataDirOverride() = std::move(dir); }

}  // namespace engine
