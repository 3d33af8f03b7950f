/*
 * Sets the screen size, the safe area and the adaptation values by hand, runs a frame and checks
 * what the safe-area and canvas components made of them. The components get the adaptation from a
 * shared source, which the fixture points at its own field, so a test only has to change that
 * field before the next frame. Screen and source outlive a test, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "framework/widgets/vl_screen_fit.h"
#include "support/app_fixture.h"

namespace {

using namespace engine;
using Vela::VLLayoutSafeArea;
using Vela::VLScreenFitValues;

class ScreenFit : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The lambda holds the fixture's pointer and copies the field at each call, so later
        // changes to it are seen.
        VLScreenFitValues::Source([this] { return adaptation; });
    }
    void TearDown() override {
        // Must go before the fixture does, or the source would keep a dangling pointer.
        VLScreenFitValues::Source({});
        AppFixture::TearDown();
        Screen::ClearSafeArea();
        Screen::Size(640, 1136);
    }

    /// A panel stretched over its parent, with the safe-area component started.
    RectTransform* Panel() {
        GameObject* go = GameObject::Create("Panel", nullptr, true);
        RectTransform* rt = go->GetRectTransform();
        // Stretched anchors with a zero size delta start with all offsets at 0, so any other value
        // later comes from the component.
        rt->AnchorMin({0, 0});
        rt->AnchorMax({1, 1});
        rt->SizeDelta({0, 0});
        safe = go->AddComponent<VLLayoutSafeArea>();
        Frames();
        return rt;
    }

    VLScreenFitValues adaptation;
    VLLayoutSafeArea* safe = nullptr;
};

TEST_F(ScreenFit, SafeAreaInsetsThePanelByTheUnsafeMargins) {
    Screen::Size(1080, 2340);
    Screen::SafeArea({0, 0, 1080, 2250});
    RectTransform* rt = Panel();
    EXPECT_FLOAT_EQ(rt->OffsetMin().x, 0);
    EXPECT_FLOAT_EQ(rt->OffsetMin().y, 0);
    EXPECT_FLOAT_EQ(rt->OffsetMax().x, 0);
    // The safe area ends at 2250 of 2340, which leaves 90 at the top. The upper offsets are
    // negative when they point inwards.
    EXPECT_FLOAT_EQ(rt->OffsetMax().y, -90);
}

TEST_F(ScreenFit, SafeAreaIsScaledIntoCanvasUnitsAndFollowsRotation) {
    adaptation.UIScale = 0.5f;
    Screen::Size(1080, 2340);
    Screen::SafeArea({20, 40, 1040, 2200});
    RectTransform* rt = Panel();
    // Margins in pixels are 20 left, 40 below, 1080 - (20 + 1040) = 20 right and 2340 - (40 +
    // 2200) = 100 above; the scale of 0.5 halves each.
    EXPECT_FLOAT_EQ(rt->OffsetMin().x, 10);
    EXPECT_FLOAT_EQ(rt->OffsetMin().y, 20);
    EXPECT_FLOAT_EQ(rt->OffsetMax().x, -10);
    EXPECT_FLOAT_EQ(rt->OffsetMax().y, -50);

    Screen::Size(2340, 1080);
    Screen::SafeArea({100, 0, 2140, 1080});
    Frames();
    EXPECT_EQ(safe->lastwidth, 2340);
    // After the turn 100 pixels are unsafe on the left and 2340 - (100 + 2140) = 100 on the right,
    // and nothing above, so the old top inset must go.
    EXPECT_FLOAT_EQ(rt->OffsetMin().x, 50);
    EXPECT_FLOAT_EQ(rt->OffsetMax().x, -50);
    EXPECT_FLOAT_EQ(rt->OffsetMax().y, 0);
}

TEST_F(ScreenFit, SafeAreaThatIsNotANumberKeepsThePreviousOffsets) {
    Screen::Size(1080, 2340);
    Screen::SafeArea({0, 0, 1080, 2250});
    RectTransform* rt = Panel();
    // A NaN would spread through the offset arithmetic into the panel's layout.
    Screen::SafeArea({0, std::numeric_limits<float>::quiet_NaN(), 1080, 2250});
    Frames();
    EXPECT_FLOAT_EQ(rt->OffsetMax().y, -90);
    EXPECT_FALSE(std::isnan(rt->OffsetMin().y));
}

TEST_F(ScreenFit, CanvasMatchTakesTheDirectorsAdaptation) {
    adaptation.ReferenceResolution = {750, 1334};
    adaptation.MatchWidthOrHeight = 0;
    GameObject* go = GameObject::Create("Canvas", nullptr, true);
    auto* scaler = go->AddComponent<CanvasScaler>();
    // Starts at the opposite value, so the 0 checked below can only come from the adaptation.
    scaler->MatchWidthOrHeight(1);
    go->AddComponent<Vela::VLCanvasMatch>();
    Frames();
    EXPECT_EQ(scaler->UiScaleMode(), ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->GetScreenMatchMode(), ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_FLOAT_EQ(scaler->ReferenceResolution().x, 750);
    EXPECT_FLOAT_EQ(scaler->ReferenceResolution().y, 1334);
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0);
}

}  // namespace
