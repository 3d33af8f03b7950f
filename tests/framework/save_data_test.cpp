/*
 * Tests encrypted save files against a real folder on disk. SetUp creates a folder per process and
 * test, points the application's data path at it and initialises save with a key; TearDown resets
 * the path and deletes the folder. The tests write and read through VLSaveData, then look at the
 * raw bytes with FileBytes and at the folder with Files. A write hook takes the place of the
 * system write call to simulate a disk that fills up midway.
 */
#include "framework/save/save_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/app/application.h"
#include "framework/save/encrypt.h"

namespace {

namespace fs = std::filesystem;
using Vela::VLSaveData;

class SaveDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vela_save_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::PersistentDataPath(dir.string());
        save.Init("com.vela.escape");
    }
    void TearDown() override {
        // The hook is static and may capture a test's locals by reference, so it must not outlive
        // the test.
        VLSaveData::SetWriteHook(nullptr);
        engine::Application::PersistentDataPath("");
        fs::remove_all(dir);
    }
    std::vector<std::uint8_t> FileBytes(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename());
        return names;
    }

    fs::path dir;
    VLSaveData save;
};

TEST_F(SaveDataTest, FileIsExactlyTheCipherTextOfTheText) {
    const std::string text = R"({"IsFirst":false,"名":"值"})";
    EXPECT_FALSE(save.isExists("UserData.vela"));
    save.WriteData("UserData.vela", text);
    EXPECT_TRUE(save.isExists("UserData.vela"));
    // Comparing with a second Encrypt call needs the cipher to be deterministic for a given text
    // and key.
    EXPECT_EQ(FileBytes("UserData.vela"), Vela::VLEncrypt::Encrypt(text, "com.vela.escape"));
    EXPECT_EQ(save.ReadData("UserData.vela"), text);
    EXPECT_EQ(Files(), std::vector<std::string>{"UserData.vela"}) << "no temporary left behind";

    // Shorter than the first text, so bytes left over from it would show up in the read.
    save.WriteData("UserData.vela", "second");
    EXPECT_EQ(save.ReadData("UserData.vela"), "second");
}

TEST_F(SaveDataTest, MissingOrEmptyFileReadsAsEmptyAndAWrongKeyRaises) {
    EXPECT_EQ(save.ReadData("none.vela"), "");
    std::ofstream(dir / "empty.vela").flush();
    EXPECT_EQ(save.ReadData("empty.vela"), "");

    save.WriteData("UserData.vela", "progress");
    VLSaveData other;
    other.Init("another.key");
    EXPECT_THROW(other.ReadData("UserData.vela"), std::invalid_argument);
    VLSaveData defaulted;
    defaulted.Init();
    defaulted.WriteData("d.vela", "x");
    EXPECT_EQ(FileBytes("d.vela"), Vela::VLEncrypt::Encrypt("x", VLSaveData::DefaultKey()));
}

TEST_F(SaveDataTest, WriteFailingHalfWayKeepsTheOldFileWhole) {
    const std::string oldText(300, 'a');
    save.WriteData("UserData.vela", oldText);
    const auto oldBytes = FileBytes("UserData.vela");

    // The disk fills up after the first 64 bytes of the new content.
    std::size_t written = 0;
    VLSaveData::SetWriteHook([&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (written >= 64) {
            errno = ENOSPC;
            return -1;
        }
        // If first asked for 500 bytes, this writes 64 and reports a short write; the next call
        // finds written at 64 and fails with ENOSPC.
        const std::size_t n = std::min<std::size_t>(size, 64 - written);
        written += n;
        return ::write(fd, data, n);
    });
    EXPECT_THROW(save.WriteData("UserData.vela", std::string(500, 'b')), std::system_error);
    VLSaveData::SetWriteHook(nullptr);

    EXPECT_EQ(written, 64u) << "the write really started";
    EXPECT_EQ(FileBytes("UserData.vela"), oldBytes);
    EXPECT_EQ(save.ReadData("UserData.vela"), oldText);
    EXPECT_EQ(Files(), std::vector<std::string>{"UserData.vela"}) << "the temporary is removed";
}

TEST_F(SaveDataTest, UnwritableFolderRaises) {
    engine::Application::PersistentDataPath((dir / "missing" / "deeper").string());
    fs::remove_all(dir / "missing");
    // The data path is created on demand, so take a file in place of the folder.
    std::ofstream(dir / "blocker").flush();
    // A regular file cannot hold entries, even for root, so the write fails whatever the
    // permissions. The test also relies on the data path being looked up after Init.
    engine::Application::PersistentDataPath((dir / "blocker").string());
    EXPECT_THROW(save.WriteData("UserData.vela", "x"), std::system_error);
}

}  // namespace
