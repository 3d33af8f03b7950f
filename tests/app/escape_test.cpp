// Runs the built escape executable (ESCAPE_BIN) as a user would.

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

RunResult RunEscape(std::vector<std::string> args) {
    const char* bin = std::getenv("ESCAPE_BIN");
    EXPECT_NE(bin, nullptr) << "ESCAPE_BIN is not set";
    RunResult run;
    if (!bin)
        return run;
    args.insert(args.begin(), bin);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, bin, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    EXPECT_EQ(spawned, 0);

    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

int Lines(const std::string& text) {
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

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
    for (const char* option : {"--scene", "--frames", "--headless", "--assets", "--data-dir",
                               "--lang", "--size", "--screenshot"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST_F(Escape, BadCommandLinesExitNonZeroWithOneLine) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--bogus"}, {"--frames", "many"}, {"--size", "big"}}) {
        RunResult run = RunEscape(args);
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        EXPECT_EQ(run.err.rfind("escape: ", 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(Escape, RunsTheEmptySceneForAFewFramesAndExitsZero) {
    RunResult run = RunEscape(
        {"--scene", "Empty", "--frames", "3", "--headless", "--data-dir", data_.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("loaded scene Empty"), std::string::npos) << run.err;
}

TEST_F(Escape, AMissingSceneIsAOneLineErrorAndANonZeroExit) {
    RunResult run = RunEscape(
        {"--scene", "NoSuchScene", "--frames", "1", "--headless", "--data-dir", data_.string()});
    EXPECT_NE(run.exitCode, 0);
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
        EXPECT_EQ(run.err.find("framework demo launched") != std::string::npos, c.demo)
            << c.scene << ": " << run.err;
    }
}

TEST_F(Escape, AMissingAssetsFolderIsAClearErrorAtStartUp) {
    RunResult run = RunEscape({"--assets", (data_ / "nowhere").string(), "--frames", "1",
                               "--headless", "--data-dir", data_.string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("assets folder given by --assets not found"), std::string::npos)
        << run.err;
}

}  // namespace
