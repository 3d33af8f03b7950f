// The escape executable: sets the engine up from the command line, opens the
// first scene and runs the frame loop.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/application.h"
#include "engine/app/options.h"
#include "engine/app/player_prefs.h"
#include "engine/core/log.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"

namespace {

int Fail(const std::string& line) {
    std::fprintf(stderr, "escape: %s\n", line.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::OptionsResult parsed = engine::ParseOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    const engine::Options& options = *parsed.options;
    if (options.help) {
        std::fputs(engine::OptionsHelp().c_str(), stdout);
        return 0;
    }
    if (options.headless) {
        // Before SDL starts: no window and no sound device.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!options.dataDir.empty())
        engine::Application::PersistentDataPath(options.dataDir);
    if (!options.lang.empty())
        engine::Application::SystemLocale(options.lang);
    if (!engine::Resources::Init(options.assetsDir))
        return 1;

    std::string name = options.scene.empty() ? engine::BuildSettings::FirstScene() : options.scene;
    if (name.empty())
        return Fail("no scene to open: the build settings list none");
    std::optional<std::string> scene = engine::BuildSettings::ResolveScene(name);
    if (!scene)
        return Fail("no scene named '" + name + "' in the build settings");
    if (!engine::Resources::LoadScene(*scene))
        return Fail("scene '" + name + "' cannot be read");

    engine::Log::Info("escape: opened scene " + *scene);
    engine::PlayerPrefs::Save();
    return 0;
}
