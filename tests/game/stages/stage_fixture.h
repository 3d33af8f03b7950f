#pragma once

// A running director for the front-screen tests: a fresh App with every type
// the screens use, a temporary assets folder (the shipped UI canvas, the
// fixture's scenes, templates and sprites) and a temporary data folder, the
// shared level and achievement fixture tables and fresh user data.

#include <string>

#include "engine/temp_folder.h"
#include "support/app_fixture.h"

namespace stages_test {

/// Levels "L1".."L60", Order 0..59, each with its own scene "LevelN".
constexpr int kLevelCount = 60;

class StageFixture : public engine::testing::AppFixture {
public:
    void SetUp() override;
    void TearDown() override;

    /// Writes a file under the temporary assets root ("Scenes/A.json").
    void WriteAsset(const std::string& name, const std::string& text);
    /// Writes a flat-coloured square SVG sprite at `path` (no extension).
    void WriteSprite(const std::string& path);
    /// Writes the atlas "SpriteAtlas/Stages" listing `spritePaths` and loads it.
    void LoadAtlas(const std::vector<std::string>& spritePaths);
    /// Writes "Scenes/NAME.json" and lists it in the build settings.
    void AddScene(const std::string& name, const std::string& json);

    /// Starts the director, the execute manager and the user data.
    void Start();
    /// Loads a scene at once and runs one frame (its Start).
    bool Load(const std::string& name);
    /// The active scene's name.
    std::string SceneName() const;
    /// Runs frames of 1/60 s until `seconds` have passed.
    void Seconds(float seconds);

    /// Unlocks or passes a level in the user data (1 or 2).
    void SetLevel(const std::string& id, int type);

    engine::testing_io::TempFolder assets;
    engine::testing_io::TempFolder data;

private:
    void writeBuildSettings();
    std::string savedRoot_;
    std::vector<std::string> scenes_;
};

}  // namespace stages_test
