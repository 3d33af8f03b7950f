// The shipped game on a machine without a display or a font,
// with a sprite and a sound missing and another of each undecodable: the first
// level still plays to its win, and each missing piece is one log line however
// often the game asks for it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(MissingPieces, TheGamePlaysOnWithOneLineForEachMissingPiece) {
    const char* assetsVar = std::getenv("ESCAPE_ASSETS");
    const char* bin = std::getenv("ESCAPE_BIN");
    ASSERT_TRUE(assetsVar && bin);
    const fs::path shipped = assetsVar;
    const fs::path base =
        fs::temp_directory_path() / ("escape-missing-pieces-" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "data");
    const fs::path assets = base / "assets";
    fs::copy(shipped, assets, fs::copy_options::recursive);
    const char garbage[] = "\x13\x37 not a picture, not a sound \xff\xfe";
    std::ofstream(assets / "Audio" / "drawer.wav", std::ios::binary) << garbage;
    fs::remove(assets / "Audio" / "pickup.wav");
    std::ofstream(assets / "Sprites" / "Levels" / "L1" / "desk.svg", std::ios::binary) << garbage;
    fs::remove(assets / "Sprites" / "Levels" / "L1" / "plant.svg");
    // Font files that are not there, and a font configuration that finds none.
    std::ofstream(assets / "FontFiles.json")
        << R"({"DejaVu Sans": {"normal": "Fonts/gone.ttf"}, "fallback": "Fonts/gone.ttc"})";
    fs::create_directories(base / "no-fonts");
    std::ofstream(base / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (base / "no-fonts").string()
        << "</dir><cachedir>" << (base / "cache").string() << "</cachedir></fontconfig>\n";

    engine::testing::ProgramOptions options;
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const fs::path solution = shipped.parent_path() / "tests" / "levels" / "L1.win.input";
    const engine::testing::ProgramRun run = engine::testing::RunProgram(
        {"env", "SDL_AUDIODRIVER=no-such-driver",
         "FONTCONFIG_FILE=" + (base / "fonts.conf").string(), bin, "--assets", assets.string(),
         "--data-dir", (base / "data").string(), "--level", "L1", "--input", solution.string(),
         "--expect", "win"},
        options);
    fs::remove_all(base);
    const std::string log = run.out + run.err;
    EXPECT_EQ(run.exitCode, 0) << log;
    EXPECT_EQ(Count(log, "no display found"), 1) << log;
    // The loaders' lines; a scene or an action naming the piece may add where it is used.
    for (const char* line :
         {"cannot decode sound Audio/drawer", "sound asset not found: Audio/pickup", "L1/desk.svg",
          "sprite asset not found: Sprites/Levels/L1/plant", "no font found for \"DejaVu Sans\""}) {
        EXPECT_EQ(Count(log, line), 1) << line << "\n" << log;
    }
}

}  // namespace
