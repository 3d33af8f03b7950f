// Tweens of a scroll view's normalised position.

#include "tween/scroll_tweens.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui_test_support.h"
#include "tween/transform_tweens.h"

namespace {

using namespace engine;

// Gives each test an app that runs tweens and a horizontal scroll view. The content is 600 units
// wider than the view, so normalised positions 0 to 1 correspond to an anchored x of 0 to -600.
class ScrollTweenTest : public ui_test::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The tween list is static and outlives any one app, so leftovers are dropped first.
        tween::Tweens::KillAll();
        tween::InstallTweens(*app);
        // A 300 x 300 view over a 900 x 300 content pinned to its left edge.
        GameObject* view = Ui("Scroll View", {0, 0}, {300, 300});
        scroll = view->AddComponent<ScrollRect>();
        GameObject* viewport = Ui("Viewport", {}, {}, view->GetTransform());
        // Anchors at opposite corners with a zero size delta make the viewport fill the view.
        viewport->GetRectTransform()->AnchorMin({0, 0});
        viewport->GetRectTransform()->AnchorMax({1, 1});
        viewport->GetRectTransform()->SizeDelta({0, 0});
        viewport->AddComponent<Image>();
        // The anchors set below stretch the height, so 900 x 0 means 900 wide and as tall as the
        // viewport.
        GameObject* content = Ui("Content", {}, {900, 0}, viewport->GetTransform());
        RectTransform* c = content->GetRectTransform();
        c->AnchorMin({0, 0});
        c->AnchorMax({0, 1});
        c->Pivot({0, 0.5f});
        scroll->Content(c);
        scroll->Viewport(viewport->GetRectTransform());
        scroll->Vertical(false);
        Frames(1);
    }
    void TearDown() override {
        tween::Tweens::KillAll();
        UIFixture::TearDown();
    }
    ScrollRect* scroll = nullptr;
};

// Thirty of sixty frames is half of a linear run: 0.5 * 0.5 = 0.25, or 150 units to the left.
// Forty more frames pass the end, where the position must rest.
TEST_F(ScrollTweenTest, HorizontalPositionGlidesToItsTarget) {
    ASSERT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-4f);
    tween::HorizontalNormalizedPositionTo(scroll, 0.5f, 1.0f).Easing(tween::Ease::Linear);
    Frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f, 0.01f);
    // The tolerance of 6 is the 0.01 above times 600 units.
    EXPECT_NEAR(scroll->Content()->AnchoredPosition().x, -0.25f * 600, 6);
    Frames(40, 1.0f / 60.0f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
}

// Vertical positions count from the bottom, so content pinned to its top starts at 1. Halfway to
// 0.5 it reads 0.75, a quarter of the 600 hidden units.
TEST_F(ScrollTweenTest, VerticalPositionGlidesToItsTarget) {
    // A 300 x 300 view over a 300 x 900 content pinned to its top edge.
    GameObject* view = Ui("Tall View", {400, 0}, {300, 300});
    auto* tall = view->AddComponent<ScrollRect>();
    GameObject* viewport = Ui("Viewport", {}, {}, view->GetTransform());
    viewport->GetRectTransform()->AnchorMin({0, 0});
    viewport->GetRectTransform()->AnchorMax({1, 1});
    viewport->GetRectTransform()->SizeDelta({0, 0});
    viewport->AddComponent<Image>();
    GameObject* content = Ui("Content", {}, {0, 900}, viewport->GetTransform());
    RectTransform* c = content->GetRectTransform();
    c->AnchorMin({0, 1});
    c->AnchorMax({1, 1});
    c->Pivot({0.5f, 1});
    tall->Content(c);
    tall->Viewport(viewport->GetRectTransform());
    tall->Horizontal(false);
    Frames(1);
    ASSERT_NEAR(tall->VerticalNormalizedPosition(), 1, 1e-4f);

    tween::VerticalNormalizedPositionTo(tall, 0.5f, 1.0f).Easing(tween::Ease::Linear);
    Frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(tall->VerticalNormalizedPosition(), 0.75f, 0.01f);
    EXPECT_NEAR(c->AnchoredPosition().y, 0.25f * 600, 6);  // content moved up
    Frames(40, 1.0f / 60.0f);
    EXPECT_NEAR(tall->VerticalNormalizedPosition(), 0.5f, 1e-4f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-4f);  // the other view stays
}

// The frames after the destroy would run the tween's accessors on a dead view if the tween were
// not dropped first.
TEST_F(ScrollTweenTest, DestroyedViewStopsItsTween) {
    tween::HorizontalNormalizedPositionTo(scroll, 1.0f, 1.0f);
    Frames(5);
    Destroy(scroll->GetGameObject());
    Frames(60);
    EXPECT_EQ(tween::Tweens::ActiveCount(), 0);
}

}  // namespace
