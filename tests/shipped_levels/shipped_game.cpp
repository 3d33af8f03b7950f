/*
 * Gives tests a place to keep a save and a way to run the program on it. A test makes a
 * DataFolder, may write a player into it with Save, and passes its path to InProcessGame or to the
 * separate binary; the save has to be written before the game starts. Save and Saved share one key
 * and one file name, so each can read what the other side wrote. InProcessGame reports a failed
 * start through Ok() instead of throwing, and Frames() may be called only after Ok() has returned
 * true.
 */
#include "shipped_game.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/level_run.h"
#include "app/program.h"
#include "engine/app/backend/platform.h"
#include "engine/app/launch.h"
#include "engine/app/options.h"
#include "engine/input/platform_input.h"
#include "engine/resources/build_settings.h"
#include "framework/save/encrypt.h"

namespace shipped {

namespace fs = std::filesystem;

namespace {
// The key the game's save is encrypted with: the application's identifier.
constexpr const char* kSaveKey = "com.vela.escape";
}  // namespace

// With ESCAPE_ASSETS=/src/assets this gives /src. A trailing slash would give /src/assets instead,
// because parent_path then strips just the empty last part.
fs::path SourceRoot() {
    const char* assets = std::getenv("ESCAPE_ASSETS");
    return assets ? fs::path(assets).parent_path() : fs::current_path();
}

// A file that cannot be opened reads as an empty string, with no error. Binary mode keeps
// encrypted bytes unchanged.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

DataFolder::DataFolder() {
    static int counter = 0;
    // The process ID separates test processes running side by side, and the counter separates
    // folders within one process.
    path_ = fs::temp_directory_path() /
            ("escape-shipped-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    // Process IDs are reused, so a folder of the same name may remain from an earlier run.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

DataFolder::~DataFolder() {
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

UserData DataFolder::Saved() const {
    const std::string bytes = ReadFile(path_ / "UserData.vela");
    std::string error;
    auto data = UserData::FromJson(
        Vela::VLEncrypt::DecryptToString(
            Vela::VLEncrypt::ByteSpan(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      bytes.size()),
            kSaveKey),
        error);
    EXPECT_TRUE(data) << "the save reads back: " << error;
    return data.value_or(UserData());
}

void DataFolder::Save(const UserData& user) const {
    const Vela::VLEncrypt::Bytes bytes = Vela::VLEncrypt::Encrypt(user.ToJson(), kSaveKey);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // game can open the file.
    std::ofstream(path_ / "UserData.vela", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

InProcessGame::InProcessGame(const std::string& dataDir, bool automated) {
    // Set before the engine starts, so that SDL needs neither a display nor a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> words{"escape", "--headless", "--data-dir", dataDir};
    // These pointers lead into the strings of `words`, which must not change or go away until
    // parsing is done.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    const engine::OptionsResult parsed =
        engine::ParseOptions(static_cast<int>(argv.size()), argv.data());
    // Leaving early keeps ok_ false and platform_ null.
    if (!parsed.options || !engine::ConfigureEngine(*parsed.options))
        return;
    if (automated)
        escape::QuickDesktopAds();
    escape::SetUpProgram(app_);
    engine::BackendOptions backend;
    backend.headless = true;
    backend.headlessFrameTime = engine::kHeadlessFrameTime;
    platform_ = engine::Platform::Start(app_, backend);
    if (!platform_)
        return;
    engine::ConnectPlatformInput();
    ok_ = app_.Start(engine::BuildSettings::FirstScene());
}

InProcessGame::~InProcessGame() {
    // Runs while platform_ still exists; the members are destroyed afterwards, platform_ before
    // app_.
    app_.Quit();
}

void InProcessGame::Frames(int n) {
    platform_->Run(n);
}

}  // namespace shipped
