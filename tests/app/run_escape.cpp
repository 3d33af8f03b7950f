#include "run_escape.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

extern char** environ;

RunResult RunEscape(std::vector<std::string> args) {
    return RunProgram("ESCAPE_BIN", std::move(args));
}

RunResult RunProgram(const char* binVariable, std::vector<std::string> args) {
    const char* bin = std::getenv(binVariable);
    EXPECT_NE(bin, nullptr) << binVariable << " is not set";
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

namespace {

namespace fs = std::filesystem;

fs::path SourceAssets() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return root ? fs::path(root) : fs::path("assets");
}

}  // namespace

std::filesystem::path LevelFixture() {
    return SourceAssets().parent_path() / "tests/app/fixtures/levels";
}

void BuildFixtureAssets(const std::filesystem::path& root) {
    const fs::path shipped = SourceAssets();
    const fs::path fixture = LevelFixture();
    fs::create_directories(root / "Configs");
    fs::create_directories(root / "Scenes");
    for (const auto& entry : fs::directory_iterator(shipped)) {
        const std::string name = entry.path().filename().string();
        if (name != "Configs" && name != "Scenes" && name != "BuildSettings.json")
            fs::create_symlink(entry.path(), root / name);
    }
    for (const char* folder : {"Configs", "Scenes"}) {
        for (const auto& entry : fs::directory_iterator(shipped / folder)) {
            if (!fs::exists(fixture / folder / entry.path().filename()))
                fs::create_symlink(entry.path(), root / folder / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(fixture / folder))
            fs::copy_file(entry.path(), root / folder / entry.path().filename());
    }
    fs::copy_file(fixture / "BuildSettings.json", root / "BuildSettings.json");
}
