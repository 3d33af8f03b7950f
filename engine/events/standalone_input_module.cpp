/*
 * Turns the frame's buttons, axes, touches and mouse state into events on game objects. Process
 * drives it: the selected object is offered an update event, then navigation, and after that
 * either the touches or the mouse are handled. Each pointer's press or release is dealt with
 * before its hover and drag, on the record the base class has just refreshed. A press stores its
 * press and drag targets in that record, and the drag steps and the release in later frames depend
 * on them.
 */
#include "engine/events/standalone_input_module.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/events/event_handlers.h"
#include "engine/events/event_system.h"
#include "engine/events/execute_events.h"
#include "engine/input/input.h"

namespace engine {
namespace {
// Two presses on the same target count as a multiple click only when less than this apart; a
// longer gap starts again at 1.
constexpr float kDoubleClickSeconds = 0.3f;
constexpr float kMoveDeadZone = 0.6f;

// Used on axis values and also on a squared scroll length, where the limit of 1e-6 stands for a
// length of 0.001.
bool NearlyZero(float v) {
    return std::fabs(v) < 1e-6f;
}
}  // namespace

// Keeps the last two mouse positions, whose difference ShouldActivateModule takes as movement. The
// old one has to be saved before it is overwritten.
void StandaloneInputModule::UpdateModule() {
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = Input::MousePosition();
}

bool StandaloneInputModule::IsModuleSupported() {
    return forceModuleActive_ || Input::MousePresent() || Input::TouchSupported();
}

// The base check can refuse before anything else is considered, even with forceModuleActive_ set.
// After it, one sign of use is enough.
bool StandaloneInputModule::ShouldActivateModule() {
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    Vector2 moved = m_MousePosition - m_LastMousePosition;
    return forceModuleActive_ || Input::GetButtonDown(submitButton_) ||
           Input::GetButtonDown(cancelButton_) || !NearlyZero(Input::GetAxisRaw(horizontalAxis_)) ||
           !NearlyZero(Input::GetAxisRaw(verticalAxis_)) ||
           moved.x * moved.x + moved.y * moved.y > 0 || Input::GetMouseButtonDown(0) ||
           Input::TouchCount() > 0;
}

void StandaloneInputModule::ActivateModule() {
    // Both positions start out equal, so a mouse that moved before activation does not count as
    // moving now.
    m_MousePosition = Input::MousePosition();
    m_LastMousePosition = m_MousePosition;
    EventSystem* es = GetEventSystem();
    if (!es)
        return;
    // An existing selection is kept; the first selected object is only the fallback. The set call
    // is made either way.
    GameObject* toSelect = es->CurrentSelectedGameObject();
    if (!toSelect)
        toSelect = es->FirstSelectedGameObject();
    es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() {
    PointerInputModule::DeactivateModule();
}

void StandaloneInputModule::Process() {
    EventSystem* es = GetEventSystem();
    if (!es)
        return;
    // A used event stops the ones after it: an update handler that uses it holds back both move
    // and submit, and a used move holds back submit.
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (es->SendNavigationEvents()) {
        if (!usedEvent)
            usedEvent |= SendMoveEventToSelectedObject();
        if (!usedEvent)
            SendSubmitEventToSelectedObject();
    }
    // Touch takes precedence: where it is supported, the mouse is not processed even if one is
    // present.
    if (Input::TouchSupported()) {
        ProcessTouchEvents();
        // Released fingers keep their records until no finger is down.
        if (Input::TouchCount() == 0 && HasPointerData())
            ClearPointerData();
    } else if (Input::MousePresent()) {
        ProcessMouseEvent();
    }
}

bool StandaloneInputModule::ProcessTouchEvents() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        if (touch.type == TouchType::Indirect)
            continue;
        bool pressed = false, released = false;
        PointerEventData* data = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(*data, pressed, released);
        // On release, ProcessTouchPress has already ended the drag and left the hovered object, so
        // hover and drag must not run again for this finger.
        if (!released) {
            ProcessMove(*data);
            ProcessDrag(*data);
        }
    }
    return Input::TouchCount() > 0;
}

// Wipes click and drag state from the previous press and fixes the point from which the drag
// threshold is measured. It runs before SendPointerDown, so an object that selects itself on
// pointer-down is not deselected right afterwards.
void StandaloneInputModule::PressPointer(PointerEventData& data, GameObject* current) {
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(current, data);
}

void StandaloneInputModule::SendPointerDown(PointerEventData& data, GameObject* current) {
    // Pointer-down goes to the first taker upward; without one, the press
    // belongs to the click handler above the hit.
    Ref<GameObject> target(current);
    GameObject* newPressed =
        ExecuteEvents::ExecuteHierarchy(target.Get(), data, &IPointerDownHandler::OnPointerDown);
    if (!newPressed) {
        newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.Get());
    }
    float t = Time::UnscaledTime();
    // The gap runs from the previous press, not the first: presses on one target at 10.0, 10.2 and
    // 10.6 seconds count 1, 2 and 1, as the gaps are 0.2 and 0.4.
    if (newPressed && data.lastPress == newPressed) {
        data.clickCount = t - data.clickTime < kDoubleClickSeconds ? data.clickCount + 1 : 1;
    } else {
        data.clickCount = 1;
    }
    data.pointerPress = newPressed;
    // Stays set after the release, which clears pointerPress, so that the next press can be
    // compared with it.
    data.lastPress = newPressed;
    data.rawPointerPress = target.Get();
    data.clickTime = t;
    // The drag target is settled at press time, before any movement. It hears of the possible drag
    // after PressPointer has turned the threshold on, so a handler that changes that setting is
    // not overruled.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(target.Get());
    ExecuteEvents::Execute(data.pointerDrag.Get(), data,
                           &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void StandaloneInputModule::ProcessTouchPress(PointerEventData& data, bool pressed, bool released) {
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    if (pressed) {
        PressPointer(data, current);
        // A finger lands without hovering first, so the enter is sent here, ahead of pointer-down.
        if (data.pointerEnter != current) {
            HandlePointerExitAndEnter(data, current);
            data.pointerEnter = current;
        }
        SendPointerDown(data, current);
    }
    // Not an else branch: a touch can be pressed and released in the same call and then gets both,
    // in this order.
    if (released) {
        ReleasePointer(data, data.pointerCurrentRaycast.gameObject.Get());
        // A lifted finger hovers over nothing, so the exit is sent from the hovered object upward
        // and the hover target is dropped.
        ExecuteEvents::ExecuteHierarchy(data.pointerEnter.Get(), data,
                                        &IPointerExitHandler::OnPointerExit);
        data.pointerEnter = nullptr;
    }
}

// Sends pointer-up first, then a click or a drop but not both, and end-drag last.
void StandaloneInputModule::ReleasePointer(PointerEventData& data, GameObject* current) {
    Ref<GameObject> target(current);
    ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target.Get());
    // A click needs the release to find the same handler that holds the press. Testing
    // pointerPress for null first keeps two nulls from passing as a match.
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick) {
        ExecuteEvents::Execute(data.pointerPress.Get(), data,
                               &IPointerClickHandler::OnPointerClick);
    } else if (data.pointerDrag && data.dragging) {
        ExecuteEvents::ExecuteHierarchy(target.Get(), data, &IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    // The drag fields are cleared only after this call, so drop and end-drag handlers can still
    // read them; the press fields are already empty by now.
    if (data.pointerDrag && data.dragging) {
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void StandaloneInputModule::ProcessMouseEvent(int id) {
    MouseState& mouse = GetMousePointerEventData(id);
    ButtonState& left = mouse.Get(InputButton::Left);
    m_CurrentFocusedObject = left.data->pointerCurrentRaycast.gameObject;

    // The left button's press comes first, then hover, then its drag. Hover runs for the left
    // record alone, because all three buttons share one pointer position.
    ProcessMousePress(left);
    ProcessMove(*left.data);
    ProcessDrag(*left.data);
    ButtonState& right = mouse.Get(InputButton::Right);
    ProcessMousePress(right);
    ProcessDrag(*right.data);
    ButtonState& middle = mouse.Get(InputButton::Middle);
    ProcessMousePress(middle);
    ProcessDrag(*middle.data);

    Vector2 scroll = left.data->scrollDelta;
    if (!NearlyZero(scroll.x * scroll.x + scroll.y * scroll.y)) {
        // The wheel values are read from the left record, and the search for a scroll handler
        // starts at the object that record's raycast hit.
        GameObject* scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(
            left.data->pointerCurrentRaycast.gameObject.Get());
        ExecuteEvents::ExecuteHierarchy(scrollHandler, *left.data, &IScrollHandler::OnScroll);
    }
}

void StandaloneInputModule::ProcessMousePress(ButtonState& button) {
    PointerEventData& data = *button.data;
    GameObject* current = data.pointerCurrentRaycast.gameObject.Get();
    // Press and release are tested separately, so a click within one frame sends both in order.
    if (button.PressedThisFrame()) {
        PressPointer(data, current);
        SendPointerDown(data, current);
    }
    if (button.ReleasedThisFrame()) {
        ReleasePointer(data, current);
        // The pointer may have moved off while pressed: hover again where it is.
        if (current != data.pointerEnter.Get()) {
            // Two calls, so that the old target is left entirely before the new one is entered.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, current);
        }
    }
}

Vector2 StandaloneInputModule::RawMoveVector() const {
    Vector2 move{Input::GetAxisRaw(horizontalAxis_), Input::GetAxisRaw(verticalAxis_)};
    // In the frame an axis button goes down, its value snaps to full strength: 0.2 becomes 1 and
    // -0.2 becomes -1, while 0 stays 0. A light first tap is thus not lost to the dead zone.
    if (Input::GetButtonDown(horizontalAxis_)) {
        if (move.x < 0)
            move.x = -1;
        if (move.x > 0)
            move.x = 1;
    }
    if (Input::GetButtonDown(verticalAxis_)) {
        if (move.y < 0)
            move.y = -1;
        if (move.y > 0)
            move.y = 1;
    }
    return move;
}

// Limits how often a held direction repeats. With a repeatDelay_ of 0.5 and 10 actions per second,
// a first move at 2.0 is followed by one after 2.5; if that comes at about 2.5, the next can
// follow after 2.6. A fresh button press skips the wait.
bool StandaloneInputModule::SendMoveEventToSelectedObject() {
    float time = Time::UnscaledTime();
    Vector2 move = RawMoveVector();
    if (NearlyZero(move.x) && NearlyZero(move.y)) {
        // Letting go ends the run, so the next push counts as a first move again.
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    // The dot product is positive when the directions are less than 90 degrees apart. Turning from
    // right (1, 0) to up (0, 1) gives 0 and counts as a change, which waits the short interval and
    // not the repeat delay.
    bool similarDir = move.x * m_LastMoveVector.x + move.y * m_LastMoveVector.y > 0;
    bool allow = Input::GetButtonDown(horizontalAxis_) || Input::GetButtonDown(verticalAxis_);
    if (!allow) {
        if (similarDir && m_ConsecutiveMoveCount == 1) {
            allow = time > m_PrevActionTime + repeatDelay_;
        } else {
            allow = time > m_PrevActionTime + 1.0f / inputActionsPerSecond_;
        }
    }
    if (!allow)
        return false;

    AxisEventData& axis = GetAxisEventData(move.x, move.y, kMoveDeadZone);
    if (axis.moveDir != MoveDirection::None) {
        EventSystem* es = GetEventSystem();
        ExecuteEvents::Execute(es ? es->CurrentSelectedGameObject() : nullptr, axis,
                               &IMoveHandler::OnMove);
        // The count restarts before it is raised, so the first move after a turn counts as 1 and
        // the long delay applies to the one after it.
        if (!similarDir)
            m_ConsecutiveMoveCount = 0;
        ++m_ConsecutiveMoveCount;
        m_PrevActionTime = time;
        m_LastMoveVector = move;
    } else {
        m_ConsecutiveMoveCount = 0;
    }
    // Tells whether a handler used the event, not whether one was sent; Process still tries submit
    // after an unused move.
    return axis.Used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
    EventSystem* es = GetEventSystem();
    GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    if (!selected)
        return false;
    BaseEventData& data = GetBaseEventData();
    if (Input::GetButtonDown(submitButton_)) {
        ExecuteEvents::Execute(selected, data, &ISubmitHandler::OnSubmit);
    }
    if (Input::GetButtonDown(cancelButton_)) {
        // The selection is read again because the submit handler may have changed it. Both events
        // share one data object, so either handler can mark it used.
        ExecuteEvents::Execute(es->CurrentSelectedGameObject(), data, &ICancelHandler::OnCancel);
    }
    return data.Used();
}

// Sent whenever something is selected, whether or not there was input, so the object can claim the
// frame before navigation runs.
bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
    EventSystem* es = GetEventSystem();
    GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    if (!selected)
        return false;
    BaseEventData& data = GetBaseEventData();
    ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    return data.Used();
}

}  // namespace engine
