// The platform's events as the input state sees them.

#include "engine/input/platform_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace {

using engine::InputState;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

// Builds a mouse move in SDL's own terms, whole pixels counted down from the top edge. `which`
// names the device: 0 stands for an ordinary mouse here, and SDL_TOUCH_MOUSEID marks a move that
// SDL made up from a touch.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the pixels of mouse events, so
// the code under test has to scale them by the screen size as well as turn y over.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A non-zero `repeat` is how SDL marks the extra key-down events of a key that is held.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// Feeds hand-made SDL events to a fresh InputState per test. The screen size is global, so the
// fixture saves it and puts it back.
class PlatformInput : public ::testing::Test {
protected:
    void SetUp() override {
        width_ = engine::Screen::Width();
        height_ = engine::Screen::Height();
        // The expected positions below rest on this size: y becomes 300 minus the SDL y, and
        // finger fractions are multiplied by 400 and 300.
        engine::Screen::Size(400, 300);
        state.TouchSupported(true);
        state.BeginFrame();
    }
    void TearDown() override {
        // The finger numbering is kept across calls: leave no finger behind.
        engine::FeedPlatformEvent(FocusLost(), state);
        engine::Screen::Size(width_, height_);
    }
    void Feed(const SDL_Event& e) { engine::FeedPlatformEvent(e, state); }
    // Gives null when no touch has that id. The tests look a touch up again after each event
    // instead of keeping the pointer, since the list changes as events come in.
    const engine::Touch* TouchOf(int finger) const {
        for (const auto& t : state.Touches()) {
            if (t.fingerId == finger)
                return &t;
        }
        return nullptr;
    }
    InputState state;

private:
    int width_ = 0;
    int height_ = 0;
};

TEST_F(PlatformInput, MouseComesInScreenPixelsFromTheBottomAndTouchMadeMouseIsSkipped) {
    Feed(Motion(10, 30));
    EXPECT_EQ(state.MousePosition(), Vector2(10, 270));
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 100));
    EXPECT_EQ(state.MousePosition(), Vector2(50, 200));
    // SDL numbers the right button 3, while the input state counts from left as 0 and right as 1.
    EXPECT_TRUE(state.MouseButtonDownThisFrame(1));

    // What a touch screen reports as mouse changes nothing: the touch reports itself.
    Feed(Motion(300, 300, SDL_TOUCH_MOUSEID));
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(state.MousePosition(), Vector2(50, 200));
    EXPECT_FALSE(state.MouseButton(0));

    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 60, 100));  // no such button here
    // An unmapped button drops its whole event, position included; otherwise this would read (60,
    // 200).
    EXPECT_EQ(state.MousePosition(), Vector2(50, 200));
}

TEST_F(PlatformInput, FingersGetSmallIdsAndAFreedIdIsReused) {
    Feed(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.25f));
    Feed(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    ASSERT_NE(TouchOf(0), nullptr);
    ASSERT_NE(TouchOf(1), nullptr);
    // x is 0.25 * 400 = 100 and y is (1 - 0.25) * 300 = 225. The ids 0 and 1 follow the order of
    // pressing, not the size of the device's own ids.
    EXPECT_EQ(TouchOf(0)->position, Vector2(100, 225));
    EXPECT_EQ(TouchOf(1)->position, Vector2(200, 150));

    state.BeginFrame();
    Feed(Finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f));
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Moved);
    // Neither a move nor a lift may create a touch for a finger that has no id yet, so the count
    // stays at two.
    Feed(Finger(SDL_FINGERMOTION, 7, 0.1f, 0.1f));  // a finger never pressed
    Feed(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
    EXPECT_EQ(state.Touches().size(), 2u);

    // A lifted finger stays listed as Ended for the rest of the frame. The next BeginFrame drops
    // it, so the new press below can be found under id 0.
    Feed(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.25f));
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
    state.BeginFrame();
    Feed(Finger(SDL_FINGERDOWN, 555, 0.1f, 0.9f));
    ASSERT_NE(TouchOf(0), nullptr);  // the lowest free id again
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
    // Finger 42 kept id 1 while id 0 changed hands, and with no event in this frame its phase
    // falls back from Moved.
    EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Stationary);
}

TEST_F(PlatformInput, KeysMapToTheirCodesAndTheBackKeyIsEscape) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    const Case cases[] = {
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_a, KeyCode::A},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_UP, KeyCode::UpArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sym));
        state.BeginFrame();
        Feed(Key(SDL_KEYDOWN, c.sym));
        EXPECT_TRUE(state.KeyDownThisFrame(c.key));
        // A new frame clears the mark of the first press, so the check after the repeat can fail
        // only because of the repeat itself.
        state.BeginFrame();
        Feed(Key(SDL_KEYDOWN, c.sym, 1));  // auto-repeat is no new press
        EXPECT_FALSE(state.KeyDownThisFrame(c.key));
        // The first two rows share Escape, so the key has to come up before the next row can press
        // it anew.
        Feed(Key(SDL_KEYUP, c.sym));
        EXPECT_TRUE(state.KeyUpThisFrame(c.key));
    }
}

TEST_F(PlatformInput, LosingFocusCancelsFingersAndReleasesButtons) {
    Feed(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
    Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
    // Puts the presses in an earlier frame, so the button-up seen below comes from the loss of
    // focus alone.
    state.BeginFrame();
    Feed(FocusLost());
    ASSERT_NE(TouchOf(0), nullptr);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Canceled);
    EXPECT_FALSE(state.MouseButton(0));
    EXPECT_TRUE(state.MouseButtonUpThisFrame(0));

    // The same device finger after the focus comes back is a new press.
    state.BeginFrame();
    Feed(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
    ASSERT_NE(TouchOf(0), nullptr);
    EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
}

}  // namespace
