#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/raycast_result.h"

namespace engine {

class BaseEventData;
class BaseInputModule;
class BaseRaycaster;
class GameObject;
class PointerEventData;

/// Tuning of pointer input.
struct EventSystemDefaults {
    /// Pixels a pointer must travel from its press before a drag begins.
    static constexpr int kPixelDragThreshold = 10;
};

/// Runs the input modules on its object, keeps the selected object and merges
/// the raycasters' hits. It works in the frame's event step, before every
/// behaviour's Update (see RegisterEventSystemStep).
class EventSystem : public Behaviour {
public:
    /// The event system that runs this frame: the first enabled one; null when none.
    static EventSystem* Current();

    GameObject* FirstSelectedGameObject() const { return firstSelected_.Get(); }
    void FirstSelectedGameObject(GameObject* object) { firstSelected_ = object; }
    GameObject* CurrentSelectedGameObject() const { return currentSelected_.Get(); }

    /// Whether modules send move, submit and cancel events.
    bool SendNavigationEvents() const { return sendNavigationEvents_; }
    void SendNavigationEvents(bool send) { sendNavigationEvents_ = send; }
    /// Drag threshold in pixels.
    int PixelDragThreshold() const { return pixelDragThreshold_; }
    void PixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    /// The module processing input; null before the first frame.
    BaseInputModule* CurrentInputModule() const { return currentModule_.Get(); }
    /// True while a selection change is sending its deselect/select events.
    bool AlreadySelecting() const { return selecting_; }

    /// Deselects the old object and selects `selected` (null clears the selection).
    /// A call made while a change is in progress is refused with a log line.
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer = nullptr);

    /// Every raycaster's hits under the pointer, topmost first.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    /// Whether the pointer with this id is over an object that a raycaster hit.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    /// One frame: updates every module, switches to the first module that
    /// should be active, and lets the active one process.
    void Tick();

protected:
    /// Become and stop being a candidate for Current(): an override must call these.
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChangeEventModule(BaseInputModule* module);

    Ref<GameObject> firstSelected_;
    Ref<GameObject> currentSelected_;
    Ref<BaseInputModule> currentModule_;
    bool sendNavigationEvents_ = true;
    int pixelDragThreshold_ = EventSystemDefaults::kPixelDragThreshold;
    bool selecting_ = false;
    bool processing_ = false;                 // the current module's Process is running
    bool deactivatePending_ = false;          // disabled during it
    std::vector<BaseInputModule*> modules_;   // scratch, refilled each frame
    std::vector<BaseRaycaster*> raycasters_;  // scratch, refilled each raycast
};

}  // namespace engine
