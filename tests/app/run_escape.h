#pragma once

// Runs the built escape executable (ESCAPE_BIN) as a user would, collecting
// its exit code and both output streams.

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/user_data.h"

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs escape with `args` to its end, or kills it at a generous deadline (a failure).
RunResult RunEscape(std::vector<std::string> args);
/// Runs the program the environment variable names (ESCAPE_BIN, LEVEL_CHECK_BIN).
RunResult RunBinary(const char* binVariable, std::vector<std::string> args);

/// The player's progress escape saved in `dataDir` ("UserData.vela"), deciphered
/// and read; a test failure, and empty data, when it cannot be.
UserData ReadSave(const std::filesystem::path& dataDir);

/// The fixture levels' folder (tests/app/fixtures/levels).
std::filesystem::path LevelFixture();
/// An assets folder at `root`: the shipped assets, linked entry by entry, with
/// the fixture's tables, scenes and build settings in place of the shipped ones.
void BuildFixtureAssets(const std::filesystem::path& root);
