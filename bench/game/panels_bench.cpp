// The in-level panels: the first show of each panel (template instantiated,
// fields bound, hooks run, view on the canvas or adopted by the HUD), with the
// template read from disk too ("Cold") or already cached, and adding the 16th
// cell to a bag of 15. The game runs its own start-up on the shipped assets
// with a full game's tables; everything is in one process, set up once.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/events/interaction.h"
#include "engine/render/screen.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/event_manager.h"
#include "framework/save/encrypt.h"
#include "framework/ui/ui_base_ctrl.h"
#include "framework/ui/ui_event.h"
#include "framework/ui/ui_manager.h"
#include "full_game.h"
#include "game/core/level_manager.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/panels/bag_panel_ctrl.h"
#include "game/register_game_types.h"
#include "tween/transform_tweens.h"

namespace {

namespace fs = std::filesystem;

// ESCAPE_ASSETS, when set, replaces the source tree's assets folder fixed at compile time.
fs::path ShippedAssets() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return root ? fs::path(root) : fs::path(ESCAPE_SOURCE_DIR) / "assets";
}

// Creates missing parent folders and replaces an existing file, which lets a generated table take
// the place of a shipped one. The stream is a temporary, so the file is closed before the function
// returns.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// One running game in the first level, for every benchmark of this file.
struct Game {
    fs::path root;
    engine::App app;

    Game() {
        engine::Log::SetQuiet(true);
        // The process id keeps programs running side by side apart; removing the folder first
        // clears what an earlier process with the same id left.
        root = fs::temp_directory_path() / ("escape-panels-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        // The copy comes first so that the five tables written next overwrite the shipped ones.
        // The achievement table is not replaced here.
        fs::copy(ShippedAssets(), root / "assets", fs::copy_options::recursive);
        const full_game::GameTables& t = full_game::Tables();
        WriteText(root / "assets/Configs/LevelCfg.json", t.levels);
        WriteText(root / "assets/Configs/TipCfg.json", t.tips);
        WriteText(root / "assets/Configs/AnswerCfg.json", t.answers);
        WriteText(root / "assets/Configs/BagItemCfg.json", t.items);
        WriteText(root / "assets/Configs/BagItemCombineCfg.json", t.combines);
        UserData player = full_game::FullPlayer();
        // FullPlayer() does not set these two flags, and they must be set before the player is
        // encrypted into the save below.
        player.IsFirst = false;
        player.IsGuide = true;
        Vela::VLEncrypt::Bytes save = Vela::VLEncrypt::Encrypt(player.ToJson(), "com.vela.escape");
        WriteText(root / "data/UserData.vela", std::string(save.begin(), save.end()));

        // The paths, the silent mixer, the screen size, the type registrations and the installs
        // all come before RunStartup(), so that start-up finds the private folder and every type
        // it may need.
        engine::Resources::SetRoot((root / "assets").string());
        engine::BuildSettings::Load();
        engine::Application::PersistentDataPath((root / "data").string());
        engine::Audio::Install(engine::CreateSilentMixer());
        engine::Screen::Size(640, 1136);
        engine::TypeRegistry& types = engine::TypeRegistry::Main();
        engine::RegisterEngineTypes(types);
        engine::RegisterInteractionTypes(types);
        engine::RegisterUITypes(types);
        Vela::RegisterFrameworkTypes(types);
        RegisterGameTypes(types);
        engine::InstallInteraction(app);
        engine::InstallUI(app);
        tween::InstallTweens(app);
        Vela::InstallDirector(app);
        app.RunStartup();
        // Twelve frames of 1/60 s, 0.2 s of game time, pass before the level scene is asked for.
        Steps(12);
        // The first level's stand-in scene brings the HUD up.
        LevelManager::LoadScene("Level0");
        Steps(2);
    }
    ~Game() {
        // The error_code overload reports a failed removal without throwing, which in a destructor
        // would end the program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Each step advances the game by a fixed 1/60 s, whatever the real time spent.
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            app.Step(1.0f / 60.0f);
    }
    static void Raise(const std::string& tag, const Vela::VLEventArgs& args = {}) {
        Vela::VLEventManager::SP()->ExecuteEvent(tag, args);
    }
    // Callers use the result without a null check, so the id must belong to a controller that
    // exists after start-up.
    static Vela::VLUIBaseCtrl* Ctrl(int id) { return Vela::VLUIMananger::SP().GetUICtrl(id); }
};

// The game is built on the first call and lives until the program exits, so panels and bag
// contents carry over from one benchmark to the next. Each benchmark therefore sets up the panel
// state it needs.
Game& TheGame() {
    static Game game;
    return game;
}

// Times the UIShow event alone. Each iteration first destroys the panel with the clock stopped, so
// every show has to build it again.
void FirstShow(benchmark::State& state, int id, bool cold) {
    Game& game = TheGame();
    // The other panels are shown with the HUD up. When the HUD itself is measured, the loop
    // destroys and shows it.
    if (id != TGUIConfig::GameUI)
        Game::Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::GameUI});
    for (auto _ : state) {
        state.PauseTiming();
        Game::Raise(Vela::VLUIEvent::UIDestory, {id});
        // Gives the destroy a frame to take effect before the check; a panel still showing would
        // make the next show measure nothing.
        game.Steps(1);
        if (Game::Ctrl(id)->IsShow()) {
            state.SkipWithError("the panel was not destroyed");
            break;
        }
        // Clearing happens while the clock is stopped, so a cold run times the reload but not the
        // clearing.
        if (cold)
            engine::Resources::ClearCache();
        state.ResumeTiming();
        // No frame is stepped before the clock stops again, so work a panel leaves for its next
        // frame is not counted.
        Game::Raise(Vela::VLUIEvent::UIShow, {id});
    }
    // Checks the last show only. After the break above the panel is still showing, so this does
    // not replace that error.
    if (!Game::Ctrl(id)->IsShow())
        state.SkipWithError("the panel did not show");
}

void BM_FirstShow(benchmark::State& state) {
    FirstShow(state, static_cast<int>(state.range(0)), false);
}
void BM_FirstShowCold(benchmark::State& state) {
    FirstShow(state, static_cast<int>(state.range(0)), true);
}

// Each id becomes a run of its own and reaches the benchmark as state.range(0).
void Panels(benchmark::internal::Benchmark* b) {
    for (int id : {TGUIConfig::GameUI, TGUIConfig::GuidePanel, TGUIConfig::GameWinPanel,
                   TGUIConfig::GameLosePanel, TGUIConfig::TipPanel, TGUIConfig::AnswerPanel,
                   TGUIConfig::SetUpPanel, TGUIConfig::BagItemPanel})
        b->Arg(id);
    // The set-up between two shows costs more than a show: a fixed count keeps the run short.
    b->Unit(benchmark::kMillisecond)->Iterations(200);
}
BENCHMARK(BM_FirstShow)->Apply(Panels);
BENCHMARK(BM_FirstShowCold)->Apply(Panels);

// Items 1 to 16 of the full game are plain (no pile, no recipe).
void BM_AddSixteenthCell(benchmark::State& state) {
    Game& game = TheGame();
    // Destroying and showing the HUD again is meant to start from an empty bag: the check for 16
    // cells below holds only if the 15 adds begin at zero.
    Game::Raise(Vela::VLUIEvent::UIDestory, {TGUIConfig::GameUI});
    game.Steps(1);
    Game::Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::GameUI});
    // The cast is unchecked, so the controller under this id must be a BagPanelCtrl.
    auto* bag = static_cast<BagPanelCtrl*>(Game::Ctrl(TGUIConfig::BagPanel));
    // Item 10 is left out because the item table marks it IsCanCombine. The first 15 entries, 1 to
    // 9 and 11 to 16, fill the bag; the last, 17, is the one timed.
    const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17};
    for (int i = 0; i < 15; ++i)
        Game::Raise(TGEvent::QDAddItem, {ids[i]});
    game.Steps(2);
    for (auto _ : state) {
        // Only this add is timed. The rest of the iteration takes the item out again with the
        // clock stopped, so each pass goes from 15 cells to 16.
        Game::Raise(TGEvent::QDAddItem, {ids[15]});
        state.PauseTiming();
        if (bag->ItemCount() != 16) {
            state.SkipWithError("the cell was not added");
            break;
        }
        Game::Raise(TGEvent::DeleteItem, {ids[15], true});
        // Lets the removal settle before the clock resumes, so its frames do not fall into the
        // next add.
        game.Steps(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddSixteenthCell)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
