/*
 * Calls ReadDataFile on one path after another, with something different standing at the path in
 * each case, and compares the status and the reason it gives. The cases cover the size limit from
 * both sides, things that are not regular files, and links. For a regular file that was read, the
 * text must also be as long as the file on disk.
 */
#include "engine/core/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(DataFileTest, OnlyRegularFilesWithinTheCapAreRead) {
    constexpr std::size_t kCap = 16;
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        DataFile::Status status;
        const char* why;
    };
    // Size alone cannot sort out these cases: opening a FIFO for reading normally waits for a
    // writer, and /dev/zero never ends. Links are judged by their target, so a dangling one counts
    // as missing.
    const Case cases[] = {
        {"nothing there", [](const std::string&) {}, DataFile::Status::Missing, ""},
        {"an empty file", [](const std::string& p) { std::ofstream{p}; }, DataFile::Status::Read,
         ""},
        {"a file of exactly the cap",
         [](const std::string& p) { std::ofstream(p) << std::string(kCap, 'x'); },
         DataFile::Status::Read, ""},
        {"a file one byte over",
         [](const std::string& p) { std::ofstream(p) << std::string(kCap + 1, 'x'); },
         DataFile::Status::Refused, "larger than"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); },
         DataFile::Status::Refused, "folder"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         DataFile::Status::Refused, "not a regular file"},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
         DataFile::Status::Refused, "not a regular file"},
        {"a dangling link", [](const std::string& p) { fs::create_symlink("nowhere", p); },
         DataFile::Status::Missing, ""},
    };
    for (const Case& c : cases) {
        // The cases share the file name "data", so each needs a fresh folder.
        testing_io::TempFolder dir;
        const std::string path = dir / "data";
        c.make(path);
        const DataFile f = ReadDataFile(path, kCap);
        EXPECT_EQ(f.status, c.status) << c.what;
        EXPECT_NE(f.why.find(c.why), std::string::npos) << c.what << ": " << f.why;
        // Guards against a cut-off read: the file at the cap must give 16 characters, the empty
        // one 0.
        if (f.Ok() && fs::is_regular_file(path)) {
            EXPECT_EQ(f.text.size(), fs::file_size(path)) << c.what;
        }
    }
}

}  // namespace
}  // namespace engine
