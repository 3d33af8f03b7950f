/*
 * Writes a dropped item's ID into an int variable of a named state machine, keeping the machine it
 * found in the caller's cache.
 */
#include "game/drag/drop_fsm_target.h"

#include "fsm/fsm_component.h"
#include "fsm/fsm_variables.h"

bool WriteDropId(const fsm::FsmStateAction& action, engine::GameObject* go,
                 const std::string& fsmName, const std::string& variableName, int id,
                 DropFsmCache& cache) {
    // A failed lookup leaves cache.fsm null, so the next drop searches again even for the same
    // object and name.
    if (cache.goLastFrame.Get() != go || cache.fsmNameLastFrame != fsmName || !cache.fsm) {
        cache.goLastFrame = go;
        cache.fsmNameLastFrame = fsmName;
        cache.fsm = fsm::Fsm::Find(go, fsmName);
    }
    if (!cache.fsm) {
        action.LogWarning("Could not find FSM: " + fsmName);
        return false;
    }
    if (std::shared_ptr<fsm::FsmVariable> var = cache.fsm->IntVariable(variableName))
        var->Int(id);
    else
        action.LogWarning("Could not find variable: " + variableName);
    return true;
}
