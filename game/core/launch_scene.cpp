#include "game/core/launch_scene.h"

#include "engine/core/log.h"
#include "engine/resources/build_settings.h"
#include "game/core/level_manager.h"
#include "game/core/user_data_manager.h"

void LaunchScene::Start() {
    TGUserDataManager& user = TGUserDataManager::SP();
    if (user.IsFrist()) {
        if (engine::BuildSettings::HasScene(kFirstLevel)) {
            user.IsFrist(false);
            LevelManager::LoadScene(kFirstLevel);
            return;
        }
        // The first run stays a first run until its level can be shown.
        engine::Log::Error(std::string("LaunchScene: no scene '") + kFirstLevel + "'; going to '" +
                           kWelcome + "'");
    }
    LevelManager::LoadScene(kWelcome);
}
