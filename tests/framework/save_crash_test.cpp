// The process killed at each step of writing a save: afterwards the file on disk
// is the old save or the new one, whole, never a mixture.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/atomic_file.h"
#include "engine/app/player_prefs.h"
#include "engine/temp_folder.h"
#include "framework/save/save_data.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Outcome { Killed, Finished, Other };

// Runs `write` in a child that kills itself at its `killAt`-th step (counting
// from 1); tells how the child ended.
Outcome RunKilledAt(int killAt, const std::function<void(const std::function<void()>&)>& write) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int steps = 0;
        write([&] {
            if (++steps == killAt)
                ::raise(SIGKILL);
        });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return Outcome::Killed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return Outcome::Finished;
    return Outcome::Other;
}

struct Target {
    const char* what;
    fs::path file;
    // Writes the old content in this process.
    std::function<void()> writeOld;
    // Writes the new content, calling `step` before every write call, sync and rename.
    std::function<void(const std::function<void()>& step)> writeNew;
    // Steps the new write takes at least (kills before the one that finishes).
    std::size_t minKills;
};

class SaveCrashTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::PersistentDataPath(folder.Path()); }
    void TearDown() override {
        engine::PlayerPrefs::Unload();
        engine::Application::PersistentDataPath("");
    }

    // Kills a writer at every step in turn until one runs to the end; after each
    // kill the file holds the old content or the new, and the old is seen.
    void KillAtEveryStep(const Target& target) {
        SCOPED_TRACE(target.what);
        target.writeOld();
        const Bytes oldBytes = ReadBytes(target.file);
        ASSERT_FALSE(oldBytes.empty());
        std::vector<Bytes> afterKills;
        Bytes newBytes;
        for (int killAt = 1; killAt < 10000 && newBytes.empty(); ++killAt) {
            const Outcome outcome = RunKilledAt(killAt, target.writeNew);
            ASSERT_NE(outcome, Outcome::Other) << "at step " << killAt;
            if (outcome == Outcome::Finished) {
                newBytes = ReadBytes(target.file);
                break;
            }
            afterKills.push_back(ReadBytes(target.file));
            // The next child starts from the old file again, without the kill's temporary.
            fs::remove_all(folder.Path());
            fs::create_directories(folder.Path());
            target.writeOld();
        }
        ASSERT_FALSE(newBytes.empty()) << "no run finished";
        ASSERT_NE(newBytes, oldBytes);
        EXPECT_GE(afterKills.size(), target.minKills) << "each write call, sync and rename";
        EXPECT_EQ(afterKills.front(), oldBytes);
        for (std::size_t i = 0; i < afterKills.size(); ++i) {
            EXPECT_TRUE(afterKills[i] == oldBytes || afterKills[i] == newBytes)
                << "a mixture after a kill at step " << i + 1;
        }
    }

    engine::testing_io::TempFolder folder;
};

TEST_F(SaveCrashTest, AKilledSaveLeavesTheOldFileOrTheNewOne) {
    const std::string oldText = R"({"IsFirst":true,"Levels":{"L1":{"Type":1}}})";
    const std::string newText =
        R"({"IsFirst":false,"Levels":{"L1":{"Type":2},"L2":{"Type":1}},"pad":")" +
        std::string(300, 'x') + "\"}";
    Vela::VLSaveData save;
    save.Init("com.vela.escape");
    const Target userData{
        "UserData.vela", folder / "UserData.vela",
        [&] { save.WriteData("UserData.vela", oldText); },
        [&](const std::function<void()>& step) {
            // Small writes, so the kill lands at many lengths of the new content.
            Vela::VLSaveData::SetWriteHook([&](int fd, const void* data, std::size_t size) {
                step();
                return ::write(fd, data, std::min<std::size_t>(size, 40));
            });
            Vela::VLSaveData::SetStepHook([&](const char*) { step(); });
            save.WriteData("UserData.vela", newText);
            Vela::VLSaveData::SetWriteHook(nullptr);
            Vela::VLSaveData::SetStepHook(nullptr);
        },
        12};
    KillAtEveryStep(userData);
    EXPECT_EQ(save.ReadData("UserData.vela"), newText);
}

TEST_F(SaveCrashTest, KilledPreferencesLeaveTheOldFileOrTheNewOne) {
    const Target prefs{"PlayerPrefs.json", folder / "PlayerPrefs.json",
                       [] {
                           engine::PlayerPrefs::Unload();
                           engine::PlayerPrefs::SetInt("volume", 30);
                           ASSERT_TRUE(engine::PlayerPrefs::Save());
                       },
                       [](const std::function<void()>& step) {
                           engine::PlayerPrefs::Unload();
                           engine::PlayerPrefs::SetInt("volume", 80);
                           engine::PlayerPrefs::SetString("name", std::string(200, 'n'));
                           engine::SetAtomicWriteStepHook([&](const char*) { step(); });
                           engine::PlayerPrefs::Save();
                           engine::SetAtomicWriteStepHook(nullptr);
                       },
                       5};
    KillAtEveryStep(prefs);
    engine::PlayerPrefs::Unload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("volume"), 80);
}

}  // namespace
