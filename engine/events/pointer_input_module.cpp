/*
 * Keeps one event record per pointer id from frame to frame and refreshes it from touch or mouse
 * input, including a raycast for what lies under the pointer. A derived module asks for the
 * refreshed record, handles presses and releases on it, and calls the move and drag steps, which
 * read the record's raycast, press and drag fields. The map owns the records, so the plain
 * pointers handed out are good only until a record is removed or the map is cleared.
 */
#include "engine/events/pointer_input_module.h"

#include "engine/core/game_object.h"
#include "engine/events/event_handlers.h"
#include "engine/events/event_system.h"
#include "engine/events/execute_events.h"
#include "engine/input/input.h"

namespace engine {

// Left doubles as the fallback, so there is a state to refer to for any value passed in.
PointerInputModule::ButtonState& PointerInputModule::MouseState::Get(InputButton button) {
    switch (button) {
        case InputButton::Right:
            return right;
        case InputButton::Middle:
            return middle;
        default:
            return left;
    }
}

// A button that went down and up within one frame counts here and in the release test as well.
bool PointerInputModule::MouseState::AnyPressesThisFrame() const {
    return left.PressedThisFrame() || right.PressedThisFrame() || middle.PressedThisFrame();
}

bool PointerInputModule::MouseState::AnyReleasesThisFrame() const {
    return left.ReleasedThisFrame() || right.ReleasedThisFrame() || middle.ReleasedThisFrame();
}

// The result says "created now", not "exists": a record found earlier answers false, just as a
// missing one does without `create`. Check `data` for null to tell those two apart.
bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
    auto it = m_PointerData.find(id);
    if (it != m_PointerData.end()) {
        data = it->second.get();
        return false;
    }
    if (!create) {
        data = nullptr;
        return false;
    }
    auto record = std::make_unique<PointerEventData>(Ref<EventSystem>(GetEventSystem()));
    record->pointerId = id;
    // Taken before the move below empties `record`. The object itself stays at the same address,
    // so the pointer holds even when other ids are added later.
    data = record.get();
    m_PointerData.emplace(id, std::move(record));
    return true;
}

PointerEventData* PointerInputModule::GetLastPointerEventData(int id) const {
    auto it = m_PointerData.find(id);
    return it == m_PointerData.end() ? nullptr : it->second.get();
}

// Pointers to this record obtained earlier dangle afterwards; an unknown id is ignored.
void PointerInputModule::RemovePointerData(int id) {
    m_PointerData.erase(id);
}

// Sends no pointer exits; ClearSelection sends them before it drops the records.
void PointerInputModule::ClearPointerData() {
    m_PointerData.clear();
}

void PointerInputModule::RaycastPointer(PointerEventData& data) {
    EventSystem* es = GetEventSystem();
    if (!es) {
        // Without an event system the last hit is wiped, so a stale object does not pass for the
        // one under the pointer.
        data.pointerCurrentRaycast.Clear();
        return;
    }
    es->RaycastAll(data, m_RaycastResultCache);
    data.pointerCurrentRaycast = FindFirstRaycast(m_RaycastResultCache);
    // The cache is only scratch space between the raycast and the pick; emptying it leaves no old
    // hits behind.
    m_RaycastResultCache.clear();
}

PointerEventData* PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                               bool& released) {
    PointerEventData* data = nullptr;
    bool created = GetPointerData(touch.fingerId, data, true);
    data->Reset();
    // A finger first seen in mid-touch still gets its press. One first seen when already Ended
    // sets both flags, so the caller handles press and release in the same call.
    pressed = created || touch.phase == TouchPhase::Began;
    released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
    if (created)
        data->position = touch.position;
    // Must come before the position is overwritten. A finger going from (100, 50) to (104, 47)
    // gives (4, -3); a press starts from zero.
    data->delta = pressed ? Vector2{} : touch.position - data->position;
    data->position = touch.position;
    data->button = InputButton::Left;
    if (touch.phase == TouchPhase::Canceled) {
        // The system took the finger away: nothing lies under it any more.
        data->pointerCurrentRaycast.Clear();
    } else {
        RaycastPointer(*data);
    }
    return data;
}

// A quick click can begin and end between two frames; giving that its own state keeps either half
// from being lost.
PointerInputModule::FramePressState PointerInputModule::StateForMouseButton(int buttonId) {
    bool pressed = Input::GetMouseButtonDown(buttonId);
    bool released = Input::GetMouseButtonUp(buttonId);
    if (pressed && released)
        return FramePressState::PressedAndReleased;
    if (pressed)
        return FramePressState::Pressed;
    if (released)
        return FramePressState::Released;
    return FramePressState::NotChanged;
}

void PointerInputModule::CopyFromTo(const PointerEventData& from, PointerEventData& to) {
    to.position = from.position;
    to.delta = from.delta;
    to.scrollDelta = from.scrollDelta;
    to.pointerCurrentRaycast = from.pointerCurrentRaycast;
    // The hover target goes along with the position. Press, click and drag fields are left out,
    // since each button keeps its own.
    to.pointerEnter = from.pointerEnter;
}

// The left record is completed first, raycast included, because the other two copy from it. The
// returned state is a member that the next call overwrites.
PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData(int id) {
    (void)id;
    PointerEventData* left = nullptr;
    bool created = GetPointerData(kMouseLeftId, left, true);
    left->Reset();
    Vector2 pos = Input::MousePosition();
    // A new record takes the current position first, so its delta is zero and not a jump from the
    // default position.
    if (created)
        left->position = pos;
    left->delta = pos - left->position;
    left->position = pos;
    left->scrollDelta = Input::MouseScrollDelta();
    left->button = InputButton::Left;
    RaycastPointer(*left);

    PointerEventData* right = nullptr;
    GetPointerData(kMouseRightId, right, true);
    right->Reset();
    CopyFromTo(*left, *right);
    right->button = InputButton::Right;

    PointerEventData* middle = nullptr;
    GetPointerData(kMouseMiddleId, middle, true);
    middle->Reset();
    CopyFromTo(*left, *middle);
    middle->button = InputButton::Middle;

    // Input numbers the buttons 0, 1 and 2 for left, right and middle, while their records use the
    // ids -1, -2 and -3.
    mouseState_.left = {InputButton::Left, StateForMouseButton(0), left};
    mouseState_.right = {InputButton::Right, StateForMouseButton(1), right};
    mouseState_.middle = {InputButton::Middle, StateForMouseButton(2), middle};
    return mouseState_;
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold,
                                         bool useDragThreshold) {
    if (!useDragThreshold)
        return true;
    // Squared lengths are compared, which saves a square root. With a threshold of 5, a move of
    // (3, 4) gives 25 against 25 and starts the drag; (3, 3) gives 18 and does not.
    Vector2 d = pressPos - currentPos;
    return d.x * d.x + d.y * d.y >= threshold * threshold;
}

void PointerInputModule::ProcessMove(PointerEventData& data) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

// Works on the drag target chosen at press time. A pointer at rest sends nothing, even in the
// middle of a drag.
void PointerInputModule::ProcessDrag(PointerEventData& data) {
    if (!data.IsPointerMoving() || !data.pointerDrag)
        return;
    EventSystem* es = GetEventSystem();
    float threshold = es ? static_cast<float>(es->PixelDragThreshold())
                         : static_cast<float>(EventSystemDefaults::kPixelDragThreshold);
    if (!data.dragging &&
        ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        // The flag is set after the call, so a begin handler still sees `dragging` as false, and
        // later frames skip this block.
        ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    if (!data.dragging)
        return;
    // Once dragging, the press is over: the pressed object hears pointer-up
    // now and no click follows.
    if (data.pointerPress != data.pointerDrag) {
        // An object that is both pressed and dragged does not get here: it keeps its press until
        // the release. For others, clearing the press leaves the release nothing to click.
        ExecuteEvents::Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

// Reads the hover target stored on the record and casts no new ray; an unknown id answers false.
bool PointerInputModule::IsPointerOverGameObject(int pointerId) {
    PointerEventData* data = GetLastPointerEventData(pointerId);
    return data && data->pointerEnter;
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo,
                                                    BaseEventData& data) {
    // The handler found for the pressed object is compared, not the object itself. A press on
    // empty space finds none and so clears an existing selection. The new object is not selected
    // here.
    GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    EventSystem* es = GetEventSystem();
    if (es && selectHandler != es->CurrentSelectedGameObject()) {
        es->SetSelectedGameObject(nullptr, &data);
    }
}

void PointerInputModule::ClearSelection() {
    BaseEventData& base = GetBaseEventData();
    // Exits go out while the records still exist, since each one holds the hover state that the
    // exit works from.
    for (auto& [id, data] : m_PointerData) {
        HandlePointerExitAndEnter(*data, nullptr);
    }
    m_PointerData.clear();
    if (EventSystem* es = GetEventSystem())
        es->SetSelectedGameObject(nullptr, &base);
}

void PointerInputModule::DeactivateModule() {
    ClearSelection();
}

}  // namespace engine
