/*
 * Checks how UI objects turn into screen quads and ray hits. A test places objects on the
 * fixture's canvas, forces the canvases to update, then builds a draw list with the main camera or
 * asks the canvas's raycaster for hits. No frame needs to run in between, so the forced update is
 * what brings a change just made into the result. The fixture builds the canvas, scaler and camera
 * anew for each test, but the cases of one test share them, so loops set again what they vary.
 * Draw items measure y down from the top, while ray and placement points measure it up from the
 * bottom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/events/event_data.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/render_device.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

// Both readers below force a canvas update first, so a test can change an object and ask at once.
// Colours or object pointers identify the results.
class CanvasTest : public UIFixture {
protected:
    // A null `parent` puts the box on the canvas itself. Boxes made later under the same parent
    // come later in sibling order, and so are drawn over earlier ones.
    Image* Box(const std::string& name, Vector2 pos, Vector2 size, Color color,
               Transform* parent = nullptr) {
        Image* img = Ui(name, pos, size, parent)->AddComponent<Image>();
        img->SetColor(color);
        return img;
    }

    /// Colours of the canvas's quads in drawing order.
    std::vector<Color> DrawnColors() {
        Canvas::ForceUpdateCanvases();
        DrawList list;
        Presentation::BuildFrame(list, Camera::Main());
        std::vector<Color> out;
        // Takes every item of the frame, wherever it came from, so a test that compares the whole
        // list must have nothing else drawable in the scene.
        for (const DrawItem& item : list.Items())
            out.push_back(item.color);
        return out;
    }

    // Objects under a screen point (y up), in the order the raycaster reports them. The raycaster
    // is called directly, so the event system and its input module play no part.
    std::vector<GameObject*> HitsAt(Vector2 screen) {
        Canvas::ForceUpdateCanvases();
        PointerEventData data;
        data.position = screen;
        std::vector<RaycastResult> results;
        canvasObject->GetComponent<GraphicRaycaster>()->Raycast(data, results);
        std::vector<GameObject*> out;
        for (const RaycastResult& r : results)
            out.push_back(r.gameObject.Get());
        return out;
    }
};

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

/// Mirrors its graphic left to right.
class Mirror : public Behaviour, public IMeshModifier {
public:
    // Reflects each corner about the rectangle's centre: with x from 0 to 100 the centre is 50, so
    // 0 becomes 100 and 100 becomes 0. The corners keep their indices, so corner 0 ends up on the
    // right, which is how the test sees the flip.
    void ModifyMesh(Vector2 (&corners)[4], const Rect& rect) override {
        for (Vector2& c : corners)
            c.x = 2 * rect.Center().x - c.x;
    }
};

/// Draws its graphic with a gray copy of the offered material.
class Grayer : public Behaviour, public IMaterialModifier {
public:
    // Works on a copy because `base` is shared: a keyword set on it directly would also show on
    // the image's own material, which the test expects to stay as it was.
    std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> base) override {
        auto m = std::make_shared<Material>(*base);
        m->EnableKeyword(kGrayKeyword);
        return m;
    }
};

// `canvasPoint` is in canvas units from the canvas centre, `screen` in pixels from the lower left.
// `match` is 0 to fit the width and 1 to fit the height. The expected world z of 90 is the
// camera's -10 plus a canvas distance of 100.
struct PlacementCase {
    const char* name;
    int screenW, screenH;
    float match;
    Vector3 cameraAt;
    Vector2 canvasPoint;
    Vector3 world;
    Vector2 screen;
};

TEST_F(CanvasTest, PlacementConvertsCanvasPointsToWorldAndScreenPoints) {
    const PlacementCase cases[] = {
        // At the design size one canvas unit is one pixel and 0.01 world units.
        {"design size", 640, 1136, 1, {0, 0, -10}, {100, 200}, {1, 2, 90}, {420, 768}},
        // Width fitted: 1.6875 pixels per unit, 1920 / 11.36 pixels per world unit.
        {"wide phone",
         1080,
         1920,
         0,
         {0, 0, -10},
         {100, 0},
         {168.75f / 169.01408f, 0, 90},
         {708.75f, 960}},
        // The canvas stays in front of a moved camera.
        {"moved camera", 640, 1136, 1, {2, -1, -10}, {0, 0}, {2, -1, 90}, {320, 568}},
    };
    // Each pass sets the screen, the match and the camera again, so no case inherits a value from
    // the one before. For the wide phone, 1080 / 640 = 1.6875, so canvas x 100 lands at 540 +
    // 168.75 = 708.75.
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::Size(c.screenW, c.screenH);
        scaler->MatchWidthOrHeight(c.match);
        camera->GetTransform()->Position(c.cameraAt);
        GameObject* go = Ui("Point", c.canvasPoint, {10, 10});
        Canvas::ForceUpdateCanvases();

        const Vector3 world = go->GetTransform()->Position();
        EXPECT_NEAR(world.x, c.world.x, 1e-3f);
        EXPECT_NEAR(world.y, c.world.y, 1e-3f);
        EXPECT_NEAR(world.z, c.world.z, 1e-3f);
        const Vector3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
        // The canvas's own conversion has to agree with the camera's, as both describe the same
        // picture.
        EXPECT_NEAR(canvas->WorldToScreen(world).x, c.screen.x, 1e-2f);

        // And back: the screen point lands on the object's pivot.
        Vector2 local;
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *go->GetRectTransform(), c.screen, local));
        EXPECT_NEAR(local.x, 0, 1e-2f);
        EXPECT_NEAR(local.y, 0, 1e-2f);
        DestroyImmediate(go);
    }
}

// A canvas can lack a camera in two ways: by its overlay mode, or by camera mode with the camera
// set to null. Both must give the same placement and layer.
TEST_F(CanvasTest, WithoutACameraCanvasUnitsAreScreenPixelsAboveEveryLayer) {
    for (bool overlay : {true, false}) {
        SCOPED_TRACE(overlay ? "overlay" : "camera gone");
        if (overlay)
            canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
        else
            canvas->WorldCamera(nullptr);
        scaler->MatchWidthOrHeight(0);
        Screen::Size(1280, 2272);  // twice the design: two pixels per canvas unit
        Image* img = Box("Img", {100, 200}, {10, 10}, kRed);
        Canvas::ForceUpdateCanvases();
        // Both ratios are 2 here (1280 / 640 and 2272 / 1136), so (100, 200) lies 200 and 400
        // pixels from the screen centre at (640, 1136).
        const Vector2 at = canvas->WorldToScreen(img->GetTransform()->Position());
        EXPECT_NEAR(at.x, 640 + 200, 1e-3f);
        EXPECT_NEAR(at.y, 1136 + 400, 1e-3f);
        DrawList list;
        Presentation::BuildFrame(list, Camera::Main());
        ASSERT_EQ(list.Size(), 1u);
        // The number of named layers is the lower bound, which puts the quad above anything sorted
        // into one of them.
        EXPECT_GE(list.Items()[0].layer, static_cast<int>(SortingLayers::Names().size()));
        DestroyImmediate(img->GetGameObject());
        // Undoes the overlay mode of the first pass; otherwise the second would test the overlay
        // again instead of a missing camera.
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    }
}

TEST_F(CanvasTest, CanvasCoversTheScreenInCanvasUnits) {
    Screen::Size(1080, 1920);
    scaler->MatchWidthOrHeight(0);
    Canvas::ForceUpdateCanvases();
    // With the width fitted, the factor is 1080 / 640 = 1.6875. The canvas keeps its 640 units of
    // width, and its height becomes 1920 / 1.6875, about 1137.8 units instead of the design's
    // 1136.
    const Vector2 size = canvasObject->GetRectTransform()->GetRect().Size();
    EXPECT_NEAR(size.x, 640, 1e-3f);
    EXPECT_NEAR(size.y, 1920 / 1.6875f, 1e-2f);
    // A stretched child's corners sit on the screen's corners.
    GameObject* full = Ui("Full", {}, {});
    full->GetRectTransform()->AnchorMin({0, 0});
    full->GetRectTransform()->AnchorMax({1, 1});
    Canvas::ForceUpdateCanvases();
    const auto corners = full->GetRectTransform()->GetWorldCorners();
    const Vector2 lowerLeft = canvas->WorldToScreen(corners[0]);
    const Vector2 upperRight = canvas->WorldToScreen(corners[2]);
    EXPECT_NEAR(lowerLeft.x, 0, 1e-2f);
    EXPECT_NEAR(lowerLeft.y, 0, 1e-2f);
    EXPECT_NEAR(upperRight.x, 1080, 1e-2f);
    EXPECT_NEAR(upperRight.y, 1920, 1e-2f);
}

TEST_F(CanvasTest, ScalerFactorForEachMatchMode) {
    struct Case {
        float w, h;
        ScreenMatchMode mode;
        float match;
        float expected;
    };
    // At 1536 x 2048 the width ratio is 2.4 and the height ratio about 1.803. Expand takes the
    // smaller and Shrink the larger; Expand's row has match 0, which would give 2.4 if it counted
    // there. Halfway is the square root of 2.4 x 1.803, about 2.08.
    const Case cases[] = {
        {1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 0, 1.6875f},
        {1080, 1920, ScreenMatchMode::MatchWidthOrHeight, 1, 1920 / 1136.0f},
        {1536, 2048, ScreenMatchMode::MatchWidthOrHeight, 1, 2048 / 1136.0f},
        {1536, 2048, ScreenMatchMode::MatchWidthOrHeight, 0, 2.4f},
        // Halfway blends in log space: the geometric mean.
        {1536, 2048, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2.0801077f},
        {1536, 2048, ScreenMatchMode::Expand, 0, 2048 / 1136.0f},
        {1536, 2048, ScreenMatchMode::Shrink, 0, 2.4f},
    };
    for (const Case& c : cases) {
        scaler->SetScreenMatchMode(c.mode);
        scaler->MatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.w, c.h), c.expected, 1e-4f)
            << c.w << "x" << c.h << " match " << c.match;
    }
    // A constant pixel size ignores the screen: the same 1536 x 2048 now gives the set 1.5.
    scaler->UiScaleMode(ScaleMode::ConstantPixelSize);
    scaler->ScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(1536, 2048), 1.5f);
}

TEST_F(CanvasTest, GraphicsDrawInSiblingOrderChildrenAfterParents) {
    Image* a = Box("A", {0, 0}, {100, 100}, kRed);
    Image* b = Box("B", {0, 0}, {100, 100}, kGreen);
    Box("C", {0, 0}, {50, 50}, kBlue, b->GetTransform());
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{kRed, kGreen, kBlue}));

    // Moving A to the end puts it after B's whole subtree, so C is drawn before it too.
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{kGreen, kBlue, kRed}));

    // C goes along with its inactive parent, though C itself was not switched off.
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{kRed}));
}

TEST_F(CanvasTest, CanvasSortingKeysGoOnEveryQuad) {
    canvas->SortingOrder(7);
    Box("A", {0, 0}, {100, 100}, kRed);
    Canvas::ForceUpdateCanvases();
    DrawList list;
    Presentation::BuildFrame(list, Camera::Main());
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Items()[0].order, 7);
    // The quad covers the image's rectangle on the screen (y down from the top).
    EXPECT_NEAR(list.Items()[0].corners[0].x, 270, 1e-2f);
    // The canvas centre is at (320, 568) and the box reaches 50 each way, so corner 0 is the top
    // left at (270, 518) and corner 2 the lower right at (370, 618).
    EXPECT_NEAR(list.Items()[0].corners[0].y, 518, 1e-2f);
    EXPECT_NEAR(list.Items()[0].corners[2].x, 370, 1e-2f);
    EXPECT_NEAR(list.Items()[0].corners[2].y, 618, 1e-2f);
}

TEST_F(CanvasTest, GrayKeywordOnTheImageMaterialDrawsItGray) {
    Image* img = Box("Gem", {0, 0}, {100, 100}, kRed);
    auto grayOf = [&] {
        Canvas::ForceUpdateCanvases();
        DrawList list;
        Presentation::BuildFrame(list, Camera::Main());
        // An ASSERT can't be used in a lambda that returns a value, so the size is expected here
        // and tested again before the first item is read.
        EXPECT_EQ(list.Size(), 1u);
        return list.Size() == 1 && list.Items()[0].gray;
    };
    EXPECT_FALSE(grayOf());
    auto material = std::make_shared<Material>(Shader::Find(kUIShaderName));
    img->SetMaterial(material);
    EXPECT_FALSE(grayOf());
    // The image keeps the very material it was given, so a keyword changed afterwards shows in the
    // next frame without another SetMaterial.
    material->EnableKeyword(kGrayKeyword);
    EXPECT_TRUE(grayOf());
    material->DisableKeyword(kGrayKeyword);
    EXPECT_FALSE(grayOf());
}

TEST_F(CanvasTest, SlicedImageKeepsItsCornersAndNativeSizeFollowsTheSprite) {
    std::vector<unsigned char> pixels(40 * 20 * 4, 255);
    auto texture = Texture::FromPixels(40, 20, pixels.data(), "frame");
    // 200 pixels per unit: each sprite pixel is half a canvas unit.
    Sprite sprite(texture, PixelRect{0, 0, 40, 20}, 0.5f, 0.5f, 200);
    sprite.Border({8, 4, 8, 4});
    Image* img = Box("Frame", {0, 0}, {300, 100}, Color::White());
    img->SetSprite(&sprite);

    auto quads = [&] {
        Canvas::ForceUpdateCanvases();
        DrawList list;
        Presentation::BuildFrame(list, Camera::Main());
        return list.Items();
    };
    EXPECT_EQ(quads().size(), 1u);  // simple: one quad over the rectangle

    img->SetType(Image::Type::Sliced);
    const auto sliced = quads();
    // Three columns by three rows, counted from the lower left: piece 0 is that corner and piece 4
    // the centre.
    ASSERT_EQ(sliced.size(), 9u);
    // The lower-left corner piece is 8 x 4 pixels of the sprite = 4 x 2 units, and
    // shows the sprite's lower-left 8 x 4 pixels.
    const DrawItem& corner = sliced[0];
    EXPECT_NEAR(corner.corners[1].x - corner.corners[0].x, 4, 1e-3f);
    EXPECT_NEAR(corner.corners[3].y - corner.corners[0].y, 2, 1e-3f);
    EXPECT_NEAR(corner.u1, 8 / 40.0f, 1e-5f);
    // v runs down from the top of the texture, so the lowest 4 of 20 rows begin at 16 / 20.
    EXPECT_NEAR(corner.v0, 16 / 20.0f, 1e-5f);
    // The centre stretches over the rest.
    const DrawItem& centre = sliced[4];
    // Two side borders of 8 pixels at half a unit each take 8 of the 300 units, which leaves 292
    // for the centre.
    EXPECT_NEAR(centre.corners[1].x - centre.corners[0].x, 300 - 8, 1e-3f);
    img->FillCenter(false);
    EXPECT_EQ(quads().size(), 8u);

    img->SetNativeSize();
    // The native size ignores the 300 x 100 set before: 40 x 20 pixels at half a unit each are 20
    // x 10.
    EXPECT_EQ(img->GetRectTransform()->SizeDelta(), Vector2(20, 10));
}

TEST_F(CanvasTest, ModifiersOnTheObjectChangeTheQuadsAndTheMaterial) {
    Image* img = Box("Flag", {50, 0}, {100, 40}, kRed);
    auto drawn = [&] {
        Canvas::ForceUpdateCanvases();
        DrawList list;
        Presentation::BuildFrame(list, Camera::Main());
        EXPECT_EQ(list.Size(), 1u);
        return list.Size() == 1 ? list.Items()[0] : DrawItem{};
    };
    // The box is centred 50 right of the middle and is 100 wide, so it spans 320 to 420 on the
    // screen; mirroring swaps these two ends.
    EXPECT_NEAR(drawn().corners[0].x, 320, 1e-3f);  // top-left of the picture on the left
    EXPECT_FALSE(drawn().gray);

    auto* mirror = img->GetGameObject()->AddComponent<Mirror>();
    auto* grayer = img->GetGameObject()->AddComponent<Grayer>();
    DrawItem item = drawn();
    EXPECT_NEAR(item.corners[0].x, 420, 1e-3f);  // now on the right: mirrored
    EXPECT_NEAR(item.corners[1].x, 320, 1e-3f);
    EXPECT_TRUE(item.gray);
    EXPECT_FALSE(img->GetMaterial()->DrawsGray());  // the image's own material is untouched

    // Disabling a modifier and destroying it must both withdraw its effect, with no further call
    // on the image.
    mirror->Enabled(false);
    DestroyImmediate(grayer);
    item = drawn();
    EXPECT_NEAR(item.corners[0].x, 320, 1e-3f);
    EXPECT_FALSE(item.gray);
}

TEST_F(CanvasTest, RaycasterHitsTargetsTopmostFirst) {
    Image* back = Box("Back", {0, 0}, {200, 200}, kRed);
    Image* front = Box("Front", {0, 0}, {100, 100}, kGreen);
    Image* glass = Box("Glass", {0, 0}, {300, 300}, kBlue);
    // Glass lies on top and is the largest box, so it would head each list below if it still took
    // rays.
    glass->RaycastTargetFlag(false);

    EXPECT_EQ(HitsAt(Screen({0, 0})),
              (std::vector<GameObject*>{front->GetGameObject(), back->GetGameObject()}));
    // Front reaches 50 from the centre, Back 100 and Glass 150. So 80 is past Front but on Back,
    // and 140 is on Glass alone, which lets the ray through.
    EXPECT_EQ(HitsAt(Screen({80, 0})), (std::vector<GameObject*>{back->GetGameObject()}));
    EXPECT_TRUE(HitsAt(Screen({140, 0})).empty());

    back->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(HitsAt(Screen({0, 0})),
              (std::vector<GameObject*>{back->GetGameObject(), front->GetGameObject()}));

    front->Enabled(false);
    EXPECT_EQ(HitsAt(Screen({0, 0})), (std::vector<GameObject*>{back->GetGameObject()}));
}

TEST_F(CanvasTest, MaskClipsDrawingAndRaysOfWhatIsBelowIt) {
    GameObject* viewport = Ui("Viewport", {0, 0}, {100, 100});
    viewport->AddComponent<RectMask2D>();
    Image* inside = Box("Inside", {0, 0}, {50, 50}, kRed, viewport->GetTransform());
    Image* outside = Box("Outside", {200, 0}, {50, 50}, kGreen, viewport->GetTransform());

    // The mask spans -50 to 50 and Outside 175 to 225, so it neither draws nor takes a hit even at
    // its own centre.
    EXPECT_EQ(DrawnColors(), (std::vector<Color>{kRed}));
    EXPECT_EQ(HitsAt(Screen({0, 0})), (std::vector<GameObject*>{inside->GetGameObject()}));
    EXPECT_TRUE(HitsAt(Screen({200, 0})).empty());

    // Moved inside, it is drawn and hit, clipped to the mask on the screen.
    outside->GetRectTransform()->AnchoredPosition({40, 0});
    Canvas::ForceUpdateCanvases();
    DrawList list;
    Presentation::BuildFrame(list, Camera::Main());
    ASSERT_EQ(list.Size(), 2u);
    EXPECT_TRUE(list.Items()[1].clipped);
    // The clip is the mask on the screen: 320 - 50 = 270, and 100 wide.
    EXPECT_EQ(list.Items()[1].clip.x, 270);
    EXPECT_EQ(list.Items()[1].clip.w, 100);
    // Outside now spans 15 to 65. At 45 it is inside the mask and clear of Inside, which ends at
    // 25; at 60 the ray is still on the box but past the mask's edge at 50.
    EXPECT_EQ(HitsAt(Screen({45, 0})).size(), 1u);
    EXPECT_TRUE(HitsAt(Screen({60, 0})).empty());
}

// A mask placed beyond the int range once made the clip rectangle overflow and the
// software renderer crash: the rectangle saturates and the frame draws.
TEST_F(CanvasTest, AMaskFarBeyondTheScreenGivesASaneClipAndDraws) {
    // The first place is 2^31, one more than a 32-bit int can hold, and the second is close to the
    // limit of float. Both axes and both signs are covered.
    const Vector2 places[] = {{2147483648.0f, 0}, {-3e38f, 0}, {0, 1e30f}, {-2e9f, -2e9f}};
    auto device = RenderDevice::CreateHeadless(kWidth, kHeight);
    ASSERT_NE(device, nullptr);
    for (const Vector2 at : places) {
        GameObject* viewport = Ui("Viewport", at, {100, 100});
        viewport->AddComponent<RectMask2D>();
        Box("Inside", {0, 0}, {1e9f, 1e9f}, kRed, viewport->GetTransform());
        Canvas::ForceUpdateCanvases();
        DrawList list;
        Presentation::BuildFrame(list, Camera::Main());
        for (const DrawItem& item : list.Items()) {
            // An item without a clip has no rectangle to check, and a list with no items passes as
            // well; the pixel read below still applies.
            if (!item.clipped)
                continue;
            EXPECT_LE(std::abs(item.clip.x), static_cast<int>(kMaxPixelCoordinate)) << at.x;
            EXPECT_LE(std::abs(item.clip.y), static_cast<int>(kMaxPixelCoordinate)) << at.y;
            EXPECT_GE(item.clip.w, 0);
            EXPECT_GE(item.clip.h, 0);
        }
        device->Clear(Color::Black());
        device->Draw(list);
        std::uint8_t centre[4];
        ASSERT_TRUE(device->ReadPixel(kWidth / 2, kHeight / 2, centre));
        EXPECT_EQ(centre[0], 0) << "the mask is off screen: nothing shows at " << at.x;
        Destroy(viewport);
        Frames(1);
    }
}

TEST_F(CanvasTest, CanvasGroupFadesItsSubtreeAndCanLetRaysThrough) {
    GameObject* panel = Ui("Panel", {0, 0}, {200, 200});
    auto* group = panel->AddComponent<CanvasGroup>();
    Image* img = Box("Img", {0, 0}, {100, 100}, kRed, panel->GetTransform());
    group->Alpha(0.5f);
    const auto colors = DrawnColors();
    ASSERT_EQ(colors.size(), 1u);
    // The group's 0.5 multiplies the image's own alpha of 1. Fading alone doesn't stop rays, as
    // the next check shows; that takes BlocksRaycasts(false).
    EXPECT_FLOAT_EQ(colors[0].a, 0.5f);
    EXPECT_EQ(HitsAt(Screen({0, 0})).size(), 1u);
    group->BlocksRaycasts(false);
    EXPECT_TRUE(HitsAt(Screen({0, 0})).empty());
    (void)img;
}

}  // namespace
}  // namespace ui_test
