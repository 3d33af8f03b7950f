#pragma once

// A running director for game-core tests: a fresh App with every type the game
// registers, a temporary assets folder (engine and game configuration, FSM
// globals, the shipped UI canvas, scenes written per test and listed in its
// build settings), a temporary data folder, a level table of the test's own and
// recorders for the UI requests and analytics the game sends.

#include <memory>
#include <string>
#include <vector>

#include "engine/temp_folder.h"
#include "framework/core/event_args.h"
#include "game/core/level_vo.h"
#include "support/app_fixture.h"

namespace game_testing {

/// One line per UI request seen on the event bus: "show 1", "destroy 1", ...
struct UIRequests {
    std::vector<std::string> lines;
    void Clear() { lines.clear(); }
};

/// A file's bytes as text; empty when it cannot be read.
std::string ReadFile(const std::string& path);

class LevelFixture : public engine::testing::AppFixture {
public:
    void SetUp() override;
    void TearDown() override;

    /// Writes an asset under the temporary root ("Scenes/A.json").
    void WriteAsset(const std::string& name, const std::string& text);
    void RemoveAsset(const std::string& name);
    /// Writes a scene and lists it in the build settings.
    void AddScene(const std::string& name, const std::string& json);
    /// A scene with a camera tagged MainCamera at (0, 1, -10) and, when `totalStage`
    /// is set, a "Level" object carrying LevelScene (plus `extraComponents`, JSON
    /// objects joined with commas).
    static std::string LevelSceneJson(int totalStage, int curStage = 1,
                                      const std::string& extraComponents = "", bool camera = true);
    /// Loads the level table from its JSON text (the table is the test's own).
    void UseLevels(const std::string& json);
    /// Starts the director (on a screen of `width` x `height` pixels), the
    /// execute manager, the user data and the level manager.
    void StartGame(int width = 640, int height = 1136);

    /// Steps one frame and lets end-of-frame loads happen.
    void Frame() { Frames(1); }
    std::string ActiveScene() const;
    /// onBegin mission ids reported to analytics.
    const std::vector<std::string>& Begun() const;

    engine::testing_io::TempFolder assets;
    engine::testing_io::TempFolder data;
    LevelVoCfgMgr levels;
    UIRequests ui;

private:
    void Record(const std::string& tag, const Vela::VLEventArgs& args);
    void WriteBuildSettings();

    std::vector<std::string> scenes_;
    std::string savedRoot_;
};

}  // namespace game_testing
