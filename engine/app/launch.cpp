#include "engine/app/launch.h"

#include "engine/app/application.h"
#include "engine/app/options.h"
#include "engine/app/player_prefs.h"
#include "engine/core/signal.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"

namespace engine {

bool ConfigureEngine(const Options& options) {
    if (!options.dataDir.empty())
        Application::PersistentDataPath(options.dataDir);
    if (!options.lang.empty())
        Application::SystemLocale(options.lang);
    if (!Resources::Init(options.assetsDir))
        return false;
    BuildSettings::Load();
    // A phone may end a paused game without a quit: preferences are written
    // when the game is paused as well as when it quits.
    static Signal<bool>::Id onPause = 0;
    static Signal<>::Id onQuit = 0;
    Application::PauseChanged().Disconnect(onPause);
    Application::Quitting().Disconnect(onQuit);
    onPause = Application::PauseChanged().Connect([](bool paused) {
        if (paused)
            PlayerPrefs::Save();
    });
    onQuit = Application::Quitting().Connect([] { PlayerPrefs::Save(); });
    return true;
}

}  // namespace engine
