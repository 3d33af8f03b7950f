#pragma once

#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/events/raycast_result.h"
#include "engine/input/input_types.h"

namespace engine {

class GameObject;
class EventSystem;
class BaseInputModule;

/// What every event carries: the event system, and a flag a handler sets to
/// say it dealt with the event.
class BaseEventData {
public:
    BaseEventData() = default;
    explicit BaseEventData(Ref<EventSystem> eventSystem) : eventSystem_(std::move(eventSystem)) {}
    virtual ~BaseEventData() = default;

    /// Marks the event as dealt with (update-selected and move stop there).
    void Use() { used_ = true; }
    bool Used() const { return used_; }
    /// Clears the used flag before the event is sent again.
    virtual void Reset() { used_ = false; }

    EventSystem* GetEventSystem() const { return eventSystem_.Get(); }
    /// The input module that is processing the event, if any.
    BaseInputModule* CurrentInputModule() const;
    /// The event system's selected object.
    GameObject* SelectedObject() const;
    void SelectedObject(GameObject* obj);

private:
    Ref<EventSystem> eventSystem_;
    bool used_ = false;
};

/// Which button a pointer record stands for.
enum class InputButton { Left = 0, Right = 1, Middle = 2 };

/// The record of one pointer (a finger, or a mouse button) kept by the input
/// module from frame to frame, and handed to every pointer event handler.
class PointerEventData : public BaseEventData {
public:
    PointerEventData() = default;
    explicit PointerEventData(Ref<EventSystem> eventSystem)
        : BaseEventData(std::move(eventSystem)) {}

    /// Finger id for touches; -1, -2, -3 for the left, right and middle mouse button.
    int pointerId = 0;
    /// Screen position now and its change since the last frame, in pixels.
    Vector2 position;
    Vector2 delta;
    /// Screen position of the last press.
    Vector2 pressPosition;
    /// The topmost hit under the pointer this frame (empty result: nothing).
    RaycastResult pointerCurrentRaycast;
    /// The topmost hit when the pointer was pressed.
    RaycastResult pointerPressRaycast;
    /// The object the pointer is over (received enter, not yet exit).
    Ref<GameObject> pointerEnter;
    /// Every object, from pointerEnter up its parents, that received enter.
    std::vector<Ref<GameObject>> hovered;
    /// The object that took pointer-down (or the click handler above the hit).
    Ref<GameObject> pointerPress;
    /// The object actually under the pointer at the press, handler or not.
    Ref<GameObject> rawPointerPress;
    /// The drag handler found from the pressed object upward.
    Ref<GameObject> pointerDrag;
    /// The previous pressed object, for counting double clicks.
    Ref<GameObject> lastPress;
    int clickCount = 0;
    /// Unscaled time of the last press, in seconds.
    float clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    /// Whether the drag waits for the event system's drag threshold.
    bool useDragThreshold = true;
    /// Scroll wheel movement this frame.
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;

    /// Whether the pointer moved this frame.
    bool IsPointerMoving() const { return delta.x * delta.x + delta.y * delta.y > 0; }
    /// Whether scrolling happened this frame.
    bool IsScrolling() const {
        return scrollDelta.x * scrollDelta.x + scrollDelta.y * scrollDelta.y > 0;
    }
};

/// Direction of a navigation move.
enum class MoveDirection { Left, Up, Right, Down, None };

/// A navigation move (arrow keys or a stick).
class AxisEventData : public BaseEventData {
public:
    AxisEventData() = default;
    explicit AxisEventData(Ref<EventSystem> eventSystem) : BaseEventData(std::move(eventSystem)) {}

    Vector2 moveVector;
    MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
