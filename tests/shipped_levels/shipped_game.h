#pragma once

// What the shipped-level tests share: the source tree's files, a data folder
// of a test's own with the save read and written as the game keeps it, and
// the whole program running in the test's process.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "game/core/user_data.h"

namespace engine {
class Platform;
}

namespace shipped {

/// The source tree (the parent of ESCAPE_ASSETS).
std::filesystem::path SourceRoot();
std::string ReadFile(const std::filesystem::path& path);

/// A data folder of the test's own, removed afterwards.
class DataFolder {
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string String() const { return path_.string(); }
    /// The save as the game left it (a test failure when it does not read).
    UserData Saved() const;
    /// Writes a save the game will start from.
    void Save(const UserData& user) const;

private:
    std::filesystem::path path_;
};

/// The whole program in this process, headless, set up as escape sets it up
/// and started at the first scene: for what has to look inside the game
/// between two moments of a run. One per process (the game's managers live on).
/// `automated`: the desktop ads of a judged run (no interstitials); without
/// it the plug-in keeps the settings the test gave it.
class InProcessGame {
public:
    explicit InProcessGame(const std::string& dataDir, bool automated = true);
    ~InProcessGame();

    bool Ok() const { return ok_; }
    engine::App& App() { return app_; }
    engine::Platform& Platform() { return *platform_; }
    void Frames(int n);

private:
    bool ok_ = false;
    engine::App app_;
    std::unique_ptr<engine::Platform> platform_;
};

}  // namespace shipped
