#pragma once

#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Direct: a finger on the screen; Indirect: a remote pad (skipped by pointer input).
enum class TouchType { Direct, Indirect, Stylus };

/// One finger on the screen during one frame.
struct Touch {
    int fingerId = -1;
    Vector2 position;
    /// Movement since the previous frame, in pixels.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    int tapCount = 1;
};

/// Key codes: ASCII for printable keys and control characters (escape, 27,
/// is the phone's back key), then named keys.
enum class KeyCode : int {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha9 = 57,
    A = 97,
    Z = 122,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
};

}  // namespace engine
