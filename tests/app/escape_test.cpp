// Runs the built escape executable (ESCAPE_BIN) as a user would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run_escape.h"

namespace {

// Counts line ends, not lines: a last line without its newline is left out, so "a\nb" gives 1.
int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// Runs that open a scene get data_ as their --data-dir, which keeps them off the user's own saves.
// The folder is named by process id alone, so tests in one process take turns on the same path and
// rely on TearDown to empty it.
class Escape : public testing::Test {
protected:
    void SetUp() override {
        data_ = std::filesystem::temp_directory_path() /
                ("escape-app-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(data_);
    }
    void TearDown() override { std::filesystem::remove_all(data_); }

    std::filesystem::path data_;
};

TEST_F(Escape, HelpListsTheOptionsAndExitsZero) {
    RunResult run = RunEscape({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // A selection, not the whole list: --input, for one, is not checked here.
    for (const char* option : {"--scene", "--frames", "--headless", "--assets", "--data-dir",
                               "--lang", "--size", "--screenshot"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST_F(Escape, BadCommandLinesExitNonZeroWithOneLine) {
    // The element type of the list is deduced from the first entry alone, so that one has to spell
    // out its vector.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--bogus"}, {"--frames", "many"}, {"--size", "big"}}) {
        RunResult run = RunEscape(args);
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        // rfind from position 0 can match only at the start, so this asks for the prefix.
        EXPECT_EQ(run.err.rfind("escape: ", 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(Escape, RunsTheEmptySceneForAFewFramesAndExitsZero) {
    RunResult run = RunEscape(
        {"--scene", "Empty", "--frames", "3", "--headless", "--data-dir", data_.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A good run logs to stderr as well, so text there is not a sign of failure.
    EXPECT_NE(run.err.find("loaded scene Empty"), std::string::npos) << run.err;
}

TEST_F(Escape, AMissingSceneIsAOneLineErrorAndANonZeroExit) {
    RunResult run = RunEscape(
        {"--scene", "NoSuchScene", "--frames", "1", "--headless", "--data-dir", data_.string()});
    EXPECT_NE(run.exitCode, 0);
    // One line in all: the error must come without any start-up log around it.
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find("NoSuchScene"), std::string::npos) << run.err;
}

TEST_F(Escape, AnUnknownSceneListsTheScenesThatCanBeOpened) {
    RunResult run = RunEscape(
        {"--scene", "NoSuchScene", "--frames", "1", "--headless", "--data-dir", data_.string()});
    EXPECT_NE(run.exitCode, 0);
    for (const char* scene : {"Empty", "Sandbox", "FrameworkDemo", "WidgetDemo"})
        EXPECT_NE(run.err.find(scene), std::string::npos) << scene << ": " << run.err;
}

TEST_F(Escape, AnUnknownLanguageSaysWhatItFallsBackToAndRuns) {
    RunResult run = RunEscape({"--scene", "Empty", "--lang", "xq", "--frames", "1", "--headless",
                               "--data-dir", data_.string()});
    // An unknown language is a warning, not an error: the run goes on and exits zero.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("unknown language 'xq'; falling back to English (en)"),
              std::string::npos)
        << run.err;
    RunResult known = RunEscape({"--scene", "Empty", "--lang", "ja", "--frames", "1", "--headless",
                                 "--data-dir", data_.string()});
    EXPECT_EQ(known.err.find("falling back"), std::string::npos) << known.err;
}

// Whatever launch class the configuration names, only the demo scenes say so.
TEST_F(Escape, OnlyTheDemoScenesLogThatTheDemoLaunched) {
    const struct {
        const char* scene;
        bool demo;
    } cases[] = {
        {"FrameworkDemo", true}, {"WidgetDemo", true}, {"Sandbox", false}, {"Empty", false}};
    for (const auto& c : cases) {
        RunResult run = RunEscape(
            {"--scene", c.scene, "--frames", "3", "--headless", "--data-dir", data_.string()});
        EXPECT_EQ(run.exitCode, 0) << c.scene << ": " << run.err;
        // Checks both ways: for Sandbox the text must be absent (false == false), for WidgetDemo
        // it must be there.
        EXPECT_EQ(run.err.find("framework demo launched") != std::string::npos, c.demo)
            << c.scene << ": " << run.err;
    }
}

TEST_F(Escape, AMissingAssetsFolderIsAClearErrorAtStartUp) {
    // data_ exists but nothing creates "nowhere" in it, so the path is sure to be missing.
    RunResult run = RunEscape({"--assets", (data_ / "nowhere").string(), "--frames", "1",
                               "--headless", "--data-dir", data_.string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("assets folder given by --assets not found"), std::string::npos)
        << run.err;
}

}  // namespace
