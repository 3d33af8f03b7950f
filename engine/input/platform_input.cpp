/*
 * Translates SDL events into calls on an InputState and hooks that translation up to the
 * back-ends' event stream. Each event passes through one switch, whose helpers turn SDL's
 * positions, buttons, key codes and finger ids into the engine's. Between events only the finger
 * table and the connected flag are kept here: a finger going down claims a table entry, its motion
 * looks the entry up, and its lift frees it. ConnectPlatformInput has to run before platform
 * events reach Input::State().
 */
#include "engine/input/platform_input.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/app/backend/backend.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

/// SDL's finger ids are large and arbitrary; the game sees small ones, the
/// lowest free id for each new finger, as phones number them.
std::vector<SDL_FingerID>& Fingers() {
    // The index is the finger id the game sees, the value is the SDL id holding it, and -1 marks a
    // free entry. The table is shared by every InputState fed from here.
    static std::vector<SDL_FingerID> fingers;
    return fingers;
}

// A known id keeps its index. With `create`, a new one takes the first free entry: ids 70 and 71
// get 0 and 1, and once 70 lifts the table is {-1, 71}, so the next finger gets 0. Without
// `create` an unknown id answers -1.
int FingerIndex(SDL_FingerID id, bool create) {
    auto& fingers = Fingers();
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        if (fingers[i] == id)
            return static_cast<int>(i);
    }
    if (!create)
        return -1;
    for (std::size_t i = 0; i < fingers.size(); ++i) {
        if (fingers[i] == -1) {
            fingers[i] = id;
            return static_cast<int>(i);
        }
    }
    fingers.push_back(id);
    return static_cast<int>(fingers.size() - 1);
}

// Frees the entry in place. Erasing it would shift the later fingers down and change their ids in
// the middle of a touch.
void ReleaseFinger(int index) {
    auto& fingers = Fingers();
    if (index >= 0 && index < static_cast<int>(fingers.size()))
        fingers[index] = -1;
}

/// Window points to screen pixels (a high-density display has more pixels than points).
Vector2 FromWindow(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window is gone or reports no size, which also avoids dividing by
    // zero.
    float sx = 1, sy = 1;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            sx = static_cast<float>(Screen::Width()) / static_cast<float>(w);
            sy = static_cast<float>(Screen::Height()) / static_cast<float>(h);
        }
    }
    // SDL counts y down from the top, the engine up from the bottom. With a 400x300 window on an
    // 800x600 screen, the point (100, 50) becomes (200, 500).
    return {static_cast<float>(x) * sx,
            static_cast<float>(Screen::Height()) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window with y downwards, so no window lookup is
// needed: (0.25, 0.25) on an 800x600 screen becomes (200, 450).
Vector2 FromTouch(float x, float y) {
    return {x * static_cast<float>(Screen::Width()),
            (1.0f - y) * static_cast<float>(Screen::Height())};
}

// SDL numbers the middle button before the right one, the engine the other way round, so a plain
// subtraction would swap them. Other buttons answer -1 and the caller drops them.
int Button(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

KeyCode Key(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        default:
            break;
    }
    // Printable keys and control characters are ASCII in both.
    if (sym > 0 && sym < 128)
        return static_cast<KeyCode>(sym);
    // The caller drops None, so keys outside the table and the ASCII range never reach the state.
    return KeyCode::None;
}

}  // namespace

void FeedPlatformEvent(const SDL_Event& e, InputState& state) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            state.MouseMove(FromWindow(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            int button = Button(e.button.button);
            if (button < 0)
                break;
            // Move first, so that the button change happens at the event's own position even when
            // no motion event came before it.
            state.MouseMove(FromWindow(e.button.windowID, e.button.x, e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                state.MouseButtonDown(button);
            else
                state.MouseButtonUp(button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            // A flipped wheel reports its amounts negated; multiplying by -1 undoes that, so a
            // flipped y of -1 arrives as 1.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            state.MouseScroll(
                {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
            break;
        }
        case SDL_FINGERDOWN:
            state.TouchDown(FingerIndex(e.tfinger.fingerId, true),
                            FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            // Motion never claims an entry: a finger forgotten on focus loss must not move again
            // without a new TouchDown.
            int finger = FingerIndex(e.tfinger.fingerId, false);
            if (finger >= 0)
                state.TouchMove(finger, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            int finger = FingerIndex(e.tfinger.fingerId, false);
            if (finger < 0)
                break;
            state.TouchUp(finger, FromTouch(e.tfinger.x, e.tfinger.y));
            // Free the id only after the state has seen the lift, which still needs it.
            ReleaseFinger(finger);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends further key-down events; only the first one counts as a press.
            if (e.key.repeat)
                break;
            KeyCode key = Key(e.key.keysym.sym);
            if (key == KeyCode::None)
                break;
            if (e.type == SDL_KEYDOWN)
                state.KeyDown(key);
            else
                state.KeyUp(key);
            break;
        }
        case SDL_WINDOWEVENT:
            // Fingers and buttons held when the window loses focus never come back up.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Loop over a copy, since cancelling may change the state's own touch list.
                for (const Touch& t : std::vector<Touch>(state.Touches()))
                    state.TouchCancel(t.fingerId);
                for (int b = 0; b < 3; ++b)
                    state.MouseButtonUp(b);
                // Numbering starts again from 0, and late motion or lift events of the old fingers
                // find no entry and are ignored.
                Fingers().clear();
            }
            break;
        default:
            break;
    }
}

void ConnectPlatformInput() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    Input::State().TouchSupported(true);
    Input::State().MousePresent(false);
#else
    // A desktop with a touch screen still plays with the mouse: pointer input
    // reads touches only on a touch device, and would ignore the mouse here.
    Input::State().TouchSupported(false);
    Input::State().MousePresent(true);
#endif
    // The device flags above are set on each call, but the handler is connected once: a second
    // connection would feed every event twice.
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    Backend::PlatformEvents().Connect(
        [](const SDL_Event& e) { FeedPlatformEvent(e, Input::State()); });
}

}  // namespace engine
