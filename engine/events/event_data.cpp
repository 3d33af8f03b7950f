/*
 * Answers an event's questions about the current module and the selection by asking its event
 * system, with null when there is none.
 */
#include "engine/events/event_data.h"

#include "engine/events/event_system.h"

namespace engine {

BaseInputModule* BaseEventData::CurrentInputModule() const {
    EventSystem* es = eventSystem_.Get();
    return es ? es->CurrentInputModule() : nullptr;
}

GameObject* BaseEventData::SelectedObject() const {
    EventSystem* es = eventSystem_.Get();
    return es ? es->CurrentSelectedGameObject() : nullptr;
}

// Passes this record along, so the deselect and select handlers receive it instead of a fresh one.
void BaseEventData::SelectedObject(GameObject* obj) {
    if (EventSystem* es = eventSystem_.Get())
        es->SetSelectedGameObject(obj, this);
}

}  // namespace engine
