/*
 * Tests the way from a picture file to a sprite: SVG or PNG files, with an optional JSON meta file
 * beside them, are loaded by path through SpriteStore, or by name through a JSON atlas. The
 * fixture tests write small files into a temporary folder, make it the resource root and check
 * sizes, object identity and log lines. Resource root and sprite store are shared by the whole
 * process, so the fixture restores the one and empties the other. The plain Texture tests check
 * the SVG size reader, late against immediate drawing of the shipped SVG files, and the gray
 * formula.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace {

namespace fs = std::filesystem;
using engine::Ref;
using engine::Sprite;
using engine::SpriteStore;

// Twice as wide as high, so swapped sides show up. The sizes below follow from it: 40 pixels at 20
// pixels per unit are 2 units wide.
constexpr const char* kSquareSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
    "<rect width='40' height='20' fill='#00ff00'/></svg>";

// An assets folder of its own, made of small files written here.
class SpriteAssets : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side out of each
    // other's files. The store is emptied after the root changes, so that no sprite loaded under
    // the old root answers for a path in this one.
    void SetUp() override {
        oldRoot = engine::Resources::Root();
        root = fs::temp_directory_path() / ("escape_sprites_" + std::to_string(getpid()));
        fs::create_directories(root / "Sprites" / "Room");
        fs::create_directories(root / "SpriteAtlas");
        Write("Sprites/Room/box.svg", kSquareSvg);
        Write("Sprites/Room/box.svg.meta",
              R"({"pixelsPerUnit": 20, "pivot": [0, 1], "border": [1, 2, 3, 4]})");
        Write("Sprites/Room/plain.svg", kSquareSvg);
        Write("Sprites/Room/broken.png", "this is not a png");
        ASSERT_TRUE(engine::Resources::SetRoot(root.string()));
        SpriteStore::Clear();
    }
    // The store is emptied again so that later tests cannot be handed sprites made from the files
    // removed here.
    void TearDown() override {
        SpriteStore::Clear();
        engine::Resources::SetRoot(oldRoot);
        fs::remove_all(root);
    }
    // The parent folder must exist, as a stream does not create it. The temporary stream closes at
    // the end of the statement, so the text is on disk before the next load reads it.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel, std::ios::binary) << text;
    }

    fs::path root;
    std::string oldRoot;
};

TEST_F(SpriteAssets, SvgSpriteUsesItsMetaFileAndDefaultsOtherwise) {
    Ref<Sprite> box = SpriteStore::Load("Sprites/Room/box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Name(), "box");
    EXPECT_EQ(box->Rect().w, 40);
    EXPECT_EQ(box->Rect().h, 20);
    EXPECT_FLOAT_EQ(box->BoundsWidth(), 2.0f);
    EXPECT_FLOAT_EQ(box->PivotX(), 0.0f);
    EXPECT_FLOAT_EQ(box->PivotY(), 1.0f);
    // The fourth number of the border list is the top one.
    EXPECT_FLOAT_EQ(box->Border().top, 4.0f);

    Ref<Sprite> plain = SpriteStore::Load("Sprites/Room/plain");
    ASSERT_TRUE(plain);
    EXPECT_FLOAT_EQ(plain->PixelsPerUnit(), 100.0f);
    // With no meta file the scale is 100 pixels per unit, so 20 pixels give 20 / 100 = 0.2 units.
    EXPECT_FLOAT_EQ(plain->BoundsHeight(), 0.2f);
    EXPECT_FLOAT_EQ(plain->PivotX(), 0.5f);
    EXPECT_EQ(SpriteStore::Load("Sprites/Room/plain").Get(), plain.Get());  // cached
}

// A scale no screen can show is refused with one line and the default kept.
TEST_F(SpriteAssets, PixelsPerUnitOutsideItsRangeKeepsTheDefault) {
    // Below the range, zero, negative, far above the range, and a good number written as a string.
    const char* metas[] = {R"({"pixelsPerUnit": 0.5})", R"({"pixelsPerUnit": 0})",
                           R"({"pixelsPerUnit": -3})", R"({"pixelsPerUnit": 1e300})",
                           R"({"pixelsPerUnit": "20"})"};
    int n = 0;
    for (const char* meta : metas) {
        // A fresh name per case, odd0 to odd4; with one shared name the store would return the
        // first case's sprite and the later meta files would go unread.
        const std::string name = "Sprites/Room/odd" + std::to_string(n++);
        Write(name + ".svg", kSquareSvg);
        Write(name + ".svg.meta", meta);
        // A new capture for each case, so the count of 1 belongs to this meta file alone.
        engine::LogCapture log;
        Ref<Sprite> s = SpriteStore::Load(name);
        ASSERT_TRUE(s) << meta;
        EXPECT_FLOAT_EQ(s->PixelsPerUnit(), 100.0f) << meta;
        EXPECT_EQ(log.Count("/pixelsPerUnit: expected a number from 1 to 100000"), 1) << meta;
    }
}

TEST_F(SpriteAssets, BadImagesGiveAPlaceholderOrNoneWithOneLine) {
    engine::LogCapture log;
    Ref<Sprite> broken = SpriteStore::Load("Sprites/Room/broken");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->IsPlaceholder());
    EXPECT_EQ(log.Count("cannot decode image"), 1);
    SpriteStore::Load("Sprites/Room/broken");
    EXPECT_EQ(log.Count("cannot decode image"), 1);  // reported once

    EXPECT_FALSE(SpriteStore::Load("Sprites/Room/none"));
    EXPECT_TRUE(log.Contains("sprite asset not found: Sprites/Room/none"));
    // The path climbs out of the assets folder, and the log shows it refused as a path, not
    // reported as missing.
    EXPECT_FALSE(SpriteStore::Load("../outside"));
    EXPECT_TRUE(log.Contains("refused sprite path"));
}

TEST_F(SpriteAssets, AtlasFindsListedSpritesAndSheetFramesByName) {
    // The sheet is 40 by 20. Frame left spans x 0 to 20 and fits; tooBig would end at 30 + 20 =
    // 50, past the edge. The x of wraps is 2 to the power 32, which cut to 32 bits would be 0 and
    // pass as the same area as left.
    Write("SpriteAtlas/Items.json", R"({
        "sprites": ["Sprites/Room/box", "Sprites/Room/missing", 7],
        "texture": "Sprites/Room/plain",
        "frames": {
            "left": {"rect": [0, 0, 20, 20], "pivot": [0, 0]},
            "tooBig": {"rect": [30, 0, 20, 20]},
            "wraps": {"rect": [4294967296, 0, 20, 20]}
        }
    })");
    engine::LogCapture log;
    Ref<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load("SpriteAtlas/Items");
    ASSERT_TRUE(atlas);
    // These are box and left, both found below. The missing file, the number 7 and the two bad
    // frames add nothing to the count.
    EXPECT_EQ(atlas->SpriteCount(), 2);
    EXPECT_EQ(atlas->GetSprite("box").Get(), SpriteStore::Load("Sprites/Room/box").Get());
    Ref<Sprite> left = atlas->GetSprite("left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Rect().w, 20);
    // A frame is a rectangle on the sheet's own texture, shared with the sprite of the whole
    // sheet, not a copy of its pixels.
    EXPECT_EQ(left->GetTexture().get(),
              SpriteStore::Load("Sprites/Room/plain")->GetTexture().get());
    EXPECT_FALSE(atlas->GetSprite("tooBig"));
    EXPECT_TRUE(log.Contains("/frames/tooBig/rect: outside the sheet"));
    EXPECT_TRUE(log.Contains("/frames/wraps/rect: expected [x, y, w, h] in pixels"));
    EXPECT_FALSE(atlas->GetSprite("wraps")) << "4294967296 must not wrap to 0";
    // List positions count from 0, so 2 is the number 7.
    EXPECT_TRUE(log.Contains("/sprites/2: expected a path"));
    EXPECT_FALSE(atlas->GetSprite("nothing"));
}

// A large atlas must cost nothing at start-up: its listed files are read when
// a sprite is first asked for, not when the atlas loads.
TEST_F(SpriteAssets, AtlasReadsAListedSpriteFileOnlyWhenItIsFirstAskedFor) {
    Write("Sprites/Room/lamp.svg", kSquareSvg);
    Write("SpriteAtlas/Lazy.json", R"({"sprites": ["Sprites/Room/lamp", "Sprites/Room/box"]})");
    Ref<engine::SpriteAtlas> atlas = engine::SpriteAtlas::Load("SpriteAtlas/Lazy");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->SpriteCount(), 2);
    // Names are the last part of each path, in list order, and are known before the lamp picture
    // is read.
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"lamp", "box"}));
    // Changing the file between the atlas load and the first request tells the two moments apart:
    // an early read would give a width of 40, a late one gives 10.
    Write("Sprites/Room/lamp.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
          "<rect width='10' height='10'/></svg>");
    Ref<Sprite> lamp = atlas->GetSprite("lamp");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->Rect().w, 10) << "read when asked for, after the atlas loaded";
    EXPECT_EQ(atlas->GetSprite("lamp"), lamp);
    EXPECT_EQ(atlas->GetSprite("box").Get(), SpriteStore::Load("Sprites/Room/box").Get());
    EXPECT_EQ(atlas->SpriteCount(), 2);
}

TEST(Texture, PlainSvgSizeReadsOnlyWholePixelRootSizes) {
    struct Case {
        const char* text;
        bool plain;
        int w, h;
    };
    // The refused rows matter as much as the accepted ones: fractions, units other than px,
    // percentages, a missing or zero size, a repeated width, a comment before the root and a tag
    // without its closing bracket. The stroke-width row makes sure that an attribute merely ending
    // in "width" is not taken for the width.
    const Case cases[] = {
        {"<svg width=\"96\" height=\"48\" viewBox=\"0 0 96 48\">", true, 96, 48},
        {"<?xml version='1.0'?>\n<svg\n width='12px'\theight='7px'>", true, 12, 7},
        {"<svg stroke-width=\"3\" width=\"10\" height=\"20\">", true, 10, 20},
        {"<svg width=\"9.5\" height=\"20\">", false, 0, 0},
        {"<svg width=\"10mm\" height=\"20mm\">", false, 0, 0},
        {"<svg width=\"100%\" height=\"20\">", false, 0, 0},
        {"<svg viewBox=\"0 0 10 10\">", false, 0, 0},
        {"<svg width=\"0\" height=\"20\">", false, 0, 0},
        {"<svg width=\"1\" width=\"2\" height=\"20\">", false, 0, 0},
        {"<!-- <svg width='1' height='1'> --><svg width='5' height='5'>", false, 0, 0},
        {"<svg width=\"10\" height=\"20\"", false, 0, 0},
        {"not an image", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(engine::Texture::PlainSvgSize(c.text, w, h), c.plain) << c.text;
        // After a refusal the two outputs are left unchecked, so callers should go by the return
        // value.
        if (c.plain) {
            EXPECT_EQ(w, c.w) << c.text;
            EXPECT_EQ(h, c.h) << c.text;
        }
    }
}

// Pictures rasterised at first use must be the very pixels an eager decode gives.
TEST(Texture, EveryShippedSvgDeferredMatchesItsEagerDecode) {
    // Without this variable the test fails instead of being skipped, so a wrongly set up run
    // cannot pass unnoticed.
    const char* assets = std::getenv("ESCAPE_ASSETS");
    ASSERT_NE(assets, nullptr);
    int deferred = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(assets) / "Sprites")) {
        if (entry.path().extension() != ".svg")
            continue;
        const std::string file = entry.path().string();
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        auto lazy = engine::Texture::LoadFile(file);
        auto eager = engine::Texture::LoadMemory(text.data(), static_cast<int>(text.size()), file);
        ASSERT_TRUE(lazy && eager) << file;
        // Has to be asked before Surface() below, which needs the pixels and so ends the waiting
        // state.
        deferred += lazy->Decoded() ? 0 : 1;
        // Equal sizes are a precondition of the comparison below, which uses the height and width
        // of one surface to walk both.
        ASSERT_EQ(lazy->Width(), eager->Width()) << file;
        ASSERT_EQ(lazy->Height(), eager->Height()) << file;
        SDL_Surface* a = lazy->Surface();
        SDL_Surface* b = eager->Surface();
        ASSERT_TRUE(a && b) << file;
        // Compared row by row, 4 bytes a pixel, because each surface has its own pitch and the
        // padding after a row may hold anything.
        for (int y = 0; y < a->h; ++y) {
            ASSERT_EQ(std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                                  static_cast<const char*>(b->pixels) + y * b->pitch, 4 * a->w),
                      0)
                << file << " row " << y;
        }
    }
    // The shipped art names its size plainly: all of it waits for its first use.
    EXPECT_GT(deferred, 100);
}

TEST_F(SpriteAssets, ADeferredSvgWithABrokenBodyKeepsItsSizeAndDrawsNothing) {
    // The root tag is whole, so the size can be read from it; the path data stops in the middle,
    // so drawing fails later, when pixels are first asked for.
    Write("Sprites/Room/bad.svg", "<svg width='8' height='6'><path d='M 0 0 L");
    auto texture = engine::Texture::LoadFile((root / "Sprites/Room/bad.svg").string());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 8);
    EXPECT_EQ(texture->Height(), 6);
    // Filled with ones so that an alpha of 0 must have been written by PixelAt. The point (7, 5)
    // is the last pixel of the 8 by 6 picture.
    unsigned char px[4] = {1, 1, 1, 1};
    EXPECT_TRUE(texture->PixelAt(7, 5, px));
    EXPECT_EQ(px[3], 0);
}

// White must come out as exactly 255, so rounding may not lose a step. Beyond that just the order
// green, red, blue is fixed, not the weights.
TEST(Texture, GrayLevelWeighsGreenMost) {
    EXPECT_EQ(engine::GrayLevel(255, 255, 255), 255);
    EXPECT_EQ(engine::GrayLevel(0, 0, 0), 0);
    EXPECT_GT(engine::GrayLevel(0, 255, 0), engine::GrayLevel(255, 0, 0));
    EXPECT_GT(engine::GrayLevel(255, 0, 0), engine::GrayLevel(0, 0, 255));
}

}  // namespace
