/*
 * Plays simulated drags and taps against a page view, or calls it directly, and checks where it
 * settles and which events fired. Make builds the view and its pages but leaves Init to the test,
 * so that the start page and the indicator are in place when Init runs. Gestures travel through
 * the input module to the view or the dots. Two counters in the fixture collect the view's events.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/events/standalone_input_module.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui_test_support.h"
#include "framework/input/vl_input_module.h"
#include "framework/widgets/vl_page_indicator.h"
#include "framework/widgets/vl_page_view.h"

namespace {

using namespace engine;
using Vela::VLPageIndicator;
using Vela::VLPageView;

/// A 400 x 300 horizontal page view in the middle of the canvas with `pages`
/// pages side by side, driven by the framework's input module.
class PageView : public ui_test::UIFixture {
protected:
    // One page is exactly as wide as the view, so page n rests with the content at x = -400 * n.
    static constexpr float kPage = 400;

    void SetUp() override {
        UIFixture::SetUp();
        GameObject* es = GameObject::Find("EventSystem");
        es->RemoveComponent<StandaloneInputModule>();
        es->AddComponent<Vela::VLInputModule>();
        dot = std::make_unique<Sprite>(nullptr, PixelRect{0, 0, 20, 20});
        selected = std::make_unique<Sprite>(nullptr, PixelRect{0, 0, 20, 20});
    }

    VLPageView* Make(int pages) {
        GameObject* viewObject = Ui("View", {0, 0}, {kPage, 300});
        viewObject->AddComponent<Image>();
        view = viewObject->AddComponent<VLPageView>();
        view->autoInit = false;
        view->Vertical(false);
        // With no edge limits and no inertia, the content's resting place comes from the page
        // view's own glide or jump, which is what the tests measure.
        view->SetMovementType(ScrollRect::MovementType::Unrestricted);
        view->Inertia(false);
        GameObject* content =
            Ui("Content", {0, 0}, {kPage * pages, 300}, viewObject->GetTransform());
        view->Content(content->GetRectTransform());
        for (int i = 0; i < pages; ++i)
            Ui("Page", {kPage * i, 0}, {kPage, 300}, content->GetTransform());
        view->onPageChange.AddListener([this] { ++pageChanges; });
        view->onScrollOver.AddListener([this] { ++scrollOvers; });
        return view;
    }
    float ContentX() const { return view->Content()->AnchoredPosition().x; }
    Vector2 Centre() const { return Screen({0, 0}); }

    VLPageView* view = nullptr;
    int pageChanges = 0;
    int scrollOvers = 0;
    std::unique_ptr<Sprite> dot, selected;
};

// A drag turns the page when it is quick or passes half the view, and never beyond
// the first page; the glide to the page ends with one scroll-over either way.
TEST_F(PageView, ADragTurnsThePageOnlyWhenQuickOrPastHalfTheView) {
    struct Case {
        const char* what;
        float dx;   // drag distance, screen pixels
        int steps;  // moves, one a frame: few for a flick, many for a slow drag
        int page;
        int pageChanges;
        int scrollOvers;
    };
    // Half the view is 200 pixels. The slow drags cover 160 and 240 pixels in 40 moves, 4 and 6
    // pixels a frame, so distance decides. The flicks cover only 60 pixels but at 10 a frame, so
    // speed decides.
    const Case cases[] = {
        {"quick flick left", -60, 6, 1, 1, 1},
        {"flick right on the first page", 60, 6, 0, 0, 1},
        {"slow drag under half the view", -0.4f * kPage, 40, 0, 0, 1},
        {"slow drag over half the view", -0.6f * kPage, 40, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The runner sets the fixture up once per test, so each case rebuilds the scene by hand.
        // SetUp leaves the counters alone, hence the reset after it.
        TearDown();
        SetUp();
        pageChanges = scrollOvers = 0;
        Make(3)->Init(0);
        Play(Drag(Centre(), Centre() + Vector2{c.dx, 0}, c.steps), 60);
        EXPECT_EQ(view->currentPage(), c.page);
        EXPECT_EQ(pageChanges, c.pageChanges);
        EXPECT_EQ(scrollOvers, c.scrollOvers);
        EXPECT_FLOAT_EQ(ContentX(), -kPage * static_cast<float>(c.page));
        EXPECT_FALSE(view->IsGliding());
    }
}

TEST_F(PageView, GotoPageJumpsOrDoesNothingForTheCurrentPage) {
    Make(3)->Init(0);
    view->GotoPage(0, true);
    EXPECT_EQ(pageChanges, 0);
    // The second argument chooses between a glide and a jump. The jump reports the page change but
    // no scroll-over, even after five frames.
    view->GotoPage(2, false);
    Frames(5);
    EXPECT_EQ(pageChanges, 1);
    EXPECT_EQ(scrollOvers, 0);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);
    EXPECT_FALSE(view->HasNextPage());
    EXPECT_TRUE(view->HasPrevPage());
}

TEST_F(PageView, InitClampsThePageAndCopesWithNoPages) {
    Make(3)->Init(7);
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);

    // The content has no children here: the total reads -1, the current page stays 0, neither
    // direction has a page and no dot is made.
    GameObject* empty = Ui("Empty", {0, 0}, {100, 100});
    empty->AddComponent<Image>();
    auto* none = empty->AddComponent<VLPageView>();
    none->autoInit = false;
    none->Content(
        Ui("EmptyContent", {0, 0}, {100, 100}, empty->GetTransform())->GetRectTransform());
    GameObject* indicatorObject = Ui("Dots", {0, -200}, {200, 20});
    auto* indicator = indicatorObject->AddComponent<VLPageIndicator>();
    indicator->defaultState = dot.get();
    indicator->selectedState = selected.get();
    none->pageIndicator = indicator;
    none->Init(3);
    EXPECT_EQ(none->totalPage(), -1);
    EXPECT_EQ(none->currentPage(), 0);
    EXPECT_FALSE(none->HasNextPage());
    EXPECT_FALSE(none->HasPrevPage());
    EXPECT_EQ(indicatorObject->GetTransform()->ChildCount(), 0);
    // No expectation follows: turning a page and running frames merely has to get through without
    // pages.
    none->NextPage();
    Frames(3);
}

TEST_F(PageView, DragIsIgnoredWhileTwoFingersAreDown) {
    Make(3)->Init(0);
    Input::State().TouchSupported(true);
    Input::State().TouchDown(0, Centre());
    Input::State().TouchDown(1, Centre() + Vector2{50, 0});
    // The handler is called directly, so the refusal comes from the view looking at the touch
    // state and not from the input module.
    PointerEventData e;
    e.position = Centre();
    view->OnBeginDrag(e);
    EXPECT_FALSE(view->IsDragging());
}

TEST_F(PageView, IndicatorLaysDotsInACentredRowAndTapsTurnPages) {
    Make(4);
    GameObject* indicatorObject = Ui("Dots", {0, -300}, {200, 40});
    auto* indicator = indicatorObject->AddComponent<VLPageIndicator>();
    indicator->defaultState = dot.get();
    indicator->selectedState = selected.get();
    indicator->space = 10;
    view->pageIndicator = indicator;
    view->Init(0);

    Transform* row = indicatorObject->GetTransform();
    ASSERT_EQ(row->ChildCount(), 4);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        auto* rt = static_cast<RectTransform*>(row->GetChild(i));
        xs.push_back(rt->AnchoredPosition().x);
        EXPECT_FLOAT_EQ(rt->SizeDelta().x, 20);
        EXPECT_EQ(rt->GetGameObject()->Name(), "PageItem");
    }
    // Dots of 20 with gaps of 10 fill 4 * 20 + 3 * 10 = 110, so the row starts at -55 and the
    // first centre is -55 + 10 = -45; each next one is 30 further.
    EXPECT_EQ(xs, (std::vector<float>{-45, -15, 15, 45}));
    auto dotSprite = [&](int i) {
        return row->GetChild(i)->GetGameObject()->GetComponent<Image>()->GetSprite().Get();
    };
    EXPECT_EQ(dotSprite(0), selected.get());

    // x = 15 is the centre of the third dot, index 2, and -300 is the height of the row.
    Play(Tap(Screen({15, -300})), 40);
    EXPECT_EQ(view->currentPage(), 2);
    EXPECT_EQ(dotSprite(2), selected.get());
    EXPECT_EQ(dotSprite(0), dot.get());
    EXPECT_FLOAT_EQ(ContentX(), -2 * kPage);
}

}  // namespace
