/*
 * Feeds touch and key events into an InputState by hand and checks what it then reports as
 * touches, mouse buttons, keys and axes. Each BeginFrame call closes one frame: fresh presses
 * become held ones, move deltas return to zero, and finished touches leave the list. The fixture
 * turns touch on and begins a frame, so a test can send events at once. The facade test uses the
 * state shared behind engine::Input instead, and therefore clears it before and after.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace {

using engine::InputState;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.TouchSupported(true);
        state.BeginFrame();
    }
    TouchPhase PhaseOf(int finger) const {
        for (const auto& t : state.Touches()) {
            if (t.fingerId == finger)
                return t.phase;
        }
        // Canceled is just a value to return; the recorded failure makes the test fail even when
        // Canceled is the phase it expects.
        ADD_FAILURE() << "finger " << finger << " not listed";
        return TouchPhase::Canceled;
    }
    InputState state;
};

TEST_F(InputStateTest, TouchGoesThroughItsPhasesAndStaysListedInItsLastFrame) {
    state.TouchDown(3, {10, 10});
    EXPECT_EQ(PhaseOf(3), TouchPhase::Began);

    state.BeginFrame();
    EXPECT_EQ(PhaseOf(3), TouchPhase::Stationary);
    state.TouchMove(3, {14, 13});
    EXPECT_EQ(PhaseOf(3), TouchPhase::Moved);
    // The delta is the new position minus the last one: (14, 13) - (10, 10) = (4, 3).
    EXPECT_EQ(state.Touches()[0].deltaPosition, Vector2(4, 3));

    state.BeginFrame();
    EXPECT_EQ(state.Touches()[0].deltaPosition, Vector2(0, 0));
    // The touch must still be listed after its release, so that game code polling in this frame
    // can see it end.
    state.TouchUp(3, {14, 13});
    ASSERT_EQ(state.Touches().size(), 1u);
    EXPECT_EQ(PhaseOf(3), TouchPhase::Ended);

    state.BeginFrame();
    EXPECT_TRUE(state.Touches().empty());
}

TEST_F(InputStateTest, CancelledTouchIsListedAsCancelledForOneFrame) {
    state.TouchDown(1, {5, 5});
    state.BeginFrame();
    state.TouchCancel(1);
    EXPECT_EQ(PhaseOf(1), TouchPhase::Canceled);
    state.BeginFrame();
    EXPECT_TRUE(state.Touches().empty());
}

TEST_F(InputStateTest, PressAndReleaseInOneFrameAreBothSeen) {
    state.TouchDown(0, {1, 1});
    // The release comes before any frame has shown the press. Began is kept for this frame and
    // Ended, with the release position (2, 1), waits for the next BeginFrame, so a quick tap is
    // not lost.
    state.TouchUp(0, {2, 1});
    EXPECT_EQ(PhaseOf(0), TouchPhase::Began);
    EXPECT_TRUE(state.MouseButtonDownThisFrame(0));
    state.BeginFrame();
    EXPECT_EQ(PhaseOf(0), TouchPhase::Ended);
    EXPECT_EQ(state.Touches()[0].position, Vector2(2, 1));
    EXPECT_TRUE(state.MouseButtonUpThisFrame(0));
    EXPECT_FALSE(state.MouseButton(0));

    // Keys follow the same rule: the release is held back one frame when it shares a frame with
    // the press.
    state.KeyDown(KeyCode::Escape);
    state.KeyUp(KeyCode::Escape);
    EXPECT_TRUE(state.KeyDownThisFrame(KeyCode::Escape));
    state.BeginFrame();
    EXPECT_TRUE(state.KeyUpThisFrame(KeyCode::Escape));
    EXPECT_FALSE(state.Key(KeyCode::Escape));
}

TEST_F(InputStateTest, FirstTouchIsAlsoMouseButtonZero) {
    state.TouchDown(7, {30, 40});
    EXPECT_TRUE(state.MouseButtonDownThisFrame(0));
    EXPECT_EQ(state.MousePosition(), Vector2(30, 40));
    state.TouchDown(8, {90, 90});  // a second finger does not move the mouse
    EXPECT_EQ(state.MousePosition(), Vector2(30, 40));

    state.BeginFrame();
    state.TouchMove(7, {35, 40});
    EXPECT_TRUE(state.MouseButton(0));
    EXPECT_FALSE(state.MouseButtonDownThisFrame(0));
    EXPECT_EQ(state.MousePosition(), Vector2(35, 40));

    state.BeginFrame();
    state.TouchUp(7, {36, 41});
    EXPECT_TRUE(state.MouseButtonUpThisFrame(0));
    EXPECT_EQ(state.MousePosition(), Vector2(36, 41));
}

TEST_F(InputStateTest, BadTouchInputIsIgnored) {
    // Finger 42 was not pressed, so none of these calls may create a touch or release mouse button
    // 0.
    state.TouchMove(42, {1, 1});
    state.TouchUp(42, {1, 1});
    state.TouchCancel(42);
    EXPECT_TRUE(state.Touches().empty());
    EXPECT_FALSE(state.MouseButtonUpThisFrame(0));

    // Five fingers more than the list can hold; the extra ones are dropped and the size stays at
    // kMaxTouches.
    for (int f = 0; f < InputState::kMaxTouches + 5; ++f)
        state.TouchDown(f, {0, 0});
    EXPECT_EQ(state.Touches().size(), static_cast<std::size_t>(InputState::kMaxTouches));

    state.BeginFrame();
    state.TouchDown(0, {9, 9});  // pressed again while held: a move
    EXPECT_EQ(PhaseOf(0), TouchPhase::Moved);
    EXPECT_EQ(state.Touches().size(), static_cast<std::size_t>(InputState::kMaxTouches));
}

TEST_F(InputStateTest, MultiTouchOffTracksOnlyTheFirstFinger) {
    state.MultiTouchEnabled(false);
    state.TouchDown(1, {0, 0});
    state.TouchDown(2, {50, 50});
    // Finger 2 was not accepted, so its release must leave finger 1 listed.
    state.TouchUp(2, {50, 50});
    ASSERT_EQ(state.Touches().size(), 1u);
    EXPECT_EQ(state.Touches()[0].fingerId, 1);
}

TEST(InputFacade, AxesAndButtonsComeFromTheirKeys) {
    auto& state = engine::Input::State();
    state.Clear();
    state.BeginFrame();
    state.KeyDown(KeyCode::LeftArrow);
    state.KeyDown(KeyCode::UpArrow);
    state.KeyDown(KeyCode::Return);
    // The left arrow gives -1 and the up arrow +1; an unknown axis name reads as 0 rather than
    // failing.
    EXPECT_EQ(engine::Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_EQ(engine::Input::GetAxisRaw("Vertical"), 1);
    EXPECT_EQ(engine::Input::GetAxisRaw("Nope"), 0);
    // An axis name also works as a button name: either of its keys going down counts, here the
    // left arrow.
    EXPECT_TRUE(engine::Input::GetButtonDown("Horizontal"));
    EXPECT_TRUE(engine::Input::GetButtonDown("Submit"));
    EXPECT_FALSE(engine::Input::GetButtonDown("Cancel"));

    state.BeginFrame();
    state.KeyDown(KeyCode::RightArrow);
    EXPECT_EQ(engine::Input::GetAxisRaw("Horizontal"), 0);  // both held cancel out
    EXPECT_TRUE(engine::Input::GetButton("Submit"));
    EXPECT_FALSE(engine::Input::GetButtonDown("Submit"));
    state.KeyDown(KeyCode::Escape);
    EXPECT_TRUE(engine::Input::GetButtonDown("Cancel"));
    state.Clear();
}

}  // namespace
