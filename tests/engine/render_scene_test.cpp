/*
 * Checks how scene objects become a frame: the camera converts between world and screen, sprite
 * renderers turn into draw items, and materials decide whether a sprite is drawn gray. A test
 * builds its scene with the fixture's helpers and then either inspects the list filled by
 * Presentation::BuildFrame or draws on a headless device and reads pixels. The screen is 400 x 200
 * and the cameras have an orthographic size of 5, so one unit is 20 pixels and the camera's own
 * position lands on pixel (200, 100). The expected numbers rest on this.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/presentation.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "support/app_fixture.h"
#include "support/defs.h"

namespace {

using namespace engine;

class PresentationScene : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Set after the base class is ready. The position in this list decides the drawing order,
        // so "Background" lies under "Default" and "Top" over both.
        SortingLayers::Set({"Background", "Default", "Top"});
        Screen::Size(400, 200);
    }
    void TearDown() override {
        AppFixture::TearDown();
        // Layers and screen size are global; without these two lines later tests in the same
        // process would keep the three layers and the 400 x 200 screen.
        SortingLayers::Reload();
        Screen::Size(640, 1136);
    }

    Camera* MakeCamera(Vector3 position, float size, float rotation = 0) {
        GameObject* go = GameObject::Create("Main Camera");
        // The tag makes this the camera that Camera::Main() returns, for code that is not handed a
        // camera.
        go->Tag("MainCamera");
        go->GetTransform()->Position(position);
        go->GetTransform()->Rotation(rotation);
        Camera* cam = go->AddComponent<Camera>();
        // The size is half the visible height in world units: 5 means 10 units over 200 pixels,
        // which is 20 pixels per unit.
        cam->OrthographicSize(size);
        return cam;
    }

    // A one-colour sprite of w x h pixels, 100 pixels per unit.
    Sprite* MakeSprite(int w, int h, std::uint32_t rgba) {
        std::vector<std::uint8_t> px;
        // Red is in the highest byte of `rgba`: 0xFF0000FF gives 255, 0, 0, 255 for each pixel.
        for (int i = 0; i < w * h; ++i) {
            px.insert(px.end(), {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16),
                                 std::uint8_t(rgba >> 8), std::uint8_t(rgba)});
        }
        auto tex = Texture::FromPixels(w, h, px.data(), "test");
        sprites.push_back(std::make_unique<Sprite>(tex, PixelRect{0, 0, w, h}));
        // The fixture keeps ownership; callers and renderers get a plain pointer that must not be
        // deleted.
        return sprites.back().get();
    }

    SpriteRenderer* MakeRenderer(const char* name, Vector3 at, Sprite* sprite, const char* layer,
                                 int order) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->Position(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SortingLayerName(layer);
        r->SortingOrder(order);
        return r;
    }

    // Held through unique_ptr, so pointers handed out earlier stay valid when the vector grows.
    // The sprites live until the fixture object itself goes, which is after TearDown.
    std::vector<std::unique_ptr<Sprite>> sprites;
};

TEST_F(PresentationScene, AMissingSpriteIsReportedAndShownAsThePlaceholder) {
    using namespace engine::testing;
    // A registry of its own, so the build knows only the types registered in the next two lines
    // and leaves the main registry alone.
    TypeRegistry registry;
    RegisterEngineTypes(registry);
    RegisterPresentationTypes(registry);
    SceneDef def;
    ObjectDef lamp = Obj("Lamp");
    lamp.components = {Comp("SpriteRenderer", {{"sprite", V("Sprites/NoSuchLamp")}})};
    def.objects = {lamp};
    BuildResult built = SceneBuilder::Build(def, nullptr, registry);
    // A missing asset is an issue in the result and does not stop the build: the object and its
    // renderer exist afterwards. The check is fatal because the first issue is read next.
    ASSERT_EQ(built.issues.size(), 1u);
    EXPECT_NE(built.issues[0].message.find("missing asset 'Sprites/NoSuchLamp'"),
              std::string::npos);
    auto* renderer = GameObject::Find("Lamp")->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->GetSprite());
    EXPECT_TRUE(renderer->GetSprite()->IsPlaceholder());
}

TEST_F(PresentationScene, WorldAndScreenPointsMatchHandComputedValues) {
    // 200 px high screen, orthographic size 5: 20 px per unit; camera at (1, 2).
    Camera* cam = MakeCamera({1, 2, -10}, 5);
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Worked for the last case: x is 200 + (-9 - 1) * 20 = 0, y is 100 + (-3 - 2) * 20 = 0, and z
    // is the distance from the camera, 5 - (-10) = 15. Screen y grows upwards here: world y = 7
    // gives 200, the top edge.
    const Case cases[] = {
        {{1, 2, 0}, {200, 100, 10}},
        {{3, 2, 0}, {240, 100, 10}},
        {{1, 7, 0}, {200, 200, 10}},
        {{-9, -3, 5}, {0, 0, 15}},
    };
    for (const Case& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-4);
        EXPECT_NEAR(s.y, c.screen.y, 1e-4);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4);
        // The way back needs the distance in z to restore the world depth: -10 + 15 = 5 in the
        // last case.
        Vector3 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
        EXPECT_NEAR(w.z, c.world.z, 1e-4);
    }
    // Viewport coordinates run from 0 to 1 whatever the screen size, so the camera's own position
    // gives 0.5 on both axes.
    Vector3 v = cam->WorldToViewportPoint({1, 2, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-6);
    EXPECT_NEAR(v.y, 0.5f, 1e-6);
    EXPECT_EQ(Camera::Main(), cam);
}

TEST_F(PresentationScene, RotatedCameraTurnsTheWorldTheOtherWay) {
    // Turned 90 degrees counter-clockwise: a point above the camera shows on its right.
    Camera* cam = MakeCamera({0, 0, -10}, 5, 90);
    // Seen from the turned camera, the point one unit up lies one unit to the right: 200 + 20 =
    // 220, with y still at 100.
    Vector3 s = cam->WorldToScreenPoint({0, 1, 0});
    EXPECT_NEAR(s.x, 220, 1e-3);
    EXPECT_NEAR(s.y, 100, 1e-3);
    Vector3 w = cam->ScreenToWorldPoint({220, 100, 10});
    EXPECT_NEAR(w.x, 0, 1e-4);
    EXPECT_NEAR(w.y, 1, 1e-4);
}

TEST_F(PresentationScene, DrawOrderIsLayerThenOrderThenDistance) {
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    Sprite* s = MakeSprite(10, 10, 0xFFFFFFFF);
    MakeRenderer("top", {0, 0, 0}, s, "Top", -100);
    MakeRenderer("near", {0, 0, -1}, s, "Default", 3);
    MakeRenderer("far", {0, 0, 4}, s, "Default", 3);
    MakeRenderer("low", {0, 0, 0}, s, "Default", -1);
    MakeRenderer("back", {0, 0, 0}, s, "Background", 50);
    // At z = -20 it lies behind the camera at -10, so only five of the six renderers reach the
    // list.
    MakeRenderer("behindCamera", {0, 0, -20}, s, "Top", 0);  // outside the clip planes
    DrawList list;
    Presentation::BuildFrame(list, cam);
    ASSERT_EQ(list.Size(), 5u);
    // Depth is z + 10, listed in the order back, low, far, near, top. "far" (14) and "near" (9)
    // share layer and order, so the more distant one is drawn first and the nearer one covers it.
    const std::vector<float> depths = {10, 10, 14, 9, 10};
    const std::vector<int> orders = {50, -1, 3, 3, -100};
    for (size_t i = 0; i < list.Size(); ++i) {
        EXPECT_FLOAT_EQ(list.Items()[i].depth, depths[i]) << i;
        EXPECT_EQ(list.Items()[i].order, orders[i]) << i;
    }
}

TEST_F(PresentationScene, SpriteCornersFollowPivotPlacementAndFlip) {
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    Sprite* s = MakeSprite(200, 100, 0xFFFFFFFF);  // 2 x 1 units
    // With the pivot at the lower left corner the sprite extends to the right and upwards from its
    // position: 2 units times scale 2 reach from x = 1 to 5.
    s->Pivot(0, 0);
    SpriteRenderer* r = MakeRenderer("r", {1, 1, 0}, s, "Default", 0);
    r->GetTransform()->LocalScale({2, 1, 1});
    // The flip is passed on as a flag and mirrors the picture within its rectangle; the corners
    // stay where they are, even with the pivot at the edge.
    r->FlipX(true);
    DrawList list;
    Presentation::BuildFrame(list, cam);
    ASSERT_EQ(list.Size(), 1u);
    const DrawItem& item = list.Items()[0];
    // World x 1..5, y 1..2 -> screen x 220..300, y (top-down) 60..80.
    EXPECT_NEAR(item.corners[0].x, 220, 1e-3);
    // Draw items count y from the top, unlike screen points: the upper edge at world y = 2 gives
    // 100 - 2 * 20 = 60, the lower one at 1 gives 80.
    EXPECT_NEAR(item.corners[0].y, 60, 1e-3);
    EXPECT_NEAR(item.corners[2].x, 300, 1e-3);
    EXPECT_NEAR(item.corners[2].y, 80, 1e-3);
    EXPECT_TRUE(item.flipX);
    EXPECT_FALSE(item.gray);
}

TEST_F(PresentationScene, GrayKeywordDrawsTheSpriteGrayOnlyOnItsOwnMaterial) {
    MakeCamera({0, 0, -10}, 5);
    Sprite* s = MakeSprite(20, 20, 0xFF0000FF);
    SpriteRenderer* left = MakeRenderer("left", {-5, 0, 0}, s, "Default", 0);
    SpriteRenderer* right = MakeRenderer("right", {5, 0, 0}, s, "Default", 0);
    // Both renderers start out with the same material, so a change made to the shared one would
    // show on both.
    EXPECT_EQ(left->SharedMaterial(), right->SharedMaterial());
    // GetMaterial gives this renderer a material of its own, so the keyword does not reach the
    // left one.
    right->GetMaterial()->EnableKeyword(kGrayKeyword);
    EXPECT_FALSE(left->SharedMaterial()->DrawsGray());
    EXPECT_TRUE(right->SharedMaterial()->DrawsGray());

    auto device = RenderDevice::CreateHeadless(400, 200);
    ASSERT_NE(device, nullptr);
    Presentation::DrawFrame(*device);
    std::uint8_t p[4];
    // Five units left of the centre is 200 - 5 * 20 = 100, and the right sprite is at 300. A 20
    // pixel sprite is 0.2 units wide and covers only 4 pixels on screen, so the probe has to hit
    // its middle.
    ASSERT_TRUE(device->ReadPixel(100, 100, p));
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    ASSERT_TRUE(device->ReadPixel(300, 100, p));
    const std::uint8_t l = GrayLevel(255, 0, 0);
    EXPECT_EQ(p[0], l);
    EXPECT_EQ(p[1], l);
    EXPECT_EQ(p[2], l);

    // A material of another shader ignores the keyword.
    auto plain = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    plain->EnableKeyword(kGrayKeyword);
    EXPECT_FALSE(plain->DrawsGray());
}

TEST_F(PresentationScene, UnknownSortingLayerDrawsOnDefaultWithOneLine) {
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    Sprite* s = MakeSprite(10, 10, 0xFFFFFFFF);
    MakeRenderer("odd", {0, 0, 0}, s, "Nowhere", 0);
    LogCapture log;
    DrawList list;
    Presentation::BuildFrame(list, cam);
    // Built twice on purpose: the second frame must replace the items of the first, so the size
    // stays 1, and must not report the layer name again.
    Presentation::BuildFrame(list, cam);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].layer, SortingLayers::Rank("Default"));
    EXPECT_EQ(log.Count("unknown sorting layer \"Nowhere\""), 1);
}

TEST_F(PresentationScene, DisabledOrDestroyedRenderersAreNotDrawn) {
    Camera* cam = MakeCamera({0, 0, -10}, 5);
    Sprite* s = MakeSprite(10, 10, 0xFFFFFFFF);
    SpriteRenderer* a = MakeRenderer("a", {0, 0, 0}, s, "Default", 0);
    SpriteRenderer* b = MakeRenderer("b", {0, 0, 0}, s, "Default", 0);
    a->Enabled(false);
    DrawList list;
    Presentation::BuildFrame(list, cam);
    // The same list is used for every build. BuildFrame starts it afresh, so the sizes 1, 0 and 1
    // are counts for one frame and not sums.
    EXPECT_EQ(list.Size(), 1u);
    // Here the object is switched off and not the renderer; either way the sprite must leave the
    // next frame.
    b->GetGameObject()->SetActive(false);
    Presentation::BuildFrame(list, cam);
    EXPECT_EQ(list.Size(), 0u);
    a->Enabled(true);
    Presentation::BuildFrame(list, cam);
    EXPECT_EQ(list.Size(), 1u);
}

}  // namespace
