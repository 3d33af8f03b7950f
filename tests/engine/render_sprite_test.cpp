#include <gtest/gtest.h>

#include <unistd.h>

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

constexpr const char* kSquareSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
    "<rect width='40' height='20' fill='#00ff00'/></svg>";

// An assets folder of its own, made of small files written here.
class SpriteAssets : public ::testing::Test {
protected:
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
    void TearDown() override {
        SpriteStore::Clear();
        engine::Resources::SetRoot(oldRoot);
        fs::remove_all(root);
    }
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
    EXPECT_FLOAT_EQ(box->Border().top, 4.0f);

    Ref<Sprite> plain = SpriteStore::Load("Sprites/Room/plain");
    ASSERT_TRUE(plain);
    EXPECT_FLOAT_EQ(plain->PixelsPerUnit(), 100.0f);
    EXPECT_FLOAT_EQ(plain->BoundsHeight(), 0.2f);
    EXPECT_FLOAT_EQ(plain->PivotX(), 0.5f);
    EXPECT_EQ(SpriteStore::Load("Sprites/Room/plain").Get(), plain.Get());  // cached
}

// A scale no screen can show is refused with one line and the default kept.
TEST_F(SpriteAssets, PixelsPerUnitOutsideItsRangeKeepsTheDefault) {
    const char* metas[] = {R"({"pixelsPerUnit": 0.5})", R"({"pixelsPerUnit": 0})",
                           R"({"pixelsPerUnit": -3})", R"({"pixelsPerUnit": 1e300})",
                           R"({"pixelsPerUnit": "20"})"};
    int n = 0;
    for (const char* meta : metas) {
        const std::string name = "Sprites/Room/odd" + std::to_string(n++);
        Write(name + ".svg", kSquareSvg);
        Write(name + ".svg.meta", meta);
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
    EXPECT_FALSE(SpriteStore::Load("../outside"));
    EXPECT_TRUE(log.Contains("refused sprite path"));
}

TEST_F(SpriteAssets, AtlasFindsListedSpritesAndSheetFramesByName) {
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
    EXPECT_EQ(atlas->SpriteCount(), 2);
    EXPECT_EQ(atlas->GetSprite("box").Get(), SpriteStore::Load("Sprites/Room/box").Get());
    Ref<Sprite> left = atlas->GetSprite("left");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->Rect().w, 20);
    EXPECT_EQ(left->GetTexture().get(),
              SpriteStore::Load("Sprites/Room/plain")->GetTexture().get());
    EXPECT_FALSE(atlas->GetSprite("tooBig"));
    EXPECT_TRUE(log.Contains("/frames/tooBig/rect: outside the sheet"));
    EXPECT_TRUE(log.Contains("/frames/wraps/rect: expected [x, y, w, h] in pixels"));
    EXPECT_FALSE(atlas->GetSprite("wraps")) << "4294967296 must not wrap to 0";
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
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"lamp", "box"}));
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

TEST(Texture, GrayLevelWeighsGreenMost) {
    EXPECT_EQ(engine::GrayLevel(255, 255, 255), 255);
    EXPECT_EQ(engine::GrayLevel(0, 0, 0), 0);
    EXPECT_GT(engine::GrayLevel(0, 255, 0), engine::GrayLevel(255, 0, 0));
    EXPECT_GT(engine::GrayLevel(255, 0, 0), engine::GrayLevel(0, 0, 255));
}

}  // namespace
