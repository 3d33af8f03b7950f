// The escape executable: sets the engine up from the command line, opens the
// first scene and runs the frame loop.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/app/backend/platform.h"
#include "engine/app/options.h"
#include "engine/app/player_prefs.h"
#include "engine/core/log.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_def.h"
#include "engine/scene/scene_manager.h"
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
    // Refused before anything starts: a run that cannot save its picture is no use.
    if (!options.screenshot.empty() && !engine::ScreenshotFolderExists(options.screenshot))
        return Fail("cannot write screenshot " + options.screenshot +
                    ": its folder does not exist");

    engine::App app;
    engine::SceneManager::SetProvider(
        [](std::string_view scene) -> std::optional<engine::SceneDef> {
            auto def = engine::Resources::LoadScene(scene);
            return def ? std::optional<engine::SceneDef>(*def) : std::nullopt;
        });
    engine::RegisterEngineTypes(engine::TypeRegistry::Main());
    engine::RegisterPresentationTypes(engine::TypeRegistry::Main());
    engine::BackendOptions backend;
    backend.headless = options.headless;
    backend.width = options.width.value_or(0);
    backend.height = options.height.value_or(0);
    auto platform = engine::Platform::Start(app, backend);
    if (!platform)
        return Fail("cannot start the display or the headless renderer");
    const int frames =
        options.frames.value_or(platform->IsHeadless() ? engine::kDefaultHeadlessFrames : -1);
    if (!options.screenshot.empty())
        platform->RequestScreenshot(options.screenshot, frames > 0 ? frames - 1 : 0);
    if (!app.Start(*scene))
        return Fail("scene '" + name + "' cannot be opened");
    engine::Log::Info("escape: opened scene " + *scene);
    platform->Run(frames);
    engine::PlayerPrefs::Save();
    if (!options.screenshot.empty() && !platform->ScreenshotWritten())
        return Fail("no screenshot written to " + options.screenshot);
    return 0;
}
