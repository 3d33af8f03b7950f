/*
 * Checks the preference store against a real file in a temporary folder: kinds of values, saving,
 * a restart, a failed write and files that cannot be used. The store is shared by the whole
 * process, so each test first points the data path at its own folder and then unloads what is in
 * memory. After Unload the next access reads the file again, which is how the tests imitate a
 * restart. The damage tests put something bad at the path, unload, and let HasKey start the load
 * that moves it aside.
 */
#include "engine/app/player_prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "engine/app/application.h"
#include "engine/app/atomic_file.h"
#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

class PlayerPrefsTest : public testing::Test {
protected:
    void SetUp() override {
        // The path is set before Unload is called: whatever an earlier test left in memory is
        // dropped, and the next access loads from this test's folder.
        Application::PersistentDataPath(data_.Path());
        PlayerPrefs::Unload();
    }
    void TearDown() override {
        // Dropped while the path still points at this test's folder, so no values of this test
        // remain for the next one.
        PlayerPrefs::Unload();
        Application::PersistentDataPath("");
    }

    std::string File() const { return data_ / std::string(PlayerPrefs::kFileName); }
    std::string ReadFile(const std::string& name) const {
        // Binary mode keeps the bytes as they are, which the exact comparisons need. A file that
        // cannot be opened gives an empty string.
        std::ifstream in(name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::vector<std::string> FolderEntries() const {
        // Lists everything in the folder, so comparing it with a single name also shows that no
        // temporary file was left behind. The names are sorted because directory_iterator promises
        // no order.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(data_.Path())) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_io::TempFolder data_;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
    PlayerPrefs::SetInt("AcceptUserAgreement", 1);
    PlayerPrefs::SetFloat("Volume", 0.6f);
    // JSON has no number for infinity, so this value checks that the store can still write it and
    // read it back.
    PlayerPrefs::SetFloat("Odd", -INFINITY);
    PlayerPrefs::SetString("UserUUID", "0f8fad5b-d9cb-469f-a165-70867728950e");
    PlayerPrefs::SetString("Quote", "say \"hi\"\n\xe4\xbd\xa0");
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::Unload();  // as if the program started again
    EXPECT_EQ(PlayerPrefs::GetInt("AcceptUserAgreement"), 1);
    // Compared exactly, not nearly: the written form must carry enough digits to give the same
    // float again.
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.6f);
    EXPECT_EQ(PlayerPrefs::GetFloat("Odd"), -INFINITY);
    EXPECT_EQ(PlayerPrefs::GetString("UserUUID"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(PlayerPrefs::GetString("Quote"), "say \"hi\"\n\xe4\xbd\xa0");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{std::string(PlayerPrefs::kFileName)});
}

TEST_F(PlayerPrefsTest, KindsKeysAndDeletion) {
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
    // A key has one value of one kind. Asking for another kind returns the caller's default and
    // does not convert the 3.
    PlayerPrefs::SetInt("a", 3);
    EXPECT_EQ(PlayerPrefs::GetString("a", "none"), "none");  // another kind reads as absent
    EXPECT_EQ(PlayerPrefs::GetFloat("a", 1.5f), 1.5f);
    PlayerPrefs::SetString("a", "text");  // replaces value and kind
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("a"), "text");
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    // "b" is already in the file at this point. DeleteAll must therefore count as a change, or the
    // next Save would write nothing and "b" would be back after Unload.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, UnsavedChangesAreNotWrittenAndNothingIsWrittenWithoutChanges) {
    // With nothing changed, Save reports success and does not even create the file, so true does
    // not mean that a file exists.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(std::filesystem::exists(File()));
    PlayerPrefs::SetInt("kept", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("lost", 2);
    // Unload discards unsaved changes and does not write them; whoever wants to keep them has to
    // call Save first.
    PlayerPrefs::Unload();
    EXPECT_TRUE(PlayerPrefs::HasKey("kept"));
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, AFailedWriteKeepsTheOldFile) {
    PlayerPrefs::SetInt("Level", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    std::string before = ReadFile(File());

    PlayerPrefs::SetInt("Level", 2);
    PlayerPrefs::SetString("More", std::string(1000, 'x'));
    // Affects only the next write: the Save at the end of this test succeeds without anything
    // being reset.
    FailNextAtomicWriteAfter(10);
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("preferences not saved"));
    // The old file must be the same byte for byte, and the folder listing after it shows that the
    // failed attempt left no partial file.
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{std::string(PlayerPrefs::kFileName)});
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);  // still in memory

    // The failed save must leave the changes marked as unsaved. Otherwise this call would return
    // true without writing, and the reload would give 1.
    ASSERT_TRUE(PlayerPrefs::Save());  // the next save writes it
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
}

TEST_F(PlayerPrefsTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // Each text is refused as a whole: where "a" has a valid first entry and a second one follows,
    // the first is not kept either. 4294967296 is 2 to the power of 32, so simply cutting it to 32
    // bits would turn it into 0 unnoticed.
    const char* damaged[] = {
        "{\"int\": {\"a\": 1",                             // cut short
        "[1, 2]",                                          // not an object
        R"({"int": {"a": "one"}})",                        // wrong kind
        R"({"int": {"a": 4294967296}})",                   // beyond an int
        R"({"int": {"a": 1}, "string": {"a": "again"}})",  // one key twice
        R"({"int": {"a": 1, "a": 2}})",                    // twice in one section
        R"({"colour": {"a": 1}})",                         // unknown section
        "\xff\xfe garbage",
    };
    Log::SetQuiet(true);
    for (const char* text : damaged) {
        // The stream is a temporary, so the file is complete and closed at the end of this
        // statement, before the store reads it.
        std::ofstream(File(), std::ios::binary) << text;
        PlayerPrefs::Unload();
        // The capture has to exist before HasKey, because that call loads the file and writes the
        // log line.
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << text;
        EXPECT_TRUE(log.Contains("is damaged")) << text;
        EXPECT_FALSE(std::filesystem::exists(File())) << text;
        std::vector<std::string> entries = FolderEntries();
        ASSERT_EQ(entries.size(), 1u) << text;
        // With a start position of 0, rfind can match only at the very beginning, so this tests a
        // prefix and leaves the rest of the name open.
        EXPECT_EQ(entries[0].rfind(std::string(PlayerPrefs::kFileName) + ".damaged-", 0), 0u);
        EXPECT_EQ(ReadFile(data_ / entries[0]), text);  // moved, not lost
        // Cleared, like the file saved below, so that the next round again finds exactly one
        // entry.
        std::filesystem::remove(data_ / entries[0]);

        PlayerPrefs::SetInt("b", 5);  // the store works on
        EXPECT_TRUE(PlayerPrefs::Save());
        std::filesystem::remove(File());
    }
    Log::SetQuiet(false);
}

// Something at the path that cannot be read is the player's data, never a first start:
// it is kept aside, and start-up neither hangs (a FIFO) nor reads it whole (a huge file).
TEST_F(PlayerPrefsTest, AFileThatCannotBeReadIsKeptAsideNotOverwritten) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    // Opening a FIFO for reading waits until somebody writes to it, so a loader that simply opened
    // the path would hang in the first case.
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a file beyond the size cap",
         [](const std::string& p) {
             // The file begins as a valid empty object and is then stretched to one byte over the
             // limit, so its size alone is enough to have it set aside.
             std::ofstream(p) << "{}";
             std::filesystem::resize_file(p, kMaxDataFileBytes + 1);
         }},
    };
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        c.make(File());
        PlayerPrefs::Unload();
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << c.what;
        EXPECT_TRUE(log.Contains("is damaged")) << c.what;
        std::vector<std::string> entries = FolderEntries();
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_EQ(entries[0].rfind(std::string(PlayerPrefs::kFileName) + ".damaged-", 0), 0u);
        PlayerPrefs::SetInt("b", 5);
        EXPECT_TRUE(PlayerPrefs::Save()) << c.what;
        std::filesystem::remove_all(data_ / entries[0]);
        std::filesystem::remove(File());
    }
    Log::SetQuiet(false);
}

TEST_F(PlayerPrefsTest, TwoDamagedFilesInOneSecondKeepBoth) {
    Log::SetQuiet(true);
    for (int i = 0; i < 2; ++i) {
        std::ofstream(File(), std::ios::binary) << "broken " << i;
        PlayerPrefs::Unload();
        // The result does not matter; the call is there to load the file and so have it moved
        // aside.
        PlayerPrefs::HasKey("x");
    }
    Log::SetQuiet(false);
    // Nothing is saved in the loop, so both entries are files set aside. A second move to the same
    // name would have replaced the first and left one.
    EXPECT_EQ(FolderEntries().size(), 2u);
}

}  // namespace
}  // namespace engine
