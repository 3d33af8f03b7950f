#pragma once

#include <map>
#include <memory>

#include "engine/events/base_input_module.h"
#include "engine/input/input_types.h"

namespace engine {

/// Input module base for pointers: one event record per pointer id, kept from
/// frame to frame, with the raycast of each pointer, hover enter/exit, the
/// drag threshold and the drag events. Derived modules decide when to press
/// and release (see StandaloneInputModule).
class PointerInputModule : public BaseInputModule {
public:
    /// Record ids of the mouse buttons (touches use their finger id).
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    bool IsPointerOverGameObject(int pointerId) override;
    void DeactivateModule() override;

protected:
    enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

    /// One mouse button this frame: what happened to it and its record.
    struct ButtonState {
        InputButton button = InputButton::Left;
        FramePressState state = FramePressState::NotChanged;
        PointerEventData* data = nullptr;

        bool PressedThisFrame() const {
            return state == FramePressState::Pressed ||
                   state == FramePressState::PressedAndReleased;
        }
        bool ReleasedThisFrame() const {
            return state == FramePressState::Released ||
                   state == FramePressState::PressedAndReleased;
        }
    };

    /// The three mouse buttons this frame.
    struct MouseState {
        ButtonState left{InputButton::Left};
        ButtonState right{InputButton::Right};
        ButtonState middle{InputButton::Middle};

        ButtonState& Get(InputButton button);
        bool AnyPressesThisFrame() const;
        bool AnyReleasesThisFrame() const;
    };

    /// The record of `id` in `data`; creates it when `create` is set. Answers
    /// whether it was created now.
    bool GetPointerData(int id, PointerEventData*& data, bool create);
    /// The record of `id`, or null; never creates one.
    PointerEventData* GetLastPointerEventData(int id) const;
    void RemovePointerData(int id);
    /// Drops every record (hover and press state go with them).
    void ClearPointerData();
    bool HasPointerData() const { return !m_PointerData.empty(); }

    /// Refreshes the touch's record: position, delta and raycast. `pressed` is
    /// set for a new record or a touch that began, `released` for one that
    /// ended or was cancelled; a cancelled touch gets an empty raycast.
    virtual PointerEventData* GetTouchPointerEventData(const Touch& touch, bool& pressed,
                                                       bool& released);
    /// Refreshes the three mouse button records from the input state; one
    /// raycast serves them all.
    virtual MouseState& GetMousePointerEventData(int id = 0);
    /// What the mouse button did this frame.
    static FramePressState StateForMouseButton(int buttonId);
    /// Copies position, delta, scroll and raycasts (the mouse's other buttons).
    static void CopyFromTo(const PointerEventData& from, PointerEventData& to);

    /// Raycasts the pointer into its current raycast.
    void RaycastPointer(PointerEventData& data);

    /// Whether a drag may begin: no threshold, or moved at least `threshold` pixels.
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold,
                                bool useDragThreshold);
    /// Hover: enter/exit towards the object under the pointer.
    virtual void ProcessMove(PointerEventData& data);
    /// Begin drag once past the threshold, then drag every frame the pointer
    /// moves; a drag that begins ends the press (pointer-up, no click).
    virtual void ProcessDrag(PointerEventData& data);

    /// Clears the selection when the press went to another selectable.
    void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
    /// Exit for every pointer's hover, drops the records and the selection.
    void ClearSelection();

    std::map<int, std::unique_ptr<PointerEventData>> m_PointerData;

private:
    MouseState mouseState_;
};

}  // namespace engine
