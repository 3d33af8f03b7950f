#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/texture.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

using engine::testing::ProgramRun;
using engine::testing::RunEscapeBinary;

struct Rgba {
    int r, g, b, a;
};

Rgba At(const engine::Texture& t, int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    EXPECT_TRUE(t.PixelAt(x, y, p)) << x << "," << y;
    return {p[0], p[1], p[2], p[3]};
}

bool Near(Rgba c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

class SandboxShot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("ESCAPE_BIN"), nullptr);
        dir = fs::temp_directory_path() / ("escape_shot_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// World point (x, y) of the sandbox to a pixel of its 640 x 1136 screenshot:
// 100 pixels per unit, the camera at the origin.
int Px(float x) {
    return static_cast<int>(320 + x * 100);
}
int Py(float y) {
    return static_cast<int>(568 - y * 100);
}

TEST_F(SandboxShot, HeadlessScreenshotShowsTheSandbox) {
    const fs::path shot = dir / "sandbox.png";
    const ProgramRun run =
        RunEscapeBinary({"--headless", "--scene", "Sandbox", "--frames", "30", "--data-dir",
                         dir.string(), "--screenshot", shot.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(fs::exists(shot));
    auto image = engine::Texture::LoadFile(shot.string());
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->Width(), 640);
    ASSERT_EQ(image->Height(), 1136);

    // Not blank: the corners differ from the middle.
    Rgba corner = At(*image, 2, 2);
    EXPECT_FALSE(
        Near(corner, At(*image, 320, 420).r, At(*image, 320, 420).g, At(*image, 320, 420).b, 2));

    // Sorting row at y = 3: each tile covers its left neighbour; the yellow one on
    // the higher layer covers blue despite its lower order.
    EXPECT_TRUE(Near(At(*image, Px(-1.6f), Py(3.3f)), 0xe2, 0x3c, 0x3c));  // red, uncovered part
    EXPECT_TRUE(Near(At(*image, Px(-0.5f), Py(3.1f)), 0x3c, 0xc4, 0x5a));  // green over red
    EXPECT_TRUE(Near(At(*image, Px(0.3f), Py(2.9f)), 0x3c, 0x6e, 0xe2));   // blue over green
    EXPECT_TRUE(Near(At(*image, Px(0.7f), Py(2.75f)), 0xf0, 0xc4, 0x19));  // yellow over blue

    // The two gems: same sprite, the right one gray.
    Rgba normal = At(*image, Px(-1.3f), Py(0.5f));
    Rgba gray = At(*image, Px(1.3f), Py(0.5f));
    EXPECT_GT(std::abs(normal.r - normal.b) + std::abs(normal.g - normal.b), 40);
    EXPECT_EQ(gray.r, gray.g);
    EXPECT_EQ(gray.g, gray.b);
}

TEST_F(SandboxShot, ScreenshotIntoAMissingFolderIsAClearError) {
    const std::string out = (dir / "no" / "such" / "shot.png").string();
    const ProgramRun run = RunEscapeBinary({"--headless", "--scene", "Sandbox", "--frames", "2",
                                            "--data-dir", dir.string(), "--screenshot", out});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(fs::exists(out));
    const std::string& text = run.err;
    EXPECT_NE(text.find("does not exist"), std::string::npos) << text;
}

// A full disk shows only when the PNG is flushed: the run must not claim success.
TEST_F(SandboxShot, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const ProgramRun run =
        RunEscapeBinary({"--headless", "--scene", "Sandbox", "--frames", "2", "--data-dir",
                         dir.string(), "--screenshot", "/dev/full"});
    EXPECT_NE(run.exitCode, 0);
    const std::string text = run.out + run.err;
    EXPECT_EQ(text.find("screenshot written"), std::string::npos) << text;
    const size_t first = text.find("cannot write screenshot /dev/full");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("screenshot", text.find('\n', first)), std::string::npos)
        << "one line: " << text;
}

}  // namespace

namespace {

TEST_F(SandboxShot, WithoutADisplayItRunsHeadlessAndStopsByItself) {
    // No --headless and no --frames: it must notice, say so once and still end.
    engine::testing::ProgramOptions options;
    options.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    const ProgramRun run =
        RunEscapeBinary({"--scene", "Sandbox", "--data-dir", dir.string()}, options);
    EXPECT_EQ(run.exitCode, 0);
    const std::string text = run.out + run.err;
    size_t first = text.find("no display found: running headless");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("no display found", first + 1), std::string::npos) << text;
}

}  // namespace
