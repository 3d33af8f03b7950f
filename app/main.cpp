// The escape executable: sets the engine up from the command line, runs the
// start-up hooks, opens the first scene and runs the frame loop on the window
// or headless back-end.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/level_run.h"
#include "app/program.h"
#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/app/backend/platform.h"
#include "engine/app/launch.h"
#include "engine/app/options.h"
#include "engine/app/player_prefs.h"
#include "engine/app/random.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/events/interaction.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/platform_input.h"
#include "engine/render/render_device.h"
#include "engine/resources/build_settings.h"
#include "game/core/launch.h"

namespace {

// Prints one line to stderr and hands back exit code 1, so that a caller can write "return
// Fail(...)". Code 2 is kept for a command line that does not parse.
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
        // No browser to show it in: say which address a button would open.
        engine::Application::UrlOpener([](const std::string& url) {
            engine::Log::Info("headless: would open " + url);
            return true;
        });
    }
    if (!engine::ConfigureEngine(options))
        return 1;

    std::string scene = options.scene.empty() ? engine::BuildSettings::FirstScene() : options.scene;
    if (scene.empty())
        return Fail("no scene to open: the build settings list none");
    if (!engine::BuildSettings::HasScene(scene)) {
        std::string names;
        for (const std::string& name : engine::BuildSettings::Scenes())
            names += (names.empty() ? "" : ", ") + name;
        return Fail("no scene named '" + scene +
                    "' in the build settings; scenes: " + (names.empty() ? "none" : names));
    }
    // The game has texts for a few languages and shows English for any other.
    if (!options.lang.empty() &&
        engine::Application::LanguageOf(options.lang) == engine::Language::Unknown) {
        std::fprintf(stderr, "escape: unknown language '%s'; falling back to English (en)\n",
                     options.lang.c_str());
    }
    // Refused before anything starts: a run that cannot save its picture is no use.
    if (!options.screenshot.empty() && !engine::ScreenshotFolderExists(options.screenshot))
        return Fail("cannot write screenshot " + options.screenshot +
                    ": its folder does not exist");

    // Read before anything starts: a bad script is a one-line error.
    std::optional<engine::InputScript> script;
    if (!options.input.empty()) {
        script = engine::InputScript::Load(options.input);
        if (!script)
            return Fail("cannot play input script " + options.input);
    }
    // A judged run plays its script from the level's start; any other from the first frame.
    const bool judged = options.expect != engine::Options::Expect::None;
    if (judged || !options.playAll.empty())
        escape::QuickDesktopAds();
    engine::App app;
    escape::ProgramOptions program;
    program.fsmTrace = options.fsmTrace;
    escape::SetUpProgram(app, program);
    engine::BackendOptions backend;
    backend.headless = options.headless;
    backend.width = options.width.value_or(0);
    backend.height = options.height.value_or(0);
    backend.headlessFrameTime = engine::kHeadlessFrameTime;
    auto platform = engine::Platform::Start(app, backend);
    if (!platform)
        return Fail("cannot start the display or the headless renderer");
    engine::ConnectPlatformInput();
    if (options.seed)
        engine::Random::Seed(*options.seed);
    if (script && !judged)
        engine::PlayInputScript(app, std::move(*script));
    engine::InputRecorder recorder(engine::Input::TouchSupported()
                                       ? engine::InputScript::Mode::Touch
                                       : engine::InputScript::Mode::Mouse);
    if (!options.record.empty())
        engine::RecordInput(app, recorder);
    // A window runs until closed; a headless run stops after a few seconds of frames.
    const int frames =
        options.frames.value_or(platform->IsHeadless() ? engine::kDefaultHeadlessFrames : -1);
    if (!options.screenshot.empty())
        platform->RequestScreenshot(options.screenshot, frames > 0 ? frames - 1 : 0);
    if (!app.Start(scene))
        return Fail("scene '" + scene + "' cannot be opened");
    // For tests and level work: the level replaces the first scene's choice.
    if (std::string error; !options.level.empty() && !Launch::OpenLevel(options.level, error)) {
        app.Quit();
        return Fail(error);
    }
    if (!options.playAll.empty()) {
        const bool allWon =
            options.soak ? escape::SoakAllLevels(app, *platform, options.playAll, *options.soak)
                         : escape::PlayAllLevels(app, *platform, options.playAll);
        app.Quit();
        engine::PlayerPrefs::Save();
        return allWon ? 0 : 1;
    }
    if (judged) {
        const auto expect = options.expect == engine::Options::Expect::Win ? escape::LevelEnd::Won
                                                                           : escape::LevelEnd::Lost;
        escape::LevelRun run(app, options.level.empty() ? scene : options.level, std::move(*script),
                             expect);
        const auto state = escape::PlayOut(*platform, run, options.frames.value_or(-1));
        app.Quit();
        engine::PlayerPrefs::Save();
        std::printf("%s\n", run.Describe().c_str());
        return state == escape::LevelRun::State::Reached ? 0 : 1;
    }
    platform->Run(frames);
    app.Quit();
    // Only exiting is left: the sound device is not waited for.
    engine::Audio::LeaveDeviceOpenAtExit();
    if (!options.record.empty()) {
        engine::StopRecordingInput();
        if (!recorder.Script().Save(options.record))
            return Fail("cannot write input script " + options.record);
    }
    engine::PlayerPrefs::Save();
    if (!options.screenshot.empty() && !platform->ScreenshotWritten()) {
        // A failed write has said why in one line already.
        return platform->ScreenshotTried() ? 1
                                           : Fail("no screenshot written to " + options.screenshot);
    }
    return 0;
}
