/*
 * Turns the input state of a frame into UI events: update, move, submit and cancel for the
 * selected object, then press, click, drag, drop, hover and scroll for pointers. Process drives it
 * all, sending the selection events first and then following either the touch path or the mouse
 * path. Both paths meet in Press and Release, which keep a gesture's state in its pointer record
 * between frames. UpdateModule and ActivateModule maintain the two mouse positions that
 * ShouldActivateModule compares.
 */
#include "framework/input/vl_input_module.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/events/event_handlers.h"
#include "engine/events/event_system.h"
#include "engine/events/execute_events.h"
#include "engine/input/input.h"
#include "engine/scene/type_registry.h"

namespace Vela {
namespace {
using engine::ExecuteEvents::Execute;
using engine::ExecuteEvents::ExecuteHierarchy;
using engine::ExecuteEvents::GetEventHandler;

/// Two presses on the same object closer than this count as a double click.
constexpr float kDoubleClickSeconds = 0.3f;
// Handed to GetAxisEventData with the move vector; when the direction comes back as None, no move
// event is sent.
constexpr float kMoveDeadZone = 0.6f;

// Also applied to a squared scroll length, where the limit of 1e-6 corresponds to a length of
// 0.001.
bool NearlyZero(float v) {
    return std::fabs(v) < 1e-6f;
}

// && binds tighter than ||, so Android alone gives false, while an Apple build also needs a
// nonzero TARGET_OS_IPHONE.
constexpr bool IsDesktopSystem() {
#if defined(__ANDROID__) || defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return false;
#else
    return true;
#endif
}
}  // namespace

engine::PointerEventData* VLInputModule::GetCurPointerData(int fingerId) const {
    return GetLastPointerEventData(fingerId);
}

bool VLInputModule::IgnoresEventsForFocus() const {
    return IsDesktopSystem() && !m_HasFocus;
}

// Neither position changes while the focus rule holds, so the first update afterwards sees the
// whole distance travelled meanwhile as one movement.
void VLInputModule::UpdateModule() {
    if (IgnoresEventsForFocus())
        return;
    // The old position has to be saved before the new one is read, or the difference would always
    // be zero.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = engine::Input::MousePosition();
}

bool VLInputModule::IsModuleSupported() {
    return m_ForceModuleActive || engine::Input::MousePresent() || engine::Input::TouchSupported();
}

// The base class can veto activation; after that a single sign of input is enough, or the force
// switch with no input at all.
bool VLInputModule::ShouldActivateModule() {
    if (!PointerInputModule::ShouldActivateModule())
        return false;
    engine::Vector2 moved = m_MousePosition - m_LastMousePosition;
    return m_ForceModuleActive || engine::Input::GetButtonDown(m_SubmitButton) ||
           engine::Input::GetButtonDown(m_CancelButton) ||
           !NearlyZero(engine::Input::GetAxisRaw(m_HorizontalAxis)) ||
           !NearlyZero(engine::Input::GetAxisRaw(m_VerticalAxis)) ||
           moved.x * moved.x + moved.y * moved.y > 0 || engine::Input::GetMouseButtonDown(0) ||
           engine::Input::TouchCount() > 0;
}

void VLInputModule::ActivateModule() {
    if (IgnoresEventsForFocus())
        return;
    PointerInputModule::ActivateModule();
    // Both positions start out equal, so activation itself does not count as mouse movement.
    m_MousePosition = engine::Input::MousePosition();
    m_LastMousePosition = m_MousePosition;
    engine::EventSystem* es = GetEventSystem();
    if (!es)
        return;
    // An existing selection is kept; the event system's first selected object is only the
    // fallback, and it may be null too.
    engine::GameObject* toSelect = es->CurrentSelectedGameObject();
    if (!toSelect)
        toSelect = es->FirstSelectedGameObject();
    es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

// Unlike activation, this does not look at the focus rule: the selection is cleared even while the
// window is in the background.
void VLInputModule::DeactivateModule() {
    PointerInputModule::DeactivateModule();
    if (engine::EventSystem* es = GetEventSystem())
        es->SetSelectedGameObject(nullptr, &GetBaseEventData());
}

void VLInputModule::Process() {
    if (m_Ban || IgnoresEventsForFocus())
        return;
    engine::EventSystem* es = GetEventSystem();
    // The update event goes out even when navigation events are switched off. If its handler uses
    // the event, move and submit are skipped for this frame; a used move likewise suppresses
    // submit.
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (es && es->SendNavigationEvents()) {
        if (!usedEvent)
            usedEvent |= SendMoveEventToSelectedObject();
        if (!usedEvent)
            SendSubmitEventToSelectedObject();
    }
    if (engine::Input::TouchSupported()) {
        ProcessTouchEvents();
        // Lifted fingers keep their records until no finger is down.
        if (engine::Input::TouchCount() == 0 && HasPointerData())
            DropTouchRecords();
    } else if (engine::Input::MousePresent()) {
        ProcessMouseEvent();
    }
}

// The click data has to be copied out before ClearPointerData removes the records. An entry is
// overwritten the next time the same finger id is dropped.
void VLInputModule::DropTouchRecords() {
    for (const auto& [id, data] : m_PointerData)
        m_ClickMemory[id] = {data->lastPress, data->clickTime, data->clickCount};
    ClearPointerData();
}

void VLInputModule::ProcessTouchEvents() {
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.type == engine::TouchType::Indirect)
            continue;
        // Has to be asked before GetTouchPointerEventData, because afterwards a new record could
        // not be told from an old one.
        bool existed = GetLastPointerEventData(touch.fingerId) != nullptr;
        bool pressed = false, released = false;
        engine::PointerEventData* data = GetTouchPointerEventData(touch, pressed, released);
        if (!existed) {
            // Restored before ProcessTouchPress, since Press compares against these values. A
            // finger taps at 1.00 s, its record is dropped, and it taps the same object at 1.20 s:
            // with lastPress and clickTime back in place, Press counts 2 instead of 1.
            auto memory = m_ClickMemory.find(touch.fingerId);
            if (memory != m_ClickMemory.end()) {
                data->lastPress = memory->second.lastPress;
                data->clickTime = memory->second.clickTime;
                data->clickCount = memory->second.clickCount;
            }
        }
        ProcessTouchPress(*data, pressed, released);
        // For a lifted finger ProcessTouchPress has already ended the drag and cleared the hover,
        // so nothing is left to move or drag.
        if (!released) {
            ProcessMove(*data);
            ProcessDrag(*data);
        }
    }
}

// Starts a gesture: resets the record, sends pointer-down, counts the click and looks up the drag
// target. `current` may be null when the ray hit nothing. The handlers called here can run
// arbitrary code, so the object is read again through `target` at each step.
void VLInputModule::Press(engine::PointerEventData& data, engine::GameObject* current, bool hover) {
    engine::Ref<engine::GameObject> target(current);
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(target.Get(), data);
    // The record still holds the previous pointerEnter while the exit and enter handlers run; it
    // is replaced only afterwards.
    if (hover && data.pointerEnter != target.Get()) {
        HandlePointerExitAndEnter(data, target.Get());
        data.pointerEnter = target;
    }

    // The object that took pointer-down becomes the pressed one. If none did, the nearest click
    // handler is used, so an object that handles only clicks can still match in Release.
    engine::GameObject* newPressed =
        ExecuteHierarchy(target.Get(), data, &engine::IPointerDownHandler::OnPointerDown);
    if (!newPressed)
        newPressed = GetEventHandler<engine::IPointerClickHandler>(target.Get());

    float t = engine::Time::UnscaledTime();
    // Each press restarts the window, because clickTime is set on every path. Presses on one
    // object at 5.00, 5.25 and 5.50 s count 1, 2, 3; one more at 5.90 s comes 0.40 s later and
    // counts 1 again. A different object, or none, also starts at 1.
    if (newPressed && newPressed == data.lastPress.Get()) {
        data.clickCount = t - data.clickTime < kDoubleClickSeconds ? data.clickCount + 1 : 1;
        data.clickTime = t;
    } else {
        data.clickCount = 1;
    }
    data.pointerPress = newPressed;
    data.lastPress = newPressed;
    data.rawPointerPress = target;
    data.clickTime = t;

    // Only a candidate so far: `dragging` stays false here, which is why Release checks both
    // fields before it sends drop or end-drag.
    data.pointerDrag = GetEventHandler<engine::IDragHandler>(target.Get());
    Execute(data.pointerDrag.Get(), data,
            &engine::IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Ends a gesture in a fixed order: pointer-up, then click or drop, then end-drag. The fields are
// cleared in stages, so OnEndDrag still sees `dragging` and pointerDrag set but pointerPress
// already null.
void VLInputModule::Release(engine::PointerEventData& data, engine::GameObject* current) {
    engine::Ref<engine::GameObject> target(current);
    Execute(data.pointerPress.Get(), data, &engine::IPointerUpHandler::OnPointerUp);
    // A click needs the handler under the release point to be the pressed object. Pressing a
    // button and letting go beside it sends pointer-up but no click.
    engine::GameObject* clickHandler = GetEventHandler<engine::IPointerClickHandler>(target.Get());
    if (data.pointerPress && data.pointerPress.Get() == clickHandler && data.eligibleForClick) {
        Execute(data.pointerPress.Get(), data, &engine::IPointerClickHandler::OnPointerClick);
    } else if (data.pointerDrag && data.dragging) {
        // Reached only when no click was sent, so one release never produces both a click and a
        // drop.
        ExecuteHierarchy(target.Get(), data, &engine::IDropHandler::OnDrop);
    }
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging)
        Execute(data.pointerDrag.Get(), data, &engine::IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.pointerDrag = nullptr;
}

// A short tap may arrive with both flags set in one frame; the press then has to run first so that
// Release finds its pointerPress.
void VLInputModule::ProcessTouchPress(engine::PointerEventData& data, bool pressed, bool released) {
    if (pressed)
        Press(data, data.pointerCurrentRaycast.gameObject.Get(), true);
    if (released) {
        Release(data, data.pointerCurrentRaycast.gameObject.Get());
        // A lifted finger hovers over nothing, so the exit is sent here and the record's
        // pointerEnter is cleared.
        ExecuteHierarchy(data.pointerEnter.Get(), data,
                         &engine::IPointerExitHandler::OnPointerExit);
        data.pointerEnter = nullptr;
    }
}

void VLInputModule::ProcessMousePress(ButtonState& button) {
    engine::PointerEventData& data = *button.data;
    engine::Ref<engine::GameObject> current = data.pointerCurrentRaycast.gameObject;
    // Hover is left out of a mouse press because ProcessMouseEvent runs ProcessMove on the left
    // button's record every time.
    if (button.PressedThisFrame())
        Press(data, current.Get(), false);
    if (button.ReleasedThisFrame()) {
        // A release ends a drag exactly as a lifted finger does: pointer-up,
        // drop on what lies under the pointer, end-drag to the dragged object.
        Release(data, current.Get());
        // The pointer may have moved off while pressed: hover again where it is.
        if (current.Get() != data.pointerEnter.Get()) {
            // Done in two steps, first leaving everything and then entering the current object,
            // which may be null.
            HandlePointerExitAndEnter(data, nullptr);
            HandlePointerExitAndEnter(data, current.Get());
        }
    }
}

void VLInputModule::ProcessMouseEvent() {
    MouseState& mouse = GetMousePointerEventData(0);
    ButtonState& left = mouse.Get(engine::InputButton::Left);
    // Stored before any handler runs, so handlers calling GetCurrentFocusedObject get this frame's
    // object.
    m_CurrentFocusedObject = left.data->pointerCurrentRaycast.gameObject;

    ProcessMousePress(left);
    // Only the left button's record goes through ProcessMove; the right and middle ones are
    // handled for press and drag alone.
    ProcessMove(*left.data);
    ProcessDrag(*left.data);
    ButtonState& right = mouse.Get(engine::InputButton::Right);
    ProcessMousePress(right);
    ProcessDrag(*right.data);
    ButtonState& middle = mouse.Get(engine::InputButton::Middle);
    ProcessMousePress(middle);
    ProcessDrag(*middle.data);

    engine::Vector2 scroll = left.data->scrollDelta;
    if (!NearlyZero(scroll.x * scroll.x + scroll.y * scroll.y)) {
        engine::GameObject* scrollHandler = GetEventHandler<engine::IScrollHandler>(
            left.data->pointerCurrentRaycast.gameObject.Get());
        ExecuteHierarchy(scrollHandler, *left.data, &engine::IScrollHandler::OnScroll);
    }
}

// Returns whether the handler used the event, which Process takes as the sign to skip navigation.
// Without a selection it returns false.
bool VLInputModule::SendUpdateEventToSelectedObject() {
    engine::EventSystem* es = GetEventSystem();
    engine::GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    if (!selected)
        return false;
    engine::BaseEventData& data = GetBaseEventData();
    Execute(selected, data, &engine::IUpdateSelectedHandler::OnUpdateSelected);
    return data.Used();
}

// Sends at most one move per call and limits the rate while a direction is held. The result tells
// Process whether the handler used the event.
bool VLInputModule::SendMoveEventToSelectedObject() {
    float time = engine::Time::UnscaledTime();
    engine::Vector2 move{engine::Input::GetAxisRaw(m_HorizontalAxis),
                         engine::Input::GetAxisRaw(m_VerticalAxis)};
    bool horizontalDown = engine::Input::GetButtonDown(m_HorizontalAxis);
    bool verticalDown = engine::Input::GetButtonDown(m_VerticalAxis);
    // A fresh press is raised to full strength: an axis reading of 0.3 becomes 1, so it is not
    // lost below the dead zone of 0.6.
    if (horizontalDown && !NearlyZero(move.x))
        move.x = move.x < 0 ? -1.0f : 1.0f;
    if (verticalDown && !NearlyZero(move.y))
        move.y = move.y < 0 ? -1.0f : 1.0f;
    if (NearlyZero(move.x) && NearlyZero(move.y)) {
        m_ConsecutiveMoveCount = 0;
        return false;
    }
    // The dot product is positive only for directions less than 90 degrees apart. Going from right
    // (1, 0) to up (0, 1) gives 0 and counts as a change of direction.
    bool similarDir = move.x * m_LastMoveVector.x + move.y * m_LastMoveVector.y > 0;
    bool allow = horizontalDown || verticalDown;
    if (!allow) {
        // With the default settings, a direction held from 0 s repeats once 0.5 s have passed and
        // then about every 0.1 s. A change of direction without a fresh press waits only the 0.1
        // s.
        if (similarDir && m_ConsecutiveMoveCount == 1)
            allow = time > m_PrevActionTime + m_RepeatDelay;
        else
            allow = time > m_PrevActionTime + 1.0f / m_InputActionsPerSecond;
    }
    if (!allow)
        return false;

    engine::AxisEventData& axis = GetAxisEventData(move.x, move.y, kMoveDeadZone);
    if (axis.moveDir != engine::MoveDirection::None) {
        engine::EventSystem* es = GetEventSystem();
        Execute(es ? es->CurrentSelectedGameObject() : nullptr, axis,
                &engine::IMoveHandler::OnMove);
        // Restarting the count makes it 1 after the increment, so the long delay applies again in
        // the new direction.
        if (!similarDir)
            m_ConsecutiveMoveCount = 0;
        ++m_ConsecutiveMoveCount;
        m_PrevActionTime = time;
        m_LastMoveVector = move;
    } else {
        m_ConsecutiveMoveCount = 0;
    }
    return axis.Used();
}

bool VLInputModule::SendSubmitEventToSelectedObject() {
    engine::EventSystem* es = GetEventSystem();
    engine::GameObject* selected = es ? es->CurrentSelectedGameObject() : nullptr;
    if (!selected)
        return false;
    engine::BaseEventData& data = GetBaseEventData();
    if (engine::Input::GetButtonDown(m_SubmitButton))
        Execute(selected, data, &engine::ISubmitHandler::OnSubmit);
    // The selection is read again because OnSubmit may have changed it. Both events share one data
    // object, so the result covers either of them.
    if (engine::Input::GetButtonDown(m_CancelButton))
        Execute(es->CurrentSelectedGameObject(), data, &engine::ICancelHandler::OnCancel);
    return data.Used();
}

// The strings are the names that scene data is bound by, so they must survive a renaming of the
// members. The ban and focus flags are not registered and start from their defaults in the class.
void VLInputModule::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VLInputModule>("VLInputModule")
        .Requires("EventSystem")
        .Field("m_HorizontalAxis", &VLInputModule::m_HorizontalAxis)
        .Field("m_VerticalAxis", &VLInputModule::m_VerticalAxis)
        .Field("m_SubmitButton", &VLInputModule::m_SubmitButton)
        .Field("m_CancelButton", &VLInputModule::m_CancelButton)
        .Field("m_InputActionsPerSecond", &VLInputModule::m_InputActionsPerSecond)
        .Field("m_RepeatDelay", &VLInputModule::m_RepeatDelay)
        .Field("m_ForceModuleActive", &VLInputModule::m_ForceModuleActive)
        // Older data stored the same switch under this name.
        .Field("m_AllowActivationOnMobileDevice", &VLInputModule::m_ForceModuleActive);
}

}  // namespace Vela
