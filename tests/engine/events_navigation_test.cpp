/*
 * Checks the timing of held-key navigation and of double clicks by running the app's own frame
 * loop. A test stores a function in `feed`; the system added to the input stage calls it with a
 * rising frame number, and it presses keys or buttons on the shared input state. The input module
 * turns that into handler calls on the button, where Control keeps the times and click counts that
 * the test then compares.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/time.h"
#include "engine/events/interaction.h"
#include "events_test_support.h"
#include "support/app_fixture.h"

namespace events_test {
namespace {

/// Notes when it hears moves and clicks, in unscaled time.
class Control : public Behaviour,
                public ISelectHandler,
                public IMoveHandler,
                public IPointerClickHandler {
public:
    std::vector<float> moves;
    std::vector<int> clickCounts;
    bool selected = false;
    void OnSelect(BaseEventData&) override { selected = true; }
    void OnMove(AxisEventData& e) override {
        EXPECT_EQ(e.moveDir, MoveDirection::Right);
        moves.push_back(Time::UnscaledTime());
    }
    void OnPointerClick(PointerEventData& e) override { clickCounts.push_back(e.clickCount); }
};

class FrameLoopInput : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        // The base set-up must come first, because `app` is used below to install the interaction
        // systems and the feeding system.
        AppFixture::SetUp();
        Physics2D::Reset();
        Input::State().Clear();
        // Tests start with touch only. A test that wants the mouse has to flip both flags itself.
        Input::State().TouchSupported(true);
        Input::State().MousePresent(false);
        InstallInteraction(*app);
        GameObject* es = GameObject::Create("EventSystem");
        system = es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->GetTransform()->Position({0, 0, -10});
        cam->AddComponent<TestCamera>();
        cam->AddComponent<Physics2DRaycaster>();
        GameObject* button = GameObject::Create("Button");
        button->AddComponent<BoxCollider2D>();
        control = button->AddComponent<Control>();
        // Input of the frame, fed after the input state starts it.
        app->AddSystem(FrameStage::Input, "test input", [this](float) {
            // The counter goes up before the call, so the first fed frame is number 1. It stands
            // still while `feed` is empty.
            if (feed)
                feed(++frame, Input::State());
        });
    }
    void TearDown() override {
        AppFixture::TearDown();
        Physics2D::Reset();
        Input::State().Clear();
        Input::State().TouchSupported(false);
        Input::State().MousePresent(true);
    }

    EventSystem* system = nullptr;
    Control* control = nullptr;
    std::function<void(int, InputState&)> feed;
    int frame = 0;
};

TEST_F(FrameLoopInput, HeldDirectionMovesAtOnceThenAfterTheDelayThenAtTheRepeatRate) {
    system->SetSelectedGameObject(control->GetGameObject());
    ASSERT_TRUE(control->selected);
    feed = [](int f, InputState& in) {
        // The key goes down once and is not released, so it stays held for the whole second.
        if (f == 1)
            in.KeyDown(KeyCode::RightArrow);
    };
    Frames(60);  // one second at 60 frames a second
    // Four moves give one delay gap and at least two repeat gaps to measure, and make the indexing
    // below valid.
    ASSERT_GE(control->moves.size(), 4u);
    const auto& m = control->moves;
    // A move can only fall on a frame, so a gap may be off by one frame, 1/60 s, plus float
    // rounding.
    EXPECT_NEAR(m[1] - m[0], 0.5f, 1.0f / 60 + 1e-4);
    for (std::size_t i = 2; i < m.size(); ++i) {
        EXPECT_NEAR(m[i] - m[i - 1], 0.1f, 1.0f / 60 + 1e-4) << i;
    }
}

TEST_F(FrameLoopInput, SecondClickSoonAfterTheFirstCountsAsADoubleClick) {
    // With the mouse: touch records end with the last finger, and their counts with them.
    Input::State().TouchSupported(false);
    Input::State().MousePresent(true);
    struct Case {
        int gapFrames;  // between the two presses
        int secondCount;
    };
    // 15 frames = 0.25 s, 21 frames = 0.35 s.
    for (const Case c : {Case{15, 2}, Case{21, 1}}) {
        SCOPED_TRACE(c.gapFrames);
        control->clickCounts.clear();
        // Restarting the count lets each case press on frame 1 again.
        frame = 0;
        Vector2 at = TestCamera::ToScreen(0, 0);
        // The function refers to `at` and `c`, so frames may run only inside this pass of the
        // loop.
        feed = [&](int f, InputState& in) {
            in.MouseMove(at);
            // With a gap of 15 the presses fall on frames 1 and 16 and the releases on 3 and 18.
            // The run of 21 frames below covers them all.
            if (f == 1 || f == 1 + c.gapFrames)
                in.MouseButtonDown(0);
            if (f == 3 || f == 3 + c.gapFrames)
                in.MouseButtonUp(0);
        };
        Frames(c.gapFrames + 6);
        EXPECT_EQ(control->clickCounts, (std::vector<int>{1, c.secondCount}));
        Frames(30);  // let the next case start from a quiet screen
    }
}

}  // namespace
}  // namespace events_test
