#include "engine/app/launch.h"

#include <memory>

#include "engine/app/application.h"
#include "engine/app/options.h"
#include "engine/core/log.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"

namespace engine {

bool ConfigureEngine(const Options& options) {
    if (!options.dataDir.empty())
        Application::PersistentDataPath(options.dataDir);
    if (!options.lang.empty())
        Application::SystemLocale(options.lang);
    if (!Resources::Init(options.assetsDir))
        return false;
    BuildSettings::Load();
    SceneManager::SetProvider([](std::string_view name) -> std::shared_ptr<const SceneDef> {
        std::optional<SceneDef> def = SceneFromBuildSettings(name);
        return def ? std::make_shared<const SceneDef>(std::move(*def)) : nullptr;
    });
    return true;
}

std::optional<SceneDef> SceneFromBuildSettings(std::string_view name) {
    std::optional<std::string> scene = BuildSettings::ResolveScene(name);
    if (!scene) {
        Log::Error("scene '" + std::string(name) + "' is not in the build settings");
        return std::nullopt;
    }
    std::shared_ptr<const SceneDef> def = Resources::LoadScene(*scene);
    if (!def)
        return std::nullopt;
    return *def;
}

}  // namespace engine
