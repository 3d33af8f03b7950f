/*
 * Keeps a list of references to FSM components and switches the state of those on it. Data calls
 * come in through the From variants, which turn an object into its FSMs and hand each to the plain
 * methods. References to destroyed FSMs read as none; they are swept out whenever an FSM is added
 * or removed. Awake must have run before the shared instance can be reached.
 */
#include "game/core/tg_fsm_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "fsm/fsm_component.h"
#include "game/core/tg_help_utils.h"

namespace {
constexpr std::size_t kInitialCapacity = 64;
}

void TGFsmController::Awake() {
    m_SP = this;
    // This only saves early reallocations; the list can grow past it.
    m_Maps.reserve(kInitialCapacity);
}

bool TGFsmController::Contains(const fsm::Fsm* fsm) const {
    if (fsm == nullptr)
        return false;
    // Only addresses are compared, so the given pointer is not dereferenced. Null is refused above
    // because it would match the entries of destroyed FSMs.
    return std::any_of(m_Maps.begin(), m_Maps.end(),
                       [fsm](const engine::Ref<fsm::Fsm>& r) { return r.Get() == fsm; });
}

void TGFsmController::AddFsm(fsm::Fsm* fsm) {
    if (fsm == nullptr)
        return;
    // Entries of destroyed FSMs go first, so the list does not grow with them.
    std::erase_if(m_Maps, [](const engine::Ref<fsm::Fsm>& r) { return !r; });
    if (Contains(fsm)) {
        engine::Log::Warning("TGFsmController: the FSM '" + fsm->FsmName() + "' of '" +
                             fsm->GetGameObject()->Name() + "' is already registered");
        return;
    }
    m_Maps.emplace_back(fsm);
}

void TGFsmController::RemoveFsm(fsm::Fsm* fsm) {
    // Dead entries go along with the match, so a null argument just sweeps the list.
    std::erase_if(m_Maps, [fsm](const engine::Ref<fsm::Fsm>& r) { return !r || r.Get() == fsm; });
}

namespace {

// The FSM components `target` names: itself, or those on the object.
std::vector<fsm::Fsm*> FsmsOf(engine::Object* target) {
    // A null target fails both casts and gives an empty list: AddFsmFrom then logs it as "none",
    // while RemoveFsmFrom does nothing.
    if (auto* one = dynamic_cast<fsm::Fsm*>(target))
        return {one};
    if (auto* object = dynamic_cast<engine::GameObject*>(target))
        return object->GetComponents<fsm::Fsm>();
    return {};
}

}  // namespace

void TGFsmController::AddFsmFrom(engine::Object* target) {
    const std::vector<fsm::Fsm*> fsms = FsmsOf(target);
    if (fsms.empty()) {
        engine::Log::Warning("TGFsmController.AddFsm: '" +
                             (target ? target->Name() : std::string("none")) +
                             "' is no FSM and carries none");
        return;
    }
    for (fsm::Fsm* one : fsms)
        AddFsm(one);
}

void TGFsmController::RemoveFsmFrom(engine::Object* target) {
    for (fsm::Fsm* one : FsmsOf(target))
        RemoveFsm(one);
}

void TGFsmController::ChangeFSMState(fsm::Fsm* fsm, std::string_view stateName) {
    // Membership is checked first, so a null or unregistered FSM never reaches the helper.
    if (Contains(fsm))
        TGHelpUtils::ChangeFSMState(fsm, stateName);
}
