/*
 * Checks the horizontal pager: a scroll view that settles on whole pages, a row of toggles and two
 * arrows that follow it, and the page index kept in the user data. Most tests build the scene with
 * a chosen number of pages and toggles, store a page index, load the scene and initialise the
 * controller. They then drive it by drags or arrows, let frames pass, and compare the target page
 * with the scroll position, the toggles and the arrows. The last page view test needs none of this
 * and works on an object made in code.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "framework/widgets/vl_button_scale.h"
#include "game/core/user_data_manager.h"
#include "game/stages/scroll_view_ctrl.h"
#include "stage_fixture.h"
#include "stage_scenes.h"

namespace stages_test {
namespace {

// Builds the pager as JSON, with ids 10 to 14 tying the view, its content, the toggle row and the
// arrows to each other. Pages and toggles are counted separately so that a test can make them
// disagree.
std::string PagerScene(int pages, int toggles, float lerpTime) {
    std::string pageList, toggleList;
    for (int i = 0; i < pages; ++i) {
        pageList += (i ? "," : "") + std::string(R"({"name": "P)") + std::to_string(i) +
                    R"(", "sizeDelta": [640, 400]})";
    }
    for (int i = 0; i < toggles; ++i) {
        toggleList += (i ? "," : "") + std::string(R"({"name": "T)") + std::to_string(i) +
                      R"(", "components": [{"type": "Image"}, {"type": "Toggle"}]})";
    }
    // The view is 640 wide and the content 640 per page. With five pages the content is 3200 wide
    // and can scroll by 2560, so one page is 640 / 2560 = 0.25 of the range.
    return CanvasScene(R"(
      {"id": 10, "name": "Pager", "sizeDelta": [640, 400],
       "components": [{"type": "Image"}, {"type": "RectMask2D"},
          {"type": "ScrollRect", "content": {"ref": 11}, "horizontal": true, "vertical": false,
           "movementType": "Clamped", "inertia": false},
          {"type": "ScrollViewCtrl", "stageNum": )" +
                       std::to_string(pages) + R"(, "lerpTime": )" + std::to_string(lerpTime) +
                       R"(, "toggleCtrl": {"ref": 12}}],
       "children": [
         {"id": 11, "name": "Content", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
          "sizeDelta": [)" +
                       std::to_string(640 * pages) + R"(, 0],
          "components": [{"type": "HorizontalLayoutGroup", "childControlWidth": false}],
          "children": [)" +
                       pageList + R"(]}]},
      {"id": 12, "name": "Toggles", "components": [{"type": "ToggleCtrl",
          "scrollViewCtrl": {"ref": 10}, "scrCtrl": {"ref": 10},
          "leftBtn": {"ref": 13}, "rightBtn": {"ref": 14}}],
       "children": [)" +
                       toggleList + R"(]},
      {"id": 13, "name": "LeftArrow", "components": [{"type": "Image"}, {"type": "VLButtonScale"}]},
      {"id": 14, "name": "RightArrow", "components": [{"type": "Image"}, {"type": "VLButtonScale"}]})");
}

class ScrollerTest : public StageFixture {
protected:
    // The order matters: the stored index goes in after Start and before the scene loads, so that
    // the controller finds it when it initialises. InitFunc is called here by the test, and the
    // two frames after it let layout and position settle.
    void Open(int pages, int toggleCount, float lerpTime = 1, int stored = 0) {
        AddScene("Pager", PagerScene(pages, toggleCount, lerpTime));
        Start();
        TGUserDataManager::SP().MemoryAchievementIndex(stored);
        ASSERT_TRUE(Load("Pager"));
        ctrl = engine::GameObject::Find("Pager")->GetComponent<ScrollViewCtrl>();
        toggles = engine::GameObject::Find("Toggles")->GetComponent<ToggleCtrl>();
        ctrl->InitFunc();
        Frames(2);
    }
    float Position() const { return ctrl->mScrollRect->HorizontalNormalizedPosition(); }
    /// A drag of the view from where it stands by `delta` of the scroll range.
    void Drag(float delta) {
        // No pointer movement is imitated. The position is set directly between the begin and end
        // calls, and the controller works out the drag from where the view stood at each of them.
        engine::PointerEventData data;
        ctrl->OnBeginDrag(data);
        ctrl->mScrollRect->HorizontalNormalizedPosition(Position() + delta);
        ctrl->OnEndDrag(data);
    }
    // The index of the first toggle that is on, or -1 if none is.
    int OnToggle() const {
        for (std::size_t i = 0; i < toggles->mToggles.size(); ++i) {
            if (toggles->mToggles[i]->IsOn()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool LeftShown() const { return toggles->leftBtn->GetGameObject()->ActiveSelf(); }
    bool RightShown() const { return toggles->rightBtn->GetGameObject()->ActiveSelf(); }

    ScrollViewCtrl* ctrl = nullptr;
    ToggleCtrl* toggles = nullptr;
};

TEST_F(ScrollerTest, FivePagesStandAtQuarterSteps) {
    Open(5, 5);
    ASSERT_EQ(ctrl->mPosArray.size(), 5u);
    const float expected[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(ctrl->mPosArray[i], expected[i], 1e-6f);
    }
    EXPECT_EQ(OnToggle(), 0);
}

TEST_F(ScrollerTest, ADragTurnsOnePageOnceItPassesTheSmallDragShare) {
    struct Case {
        const char* what;
        int from;
        float delta;
        int to;
    };
    // From page 2, at 0.5, a move of 0.03 ends at 0.53, still nearest to page 2, yet it turns the
    // page; 0.015 is too small and springs back. Larger drags go by the nearest page: 0.66 is past
    // the middle at 0.625, so page 3, and 0.25 + 0.45 = 0.70 is nearest to page 3 at 0.75, two
    // pages on.
    const Case cases[] = {
        {"+0.03 from page 2", 2, 0.03f, 3},  {"+0.015 from page 2", 2, 0.015f, 2},
        {"-0.03 from page 2", 2, -0.03f, 1}, {"past the middle from page 2", 2, 0.16f, 3},
        {"far past one page", 1, 0.45f, 3},
    };
    Open(5, 5, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ctrl->mTargetIndex = c.from;
        // Puts the view on the starting page, so that each drag is measured from there and not
        // from where the last case ended.
        ctrl->SetStageIndex();
        Drag(c.delta);
        EXPECT_EQ(ctrl->mTargetIndex, c.to);
        EXPECT_EQ(OnToggle(), c.to);
        // Longer than the settle time of 0.5 seconds given to Open.
        Seconds(1);
        EXPECT_NEAR(Position(), ctrl->mPosArray[c.to], 1e-5f);
    }
}

TEST_F(ScrollerTest, ASmallDragStopsAtTheEnds) {
    Open(5, 5);
    struct Case {
        int index;
        float start, end;
        int result;
    };
    // The view may stretch past its ends while dragged.
    for (const Case c : {Case{4, 1.0f, 1.03f, 4}, Case{0, 0.0f, -0.03f, 0},
                         Case{3, 0.75f, 0.78f, 4}, Case{1, 0.25f, 0.26f, 1}}) {
        SCOPED_TRACE(c.index);
        // Start and end are set by hand and SmollDrag is called directly, so the scroll view,
        // which is clamped, can't alter values such as 1.03 or -0.03. A move of 0.03 turns the
        // page except at the first and last one; 0.01 doesn't.
        ctrl->startDragPos = c.start;
        ctrl->mCurrentPos = c.end;
        EXPECT_EQ(ctrl->SmollDrag(c.index), c.result);
    }
}

TEST_F(ScrollerTest, TheSettleEndsExactlyOnThePageAfterLerpTime) {
    Open(5, 5, 1);
    Drag(0.1f);  // from page 0 to page 1
    ASSERT_TRUE(ctrl->mIsEndDrag);
    // Three steps make 0.75 of the one second, so the view must be under way, between the 0.1
    // where it was let go and the page at 0.25.
    Frames(3, 0.25f);
    EXPECT_TRUE(ctrl->mIsEndDrag);
    EXPECT_GT(Position(), 0.1f);
    EXPECT_LT(Position(), 0.25f);
    Frames(1, 0.25f);  // a total of one second
    EXPECT_FALSE(ctrl->mIsEndDrag);
    // An exact comparison on purpose: the settle has to finish on the page position itself, not on
    // a value close to it.
    EXPECT_EQ(Position(), 0.25f);
}

TEST_F(ScrollerTest, ALerpTimeOfZeroOrLessJumps) {
    Open(5, 5, 0);
    Drag(0.1f);
    // A single frame is enough, where a positive time would still be moving the view.
    Frames(1);
    EXPECT_FALSE(ctrl->mIsEndDrag);
    EXPECT_EQ(Position(), 0.25f);
}

TEST_F(ScrollerTest, ArrowsStoreThePageADragDoesNot) {
    Open(5, 5, 0.2f, 3);
    EXPECT_EQ(ctrl->mTargetIndex, 3);
    EXPECT_TRUE(RightShown());
    // Page 3 of 0 to 4 has a neighbour on the right; the click leads to page 4, the last, so the
    // right arrow goes away and the new index is stored.
    toggles->rightBtn->onClick.Invoke();
    EXPECT_EQ(ctrl->mTargetIndex, 4);
    EXPECT_FALSE(RightShown());
    EXPECT_TRUE(LeftShown());
    EXPECT_EQ(TGUserDataManager::SP().GetAchievementIndex(), 4);

    // Lets the settle of 0.2 seconds finish, so the drag starts from page 4 at 1.0.
    Seconds(0.5f);
    Drag(-0.03f);
    EXPECT_EQ(ctrl->mTargetIndex, 3);
    EXPECT_EQ(TGUserDataManager::SP().GetAchievementIndex(), 4) << "a drag stores nothing";
    EXPECT_FALSE(RightShown()) << "a drag leaves the arrows";
}

TEST_F(ScrollerTest, ArrowsAreIgnoredWhileDraggingAndAtTheEnds) {
    Open(3, 3);
    ctrl->LastStage();
    EXPECT_EQ(ctrl->mTargetIndex, 0);
    engine::PointerEventData data;
    ctrl->OnBeginDrag(data);
    ctrl->NextStage();
    EXPECT_EQ(ctrl->mTargetIndex, 0);
    // The view wasn't moved during this drag, so ending it keeps page 0 and only makes the arrows
    // work again.
    ctrl->OnEndDrag(data);
    ctrl->NextStage();
    ctrl->NextStage();
    // The third step has nowhere to go: pages 0 to 2 are used up after two.
    ctrl->NextStage();
    EXPECT_EQ(ctrl->mTargetIndex, 2);
}

TEST_F(ScrollerTest, AStoredPageOutsideThePagesIsClamped) {
    // Created before Open, because the line about the stored page is logged while the pager
    // initialises.
    engine::LogCapture log;
    Open(5, 5, 1, 7);
    EXPECT_EQ(ctrl->mTargetIndex, 4);
    EXPECT_EQ(Position(), 1.0f);
    EXPECT_TRUE(log.Contains("stored page 7 is outside 0..4"));
    EXPECT_FALSE(RightShown());
    EXPECT_TRUE(LeftShown());
}

TEST_F(ScrollerTest, OnePageHasTheOnePositionZero) {
    // A single page leaves nothing to scroll, so position, target and the stored index of 3 all
    // come down to 0, and both arrows are hidden.
    Open(1, 1, 1, 3);
    ASSERT_EQ(ctrl->mPosArray.size(), 1u);
    EXPECT_EQ(ctrl->mPosArray[0], 0.0f);
    EXPECT_EQ(ctrl->mTargetIndex, 0);
    EXPECT_FALSE(LeftShown());
    EXPECT_FALSE(RightShown());
    Drag(0.5f);
    Seconds(1.1f);
    EXPECT_EQ(ctrl->mTargetIndex, 0);
}

TEST_F(ScrollerTest, FewerTogglesThanPagesLogsAndKeepsThem) {
    Open(5, 3, 0.1f, 2);
    // Page 3 would need a fourth toggle and there are only three. The capture starts after Open,
    // so the line found must come from this step.
    engine::LogCapture log;
    ctrl->NextStage();
    EXPECT_TRUE(log.Contains("toggle 序列错误:index = 3  allCount= 3"));
    EXPECT_EQ(OnToggle(), 2) << "the toggles stay as they were";
}

TEST_F(ScrollerTest, PageViewForwardsDragsToItsListeners) {
    Start();
    engine::GameObject* go = engine::GameObject::Create("Page", nullptr, true);
    auto* page = go->AddComponent<PageView>();
    struct Listener : engine::Behaviour {
        void On(engine::GameObject* g, engine::PointerEventData&) { seen = g; }
        engine::GameObject* seen = nullptr;
    };
    auto* listener = go->AddComponent<Listener>();
    engine::PointerEventData data;
    page->OnBeginDrag(data);  // nobody listens yet
    // Bound only after the begin call above, so the object seen at the end can come only from
    // OnEndDrag. The listener receives the object that holds the page view.
    page->OnBegin.Add(PageView::VoidDelegate1::Bind(listener, &Listener::On));
    page->OnEnd.Add(PageView::VoidDelegate1::Bind(listener, &Listener::On));
    page->OnEndDrag(data);
    EXPECT_EQ(listener->seen, go);
}

}  // namespace
}  // namespace stages_test

namespace stages_test {
namespace {

TEST_F(ScrollerTest, NoPagesCountAsOneWithALogLine) {
    // Capturing starts before Open, as the page count is corrected during initialisation. The
    // pager then behaves like one with a single page, so NextStage stays on page 0.
    engine::LogCapture log;
    Open(0, 0);
    EXPECT_TRUE(log.Contains("stageNum 0 is below 1; one page is used"));
    ASSERT_EQ(ctrl->mPosArray.size(), 1u);
    ctrl->NextStage();
    EXPECT_EQ(ctrl->mTargetIndex, 0);
}

}  // namespace
}  // namespace stages_test
