// The escape executable: sets the engine up from the command line, runs the
// start-up hooks, opens the first scene and runs the frame loop.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/app/launch.h"
#include "engine/app/options.h"
#include "engine/app/player_prefs.h"
#include "engine/resources/build_settings.h"
#include "engine/scene/type_registry.h"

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
    if (!engine::ConfigureEngine(options))
        return 1;

    std::string scene = options.scene.empty() ? engine::BuildSettings::FirstScene() : options.scene;
    if (scene.empty())
        return Fail("no scene to open: the build settings list none");
    if (!engine::BuildSettings::HasScene(scene)) {
        return Fail("no scene named '" + scene + "' in the build settings");
    }

    engine::RegisterEngineTypes(engine::TypeRegistry::Main());
    engine::App app;
    if (!app.Start(scene))
        return Fail("scene '" + scene + "' cannot be opened");
    if (options.frames) {
        app.Run(*options.frames, engine::kHeadlessFrameTime);
    } else {
        // Until quit is asked for, paced to the frame time.
        while (!engine::Application::QuitRequested()) {
            app.Step(engine::kHeadlessFrameTime);
            std::this_thread::sleep_for(std::chrono::duration<float>(engine::kHeadlessFrameTime));
        }
    }
    app.Quit();
    engine::PlayerPrefs::Save();
    return 0;
}
