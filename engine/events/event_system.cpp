/*
 * Drives one frame of input: Tick gathers the usable modules on the object, updates them, picks
 * one and lets it process. Enabled systems share one list, and only the front one ticks. Two flags
 * deal with handlers that call back in: selecting_ refuses a nested selection change, and
 * processing_ postpones the module's deactivation until Process has returned.
 */
#include "engine/events/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/events/base_input_module.h"
#include "engine/events/base_raycaster.h"
#include "engine/events/event_data.h"
#include "engine/events/event_handlers.h"
#include "engine/events/execute_events.h"

namespace engine {
namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> list;
    return list;
}
}  // namespace

// Systems queue in the order they were enabled. When the front one is disabled the next takes
// over, and a system that is enabled again joins at the back.
EventSystem* EventSystem::Current() {
    auto& list = Systems();
    return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() {
    auto& list = Systems();
    if (std::find(list.begin(), list.end(), this) == list.end())
        list.push_back(this);
}

void EventSystem::OnDisable() {
    // Switched off by a handler while its module is processing: the module's
    // records are in use, so it is deactivated once Process returns.
    if (processing_) {
        deactivatePending_ = true;
    } else if (BaseInputModule* m = currentModule_.Get()) {
        m->DeactivateModule();
        currentModule_ = nullptr;
    }
    // Leaves the list at once even when the deactivation has to wait, so Current() no longer
    // answers this system for the rest of the frame.
    auto& list = Systems();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
    if (selecting_) {
        Log::Error("EventSystem: cannot select " + (selected ? selected->Name() : "none") +
                   " while a selection change is in progress");
        return;
    }
    // Selecting the same object again sends no events.
    if (currentSelected_ == selected)
        return;
    BaseEventData fallback(Ref<EventSystem>(this));
    BaseEventData& data = pointer ? *pointer : fallback;
    selecting_ = true;
    ExecuteEvents::Execute(currentSelected_.Get(), data, &IDeselectHandler::OnDeselect);
    // Stored between the two events: an OnDeselect handler still reads the old selection, an
    // OnSelect handler the new one.
    currentSelected_ = selected;
    ExecuteEvents::Execute(currentSelected_.Get(), data, &ISelectHandler::OnSelect);
    selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) {
    results.clear();
    // A copy: a raycaster's filters are user code and may switch raycasters off.
    raycasters_ = RaycasterManager::GetRaycasters();
    for (BaseRaycaster* r : raycasters_) {
        if (!r || r->IsDestroying() || !r->IsActiveAndEnabled())
            continue;
        // Marks where this raycaster's hits begin, so that its priorities are written only to its
        // own. With 3 results present and 2 appended, indexes 3 and 4 are filled in. The final
        // sort needs these values to compare hits of different raycasters.
        std::size_t first = results.size();
        r->Raycast(eventData, results);
        const int sortPriority = r->SortOrderPriority();
        const int renderPriority = r->RenderOrderPriority();
        for (std::size_t i = first; i < results.size(); ++i) {
            results[i].sortOrderPriority = sortPriority;
            results[i].renderOrderPriority = renderPriority;
        }
    }
    SortRaycastResults(results);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* m = currentModule_.Get();
    return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (currentModule_ == module)
        return;
    if (BaseInputModule* old = currentModule_.Get())
        old->DeactivateModule();
    if (module)
        module->ActivateModule();
    // Set after both calls, so CurrentInputModule() still answers the old module while they run.
    currentModule_ = module;
}

void EventSystem::Tick() {
    if (Current() != this)
        return;
    modules_.clear();
    for (BaseInputModule* m : GetComponents<BaseInputModule>()) {
        if (m->IsActiveAndEnabled() && !m->IsDestroying())
            modules_.push_back(m);
    }
    for (BaseInputModule* m : modules_)
        m->UpdateModule();

    BaseInputModule* current = currentModule_.Get();
    // A current module that was disabled is missing from modules_; it is deactivated and cleared
    // here so that the choice below starts without it.
    if (current && std::find(modules_.begin(), modules_.end(), current) == modules_.end()) {
        current->DeactivateModule();
        currentModule_ = nullptr;
    }

    // The first willing module wins, so the order GetComponents gives is the priority. When none
    // is willing, the current one stays.
    for (BaseInputModule* m : modules_) {
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            ChangeEventModule(m);
            break;
        }
    }
    // With no module current and none willing, the first supported one is taken as a default.
    if (!currentModule_) {
        for (BaseInputModule* m : modules_) {
            if (m->IsModuleSupported()) {
                ChangeEventModule(m);
                break;
            }
        }
    }
    // The module that just became active processes at once, so the press
    // that woke it is not lost.
    Ref<BaseInputModule> processed = currentModule_;
    if (BaseInputModule* m = processed.Get()) {
        processing_ = true;
        m->Process();
        processing_ = false;
    }
    if (deactivatePending_) {
        deactivatePending_ = false;
        // A system switched off and on again during Process is active here, and its module carries
        // on undisturbed.
        if (!IsActiveAndEnabled()) {
            if (BaseInputModule* m = processed.Get())
                m->DeactivateModule();
            currentModule_ = nullptr;
        }
    }
}

}  // namespace engine
