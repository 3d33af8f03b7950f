/*
 * Checks that reading returns a file's exact bytes, and that a missing file, a folder or an empty
 * path gives no result.
 */
#include "engine/resources/file_access.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace engine {
namespace {

TEST(FileAccess, ReadsWholeFilesAndNothingElse) {
    testing_io::TempFolder folder;
    std::string big(100000, '\0');
    // Multiplying by 7 runs through all 256 byte values, zeros and line ends included, so text
    // handling or a stop at a zero byte would show.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    folder.Write("big.bytes", big);
    folder.Write("empty.txt", "");
    std::filesystem::create_directories(folder / "dir");

    EXPECT_EQ(FileAccess::ReadAll(folder / "big.bytes"), big);  // beyond one read, binary-safe
    EXPECT_EQ(FileAccess::ReadAll(folder / "empty.txt"), "");
    // Failure is an empty optional, which differs from the empty string of an empty file.
    EXPECT_FALSE(FileAccess::ReadAll(folder / "missing"));
    EXPECT_FALSE(FileAccess::ReadAll(folder / "dir"));
    EXPECT_FALSE(FileAccess::ReadAll(""));
    EXPECT_TRUE(FileAccess::Exists(folder / "empty.txt"));
    EXPECT_FALSE(FileAccess::Exists(folder / "dir"));
    EXPECT_EQ(FileAccess::Open(folder / "missing"), nullptr);
}

}  // namespace
}  // namespace engine
