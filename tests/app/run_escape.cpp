/*
 * Launches programs for the app tests and prepares or reads the files they use. Both run functions
 * hand a command line to the shared runner and keep its exit code and two output streams. ReadSave
 * turns a save file back into user data, while BuildFixtureAssets merges shipped and fixture
 * assets into one folder. Both asset paths derive from ESCAPE_ASSETS through SourceAssets.
 */
#include "run_escape.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "framework/save/encrypt.h"
#include "support/run_program.h"

RunResult RunEscape(std::vector<std::string> args) {
    // Through the shared runner: a hung escape is killed at its deadline.
    engine::testing::ProgramRun run = engine::testing::RunEscapeBinary(std::move(args));
    return {run.exitCode, std::move(run.out), std::move(run.err)};
}

RunResult RunBinary(const char* binVariable, std::vector<std::string> args) {
    const char* bin = std::getenv(binVariable);
    EXPECT_NE(bin, nullptr) << binVariable << " is not set";
    // The expectation above only records a failure, so this return keeps a null path out of args;
    // the caller gets exit code -1.
    if (!bin)
        return {};
    args.insert(args.begin(), bin);
    engine::testing::ProgramRun run = engine::testing::RunProgram(std::move(args));
    return {run.exitCode, std::move(run.out), std::move(run.err)};
}

namespace {

namespace fs = std::filesystem;

fs::path SourceAssets() {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return root ? fs::path(root) : fs::path("assets");
}

}  // namespace

UserData ReadSave(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "UserData.vela", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto plain = Vela::VLEncrypt::Decrypt(
        Vela::VLEncrypt::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                  bytes.size()),
        "com.vela.escape");
    EXPECT_TRUE(plain) << "the save deciphers";
    std::string error;
    // A failed decipher does not stop here: the parse still runs, and value_or below turns a
    // missing result into default data.
    auto data = UserData::FromJson(plain ? std::string(plain->begin(), plain->end()) : "", error);
    EXPECT_TRUE(data) << error;
    return data.value_or(UserData());
}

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
        // These three stay unlinked because the fixture's files are written there; copying through
        // a linked folder would put them among the shipped assets.
        if (name != "Configs" && name != "Scenes" && name != "BuildSettings.json")
            fs::create_symlink(entry.path(), root / name);
    }
    for (const char* folder : {"Configs", "Scenes"}) {
        for (const auto& entry : fs::directory_iterator(shipped / folder)) {
            // A shipped file with a fixture namesake is skipped, since copy_file below fails when
            // its target already exists.
            if (!fs::exists(fixture / folder / entry.path().filename()))
                fs::create_symlink(entry.path(), root / folder / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(fixture / folder))
            fs::copy_file(entry.path(), root / folder / entry.path().filename());
    }
    fs::copy_file(fixture / "BuildSettings.json", root / "BuildSettings.json");
}
