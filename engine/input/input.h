#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/input/input_script.h"
#include "engine/input/input_types.h"

namespace engine {

class InputState;

/// The program's read-only view of the player's input for the current frame:
/// touches, mouse, keys, the named axes and buttons. Screen positions are in
/// pixels with the origin at the bottom-left corner and y growing upwards.
///
/// The platform back-end, scripted input and tests change the state through
/// `Input::State()` (see InputState); everything else only reads.
struct Input {
    /// The state every read below answers from.
    static InputState& State();

    static int TouchCount();
    /// Touch `index` (0 .. TouchCount()-1); a default touch for an index out of range.
    static Touch GetTouch(int index);

    static Vector2 MousePosition();
    /// Scroll wheel movement this frame (y: away from the user is positive).
    static Vector2 MouseScrollDelta();
    /// Held, went down this frame, went up this frame (0 left, 1 right, 2 middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    /// "Horizontal" (left/right arrows) and "Vertical" (down/up arrows): -1, 0 or 1.
    /// An unknown axis name reads 0.
    static float GetAxisRaw(std::string_view axis);
    /// No smoothing is applied: the same as GetAxisRaw.
    static float GetAxis(std::string_view axis);
    /// Buttons "Submit" (return, keypad enter), "Cancel" (escape) and the axes'
    /// keys ("Horizontal", "Vertical"). An unknown name is never pressed.
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);

    /// With multi-touch off only the first finger down is tracked until it lifts.
    static bool MultiTouchEnabled();
    static void MultiTouchEnabled(bool enabled);
    static bool TouchSupported();
    static bool MousePresent();
    /// On a touch device the first touch is also reported as mouse button 0.
    static bool SimulateMouseWithTouches();
    static void SimulateMouseWithTouches(bool enabled);
};

/// The mutable input state behind `Input`. Feed it platform events between
/// `BeginFrame()` calls; reads reflect everything fed since the last one.
///
/// A press and a release of the same finger, mouse button or key inside one
/// frame are not lost: the press is reported this frame and the release the
/// next one.
class InputState {
public:
    /// Most fingers tracked at once; further touches are ignored until one lifts.
    static constexpr int kMaxTouches = 10;

    /// Starts a new frame: forgets touches that ended or were cancelled last
    /// frame, turns began/moved touches into stationary ones, clears the
    /// this-frame flags, deltas and scroll, then applies releases held over.
    void BeginFrame();
    /// Back to a fresh state (devices' presence and switches kept).
    void Clear();

    // Platform facts, set by the back-end.
    void TouchSupported(bool supported) { touchSupported_ = supported; }
    bool TouchSupported() const { return touchSupported_; }
    void MousePresent(bool present) { mousePresent_ = present; }
    bool MousePresent() const { return mousePresent_; }
    void MultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SimulateMouseWithTouches(bool enabled) { simulateMouse_ = enabled; }
    bool SimulateMouseWithTouches() const { return simulateMouse_; }

    // Touches. Unknown finger ids, a second press of a held finger and touches
    // beyond the limit are ignored (a repeated press counts as a move).
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);

    // Mouse.
    void MouseMove(Vector2 position);
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    void MouseScroll(Vector2 delta);

    // Keys.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    /// Called with every accepted press, release, cancel, key change and every
    /// move of a finger or of the mouse while a button is held (recording).
    using Observer = std::function<void(const InputAction&)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    const std::vector<Touch>& Touches() const { return touches_; }
    Vector2 MousePosition() const { return mousePosition_; }
    Vector2 MouseScrollDelta() const { return scroll_; }
    bool MouseButton(int button) const;
    bool MouseButtonDownThisFrame(int button) const;
    bool MouseButtonUpThisFrame(int button) const;
    bool Key(KeyCode key) const;
    bool KeyDownThisFrame(KeyCode key) const;
    bool KeyUpThisFrame(KeyCode key) const;

private:
    static constexpr int kMouseButtons = 3;
    struct Finger {
        int fingerId;
        bool releasePending = false;
        bool cancelPending = false;
        Vector2 releasePosition;
    };
    struct KeyRecord {
        KeyCode key;
        bool held = false;
        bool down = false;
        bool up = false;
        bool upPending = false;
    };

    Touch* FindTouch(int fingerId);
    void EndTouch(Touch& touch, TouchPhase phase, Vector2 position);
    bool IsPrimary(const Touch& touch) const;
    KeyRecord& KeyEntry(KeyCode key);
    const KeyRecord* FindKey(KeyCode key) const;

    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;  // parallel to touches_
    int primaryFinger_ = -1;       // finger reported as mouse button 0, -1 when none
    Vector2 mousePosition_;
    Vector2 scroll_;
    bool buttonHeld_[kMouseButtons] = {};
    bool buttonDown_[kMouseButtons] = {};
    bool buttonUp_[kMouseButtons] = {};
    bool buttonUpPending_[kMouseButtons] = {};
    std::vector<KeyRecord> keys_;
    void Notify(int kind, Vector2 point, int finger, KeyCode key = KeyCode::None);

    Observer observer_;
    bool touchSupported_ = false;
    bool mousePresent_ = true;
    bool multiTouch_ = true;
    bool simulateMouse_ = true;
};

}  // namespace engine
