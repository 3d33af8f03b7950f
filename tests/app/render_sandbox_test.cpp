#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

std::string Escape() {
    const char* bin = std::getenv("ESCAPE_BIN");
    return bin ? bin : "";
}

int RunEscape(const std::string& args) {
    const std::string cmd = "'" + Escape() + "' " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
        ASSERT_FALSE(Escape().empty());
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
    ASSERT_EQ(RunEscape("--headless --scene Sandbox --frames 30 --data-dir '" + dir.string() +
                        "' --screenshot '" + shot.string() + "'"),
              0);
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
    const std::string log = (dir / "log.txt").string();
    const std::string cmd = "'" + Escape() +
                            "' --headless --scene Sandbox --frames 2 --data-dir '" + dir.string() +
                            "' --screenshot '" + out + "' >'" + log + "' 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(out));
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("does not exist"), std::string::npos) << text;
}

// A full disk shows only when the PNG is flushed: the run must not claim success.
TEST_F(SandboxShot, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const std::string log = (dir / "log.txt").string();
    const std::string cmd = "'" + Escape() +
                            "' --headless --scene Sandbox --frames 2 --data-dir '" + dir.string() +
                            "' --screenshot /dev/full >'" + log + "' 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
    const std::string log = (dir / "log.txt").string();
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY '" + Escape() +
                            "' --scene Sandbox --data-dir '" + dir.string() + "' >'" + log +
                            "' 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t first = text.find("no display found: running headless");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("no display found", first + 1), std::string::npos) << text;
}

}  // namespace
