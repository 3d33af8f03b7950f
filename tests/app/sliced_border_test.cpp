// Sliced pictures keep an even rim: the widget demo's backdrop (a scene sprite)
// and its page cards (UI images) are stretched far from their sprites' shape,
// yet each rim is as thick on every side as in the sprite, times the screen's
// scale, and the backdrop's corners are the sprite's own pixels.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

struct Rgba {
    int r, g, b, a;
};

Rgba At(const engine::Texture& t, int x, int y) {
    unsigned char p[4] = {0, 0, 0, 0};
    t.PixelAt(x, y, p);
    return {p[0], p[1], p[2], p[3]};
}

bool Near(Rgba c, Rgba want, int tolerance) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// Walks from (x, y) by (dx, dy) past pixels unlike `rim`, then counts the
// rim-coloured pixels in a row: the rim's thickness along that line.
int RimThickness(const engine::Texture& shot, int x, int y, int dx, int dy, Rgba rim) {
    int steps = 0;
    while (!Near(At(shot, x, y), rim, 40) && steps++ < 400) {
        x += dx;
        y += dy;
    }
    int run = 0;
    while (Near(At(shot, x, y), rim, 40) && run < 400) {
        ++run;
        x += dx;
        y += dy;
    }
    return run;
}

std::shared_ptr<engine::Texture> Shot(const fs::path& dir, int scale) {
    const char* bin = std::getenv("ESCAPE_BIN");
    EXPECT_NE(bin, nullptr);
    if (!bin)
        return nullptr;
    const fs::path file = dir / ("widgets" + std::to_string(scale) + ".png");
    const std::string cmd =
        std::string("'") + bin + "' --headless --scene WidgetDemo --frames 5 --size " +
        std::to_string(640 * scale) + "x" + std::to_string(1136 * scale) + " --data-dir '" +
        dir.string() + "' --screenshot '" + file.string() + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return engine::Texture::LoadFile(file.string());
}

class SlicedBorders : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("escape_sliced_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(SlicedBorders, RimsAreEvenOnEverySideAndScaleWithTheScreen) {
    for (int s : {1, 2}) {
        SCOPED_TRACE("screen scale " + std::to_string(s));
        auto shot = Shot(dir, s);
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->Width(), 640 * s);

        // The backdrop: 576 x 272 design pixels around (320, 608), an 8-pixel white rim.
        const Rgba white{255, 255, 255, 255};
        const int cx = 320 * s, cy = 608 * s;
        const int sides[4] = {RimThickness(*shot, 8 * s, cy, 1, 0, white),
                              RimThickness(*shot, 632 * s, cy, -1, 0, white),
                              RimThickness(*shot, cx, 458 * s, 0, 1, white),
                              RimThickness(*shot, cx, 758 * s, 0, -1, white)};
        for (int side : sides)
            EXPECT_NEAR(side, 8 * s, 1) << "backdrop rim";
        if (s == 1) {
            // Corners unscaled: the sprite's own 28 x 28 corner pixels, where opaque.
            const char* assets = std::getenv("ESCAPE_ASSETS");
            ASSERT_NE(assets, nullptr);
            auto sprite =
                engine::Texture::LoadFile(std::string(assets) + "/Sprites/Sandbox/tile_blue.svg");
            ASSERT_NE(sprite, nullptr);
            int compared = 0, differing = 0;
            for (int j = 0; j < 28; ++j) {
                for (int i = 0; i < 28; ++i) {
                    const Rgba topLeft = At(*sprite, i, j);
                    const Rgba bottomRight = At(*sprite, 132 + i, 132 + j);
                    if (topLeft.a == 255) {
                        ++compared;
                        differing += !Near(At(*shot, 32 + i, 472 + j), topLeft, 8);
                    }
                    if (bottomRight.a == 255) {
                        ++compared;
                        differing += !Near(At(*shot, 580 + i, 716 + j), bottomRight, 8);
                    }
                }
            }
            EXPECT_GT(compared, 1000);
            EXPECT_EQ(differing, 0) << "of " << compared << " corner pixels";
        }

        // A page card: 480 x 170 design pixels, a 4-pixel rim tinted by its colour.
        const Rgba rim{0xB0, 0x4A, 0x53, 255};
        const int cardY = 898 * s;
        const int card[3] = {RimThickness(*shot, 70 * s, cardY, 1, 0, rim),
                             RimThickness(*shot, 570 * s, cardY, -1, 0, rim),
                             RimThickness(*shot, 320 * s, 805 * s, 0, 1, rim)};
        for (int side : card)
            EXPECT_NEAR(side, 4 * s, 1) << "card rim";
    }
}

}  // namespace
