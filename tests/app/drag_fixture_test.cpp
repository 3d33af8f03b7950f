// Both drag roads played through the escape executable on a fixture level:
// a bag item onto its target, a scene sprite onto nothing and then onto its
// target, once as touches and once with the mouse (touch support off).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "run_escape.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceAssets() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return root ? fs::path(root) : fs::path("assets");
}

const fs::path kFixture = SourceAssets().parent_path() / "tests/app/fixtures/interact";

// The shipped assets, linked entry by entry, with the fixture's scene, item
// table and build settings added or in place of the shipped ones.
void BuildAssets(const fs::path& root) {
    const fs::path shipped = SourceAssets();
    for (const char* folder : {"Configs", "Scenes"}) {
        fs::create_directories(root / folder);
        for (const auto& entry : fs::directory_iterator(shipped / folder)) {
            if (!fs::exists(kFixture / folder / entry.path().filename()))
                fs::create_symlink(entry.path(), root / folder / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(kFixture / folder))
            fs::copy_file(entry.path(), root / folder / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const std::string name = entry.path().filename().string();
        if (name != "Configs" && name != "Scenes" && name != "BuildSettings.json")
            fs::create_symlink(entry.path(), root / name);
    }
    fs::copy_file(kFixture / "BuildSettings.json", root / "BuildSettings.json");
}

int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class DragFixture : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("escape-drag-fixture-" + std::to_string(getpid()) + "-" + GetParam());
        fs::remove_all(base_);
        fs::create_directories(base_ / "data");
        BuildAssets(base_ / "assets");
    }
    void TearDown() override { fs::remove_all(base_); }

    fs::path base_;
};

TEST_P(DragFixture, BothTargetsTakeTheirDropsAndTheSpriteKeepsItsStateAfterAMiss) {
    const std::string script = (kFixture / ("drag." + std::string(GetParam()) + ".input")).string();
    RunResult run = RunEscape({"--headless", "--assets", (base_ / "assets").string(), "--data-dir",
                               (base_ / "data").string(), "--scene", "DragFixture", "--fsm-trace",
                               "--input", script, "--frames", "240"});
    const std::string log = run.out + run.err;
    ASSERT_EQ(run.exitCode, 0) << log;
    EXPECT_EQ(Occurrences(log, "FSM 'Door' on 'Door': 'DROP' in 'Locked' -> 'Opened'"), 1) << log;
    EXPECT_EQ(Occurrences(log, "FSM 'Chest' on 'Chest': 'DROP' in 'Empty' -> 'Full'"), 1) << log;
    // The miss left the apple's machine where it was: it never started again,
    // and the view logged once the chest is full has it lying, hidden.
    EXPECT_EQ(Occurrences(log, "FSM 'Apple' on 'Apple': started"), 1) << log;
    EXPECT_EQ(Occurrences(log, "FSM 'Apple' on 'Apple': state 'Lying' (paused)"), 1) << log;
    EXPECT_EQ(Occurrences(log, "FSM 'Apple' on 'Apple': '"), 0) << "no transition: " << log;
}

INSTANTIATE_TEST_SUITE_P(Modes, DragFixture, testing::Values("touch", "mouse"));

}  // namespace
