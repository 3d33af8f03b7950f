/*
 * Holds one frame's worth of touches, mouse buttons, keys and scroll in a single shared state, and
 * answers reads from it. The feeding methods change that state and set this-frame flags, which
 * BeginFrame clears, so BeginFrame has to run once per frame before new events are fed. A release
 * arriving in the frame of its press is kept as pending and applied by the next BeginFrame, so
 * code that polls once a frame sees both. The first finger down can also drive the mouse position
 * and button 0. Notify tells the observer about input when it is fed, not when a held-over release
 * is applied.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {
namespace {

// Built on first use, so code that runs during static initialisation can already read input. The
// language makes the construction thread-safe, but later reads and writes take no lock.
InputState& GlobalState() {
    static InputState state;
    return state;
}

// Guards the button arrays against out-of-range indices. The bound must equal
// InputState::kMouseButtons, which sizes those arrays.
bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

struct AxisKeys {
    std::string_view name;
    KeyCode negative;
    KeyCode positive;
};
// Names are matched exactly, including case. An axis that should also answer as a button needs its
// own row in kButtons.
constexpr AxisKeys kAxes[] = {
    {"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow},
    {"Vertical", KeyCode::DownArrow, KeyCode::UpArrow},
};

struct ButtonKeys {
    std::string_view name;
    KeyCode keys[2];
};
// KeyCode::None fills the unused slot of a button with one key; AnyButtonKey skips it.
constexpr ButtonKeys kButtons[] = {
    {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}},
    {"Cancel", {KeyCode::Escape, KeyCode::None}},
    {"Horizontal", {KeyCode::LeftArrow, KeyCode::RightArrow}},
    {"Vertical", {KeyCode::DownArrow, KeyCode::UpArrow}},
};

// True as soon as one key bound to the name satisfies pred, so either key of "Submit" is enough.
// The three GetButton reads differ just in the predicate they pass.
template <class Pred>
bool AnyButtonKey(std::string_view name, Pred pred) {
    for (const auto& b : kButtons) {
        if (b.name != name)
            continue;
        for (KeyCode k : b.keys) {
            if (k != KeyCode::None && pred(k))
                return true;
        }
    }
    return false;
}

}  // namespace

// ---- InputState -------------------------------------------------------------

void InputState::BeginFrame() {
    // After an erase the next touch slides into index i, so i must not advance. Both vectors are
    // erased at the same index because fingers_ is matched to touches_ by position.
    for (std::size_t i = 0; i < touches_.size();) {
        TouchPhase p = touches_[i].phase;
        if (p == TouchPhase::Ended || p == TouchPhase::Canceled) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = {};
        ++i;
    }
    scroll_ = {};
    // Cleared before the held-over releases below are applied, because those set up flags for the
    // new frame. Clearing afterwards would wipe them and the release would go unreported.
    for (int b = 0; b < kMouseButtons; ++b) {
        buttonDown_[b] = false;
        buttonUp_[b] = false;
    }
    for (auto& k : keys_) {
        k.down = false;
        k.up = false;
    }

    // Releases that arrived in the frame of their press happen now.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        // Example: a finger goes down and up in frame 1 and reads as Began; this loop makes it
        // Ended in frame 2, and the erase loop above drops it in frame 3. If a lift and a cancel
        // both came in the press frame, both flags are set and the cancel wins.
        Finger& f = fingers_[i];
        if (f.cancelPending) {
            EndTouch(touches_[i], TouchPhase::Canceled, touches_[i].position);
        } else if (f.releasePending) {
            EndTouch(touches_[i], TouchPhase::Ended, f.releasePosition);
        }
        f.releasePending = f.cancelPending = false;
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        // The button counted as held for the whole press frame; only now do held and up change
        // together.
        if (buttonUpPending_[b]) {
            buttonUpPending_[b] = false;
            buttonHeld_[b] = false;
            buttonUp_[b] = true;
        }
    }
    for (auto& k : keys_) {
        if (k.upPending) {
            k.upPending = false;
            k.held = false;
            k.up = true;
        }
    }
}

// Pending releases are dropped without an up flag, and the observer stays attached but is not
// told.
void InputState::Clear() {
    touches_.clear();
    fingers_.clear();
    primaryFinger_ = -1;
    mousePosition_ = {};
    scroll_ = {};
    for (int b = 0; b < kMouseButtons; ++b) {
        buttonHeld_[b] = buttonDown_[b] = buttonUp_[b] = buttonUpPending_[b] = false;
    }
    keys_.clear();
}

// Also finds touches that have already ended this frame, so callers check the phase. The pointer
// is into touches_ and becomes invalid once that vector grows or shrinks.
Touch* InputState::FindTouch(int fingerId) {
    for (auto& t : touches_) {
        if (t.fingerId == fingerId)
            return &t;
    }
    return nullptr;
}

// Runs the observer synchronously, inside the call that fed the event. For the mouse, finger
// carries the button number, the same meaning InputScriptPlayer gives it in mouse mode.
void InputState::Notify(int kind, Vector2 point, int finger, KeyCode key) {
    if (!observer_)
        return;
    InputAction a;
    a.kind = static_cast<InputAction::Kind>(kind);
    a.point = point;
    a.finger = finger;
    a.key = key;
    observer_(a);
}

bool InputState::IsPrimary(const Touch& touch) const {
    return simulateMouse_ && touch.fingerId == primaryFinger_;
}

void InputState::TouchDown(int fingerId, Vector2 position) {
    if (Touch* t = FindTouch(fingerId)) {
        if (t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
            TouchMove(fingerId, position);
            return;
        }
        // The finger lifted earlier this frame and presses again: its new
        // press would overwrite the release, so it waits for the next touch.
        return;
    }
    // Ended touches stay in the list until the next BeginFrame: they still use up a slot of
    // kMaxTouches but do not count as active. With multi-touch off, a new finger can therefore
    // land in the frame in which the old one was reported as ended.
    int active = 0;
    for (const auto& t : touches_) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            ++active;
    }
    if (static_cast<int>(touches_.size()) >= kMaxTouches)
        return;
    if (!multiTouch_ && active > 0)
        return;

    Touch t;
    t.fingerId = fingerId;
    t.position = position;
    t.phase = TouchPhase::Began;
    // Both vectors grow together; the other methods use an index from touches_ to reach the
    // matching Finger.
    touches_.push_back(t);
    fingers_.push_back(Finger{fingerId, false, false, {}});
    Notify(static_cast<int>(InputAction::Kind::Press), position, fingerId);

    // A second finger does not take over while the first is primary, nor when the first lifts; the
    // next new press does. If the real button 0 is already held, no second down is reported.
    if (simulateMouse_ && primaryFinger_ < 0) {
        primaryFinger_ = fingerId;
        mousePosition_ = position;
        if (!buttonHeld_[0]) {
            buttonHeld_[0] = true;
            buttonDown_[0] = true;
        }
    }
}

void InputState::TouchMove(int fingerId, Vector2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        return;
    // FindTouch returned a pointer into touches_, so subtracting the start gives the index shared
    // with fingers_.
    std::size_t i = static_cast<std::size_t>(t - touches_.data());
    if (fingers_[i].releasePending || fingers_[i].cancelPending)
        return;
    if (position == t->position)
        return;
    // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of 10, not 6.
    // BeginFrame resets it.
    t->deltaPosition = t->deltaPosition + (position - t->position);
    t->position = position;
    // Began must survive a move in the same frame, or readers would miss the press and TouchUp
    // would not hold the release back.
    if (t->phase != TouchPhase::Began)
        t->phase = TouchPhase::Moved;
    Notify(static_cast<int>(InputAction::Kind::Move), position, fingerId);
    if (IsPrimary(*t))
        mousePosition_ = position;
}

// Finishes a touch, adding the last stretch of movement to its delta. It sends no notification:
// TouchUp and TouchCancel do that, so a release applied later by BeginFrame is not recorded twice.
void InputState::EndTouch(Touch& touch, TouchPhase phase, Vector2 position) {
    touch.deltaPosition = touch.deltaPosition + (position - touch.position);
    touch.position = position;
    touch.phase = phase;
    if (IsPrimary(touch)) {
        mousePosition_ = position;
        primaryFinger_ = -1;
        if (buttonHeld_[0]) {
            // Button 0 follows the same rule as the fingers: if its down flag is from this frame,
            // the up waits for the next BeginFrame.
            if (buttonDown_[0]) {
                buttonUpPending_[0] = true;
            } else {
                buttonHeld_[0] = false;
                buttonUp_[0] = true;
            }
        }
    }
}

void InputState::TouchUp(int fingerId, Vector2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        return;
    std::size_t i = static_cast<std::size_t>(t - touches_.data());
    if (t->phase == TouchPhase::Began) {
        // Keep the press visible for this frame; the release follows next frame.
        TouchMove(fingerId, position);
        // Set after the TouchMove call, since TouchMove ignores a finger whose release is pending.
        fingers_[i].releasePending = true;
        fingers_[i].releasePosition = position;
    } else {
        EndTouch(*t, TouchPhase::Ended, position);
    }
    Notify(static_cast<int>(InputAction::Kind::Release), position, fingerId);
}

void InputState::TouchCancel(int fingerId) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)
        return;
    std::size_t i = static_cast<std::size_t>(t - touches_.data());
    // A cancel in the press frame is held over like a release; the finger ends where it is.
    if (t->phase == TouchPhase::Began) {
        fingers_[i].cancelPending = true;
    } else {
        EndTouch(*t, TouchPhase::Canceled, t->position);
    }
    Notify(static_cast<int>(InputAction::Kind::Cancel), t->position, fingerId);
}

void InputState::MouseMove(Vector2 position) {
    if (position == mousePosition_)
        return;
    mousePosition_ = position;
    // Only drags are worth recording; a press carries its own position.
    for (int b = 0; b < kMouseButtons; ++b) {
        // One Move is sent per change of position, under the lowest held button: with 0 and 1 both
        // down it carries 0.
        if (buttonHeld_[b]) {
            Notify(static_cast<int>(InputAction::Kind::Move), position, b);
            break;
        }
    }
}

void InputState::MouseButtonDown(int button) {
    // The button stays held while its release is pending, so down, up, down within one frame
    // yields a single press and release.
    if (!ValidButton(button) || buttonHeld_[button])
        return;
    buttonHeld_[button] = true;
    buttonDown_[button] = true;
    buttonUpPending_[button] = false;
    Notify(static_cast<int>(InputAction::Kind::Press), mousePosition_, button);
}

void InputState::MouseButtonUp(int button) {
    if (!ValidButton(button) || !buttonHeld_[button] || buttonUpPending_[button])
        return;
    // Sent before the branch, so an immediate and a held-over release are each reported once.
    Notify(static_cast<int>(InputAction::Kind::Release), mousePosition_, button);
    if (buttonDown_[button]) {
        buttonUpPending_[button] = true;
        return;
    }
    buttonHeld_[button] = false;
    buttonUp_[button] = true;
}

void InputState::MouseScroll(Vector2 delta) {
    // Adds up over the frame. Scrolling is not passed to the observer.
    scroll_ = scroll_ + delta;
}

// Creates the record on first use. The reference lasts until another key is added, because keys_
// may then reallocate.
InputState::KeyRecord& InputState::KeyEntry(KeyCode key) {
    for (auto& k : keys_) {
        if (k.key == key)
            return k;
    }
    keys_.push_back(KeyRecord{key});
    return keys_.back();
}

// Lookup for the const reads: a key that was not fed yields null, which they treat as not pressed,
// and no record is added.
const InputState::KeyRecord* InputState::FindKey(KeyCode key) const {
    for (const auto& k : keys_) {
        if (k.key == key)
            return &k;
    }
    return nullptr;
}

void InputState::KeyDown(KeyCode key) {
    KeyRecord& k = KeyEntry(key);
    if (k.held)
        return;  // key repeat
    k.held = true;
    k.down = true;
    k.upPending = false;
    Notify(static_cast<int>(InputAction::Kind::KeyDown), {}, 0, key);
}

void InputState::KeyUp(KeyCode key) {
    KeyRecord& k = KeyEntry(key);
    if (!k.held || k.upPending)
        return;
    Notify(static_cast<int>(InputAction::Kind::KeyUp), {}, 0, key);
    // Down is still set, so this is the press frame; BeginFrame will clear held and set up.
    if (k.down) {
        k.upPending = true;
        return;
    }
    k.held = false;
    k.up = true;
}

bool InputState::MouseButton(int button) const {
    return ValidButton(button) && buttonHeld_[button];
}
bool InputState::MouseButtonDownThisFrame(int button) const {
    return ValidButton(button) && buttonDown_[button];
}
bool InputState::MouseButtonUpThisFrame(int button) const {
    return ValidButton(button) && buttonUp_[button];
}
bool InputState::Key(KeyCode key) const {
    const KeyRecord* k = FindKey(key);
    return k && k->held;
}
bool InputState::KeyDownThisFrame(KeyCode key) const {
    const KeyRecord* k = FindKey(key);
    return k && k->down;
}
bool InputState::KeyUpThisFrame(KeyCode key) const {
    const KeyRecord* k = FindKey(key);
    return k && k->up;
}

// ---- Input ------------------------------------------------------------------

InputState& Input::State() {
    return GlobalState();
}

int Input::TouchCount() {
    return static_cast<int>(State().Touches().size());
}

// Returns a copy, so changing it does not affect the state.
Touch Input::GetTouch(int index) {
    const auto& touches = State().Touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        return Touch{};
    return touches[static_cast<std::size_t>(index)];
}

Vector2 Input::MousePosition() {
    return State().MousePosition();
}
Vector2 Input::MouseScrollDelta() {
    return State().MouseScrollDelta();
}
bool Input::GetMouseButton(int button) {
    return State().MouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return State().MouseButtonDownThisFrame(button);
}
bool Input::GetMouseButtonUp(int button) {
    return State().MouseButtonUpThisFrame(button);
}
bool Input::GetKey(KeyCode key) {
    return State().Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return State().KeyDownThisFrame(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return State().KeyUpThisFrame(key);
}

float Input::GetAxisRaw(std::string_view axis) {
    for (const auto& a : kAxes) {
        if (a.name != axis)
            continue;
        // Opposite keys cancel out: left and right together give 1 - 1 = 0.
        float v = 0;
        if (State().Key(a.positive))
            v += 1;
        if (State().Key(a.negative))
            v -= 1;
        return v;
    }
    return 0;
}

float Input::GetAxis(std::string_view axis) {
    return GetAxisRaw(axis);
}

bool Input::GetButton(std::string_view button) {
    return AnyButtonKey(button, [](KeyCode k) { return State().Key(k); });
}
bool Input::GetButtonDown(std::string_view button) {
    return AnyButtonKey(button, [](KeyCode k) { return State().KeyDownThisFrame(k); });
}
bool Input::GetButtonUp(std::string_view button) {
    return AnyButtonKey(button, [](KeyCode k) { return State().KeyUpThisFrame(k); });
}

bool Input::MultiTouchEnabled() {
    return State().MultiTouchEnabled();
}
void Input::MultiTouchEnabled(bool enabled) {
    State().MultiTouchEnabled(enabled);
}
bool Input::TouchSupported() {
    return State().TouchSupported();
}
bool Input::MousePresent() {
    return State().MousePresent();
}
bool Input::SimulateMouseWithTouches() {
    return State().SimulateMouseWithTouches();
}
void Input::SimulateMouseWithTouches(bool enabled) {
    State().SimulateMouseWithTouches(enabled);
}

}  // namespace engine
