// Host operations that reach scene objects and their FSM components.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "fsm/fsm_action.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_params.h"
#include "fsm/state_machine.h"

namespace fsm {
namespace {

engine::GameObject* AsGameObject(engine::Object* object) {
    return dynamic_cast<engine::GameObject*>(object);
}

engine::GameObject* ResolveIn(const StateMachine& machine, const FsmOwnerDefault& target) {
    if (target.UsesOwner())
        return AsGameObject(machine.Owner());
    return AsGameObject(target.Chosen().Get());
}

// Gives null when the reference was never set, or when its object is gone or is no GameObject. An
// empty name takes the first machine on the object.
Fsm* ResolveFsmIn(const StateMachine& machine, const FsmComponentRef& ref) {
    if (!ref.IsSet())
        return nullptr;
    engine::GameObject* object = ResolveIn(machine, ref.Object());
    if (!object)
        return nullptr;
    if (ref.FsmName().empty())
        return object->GetComponent<Fsm>();
    return Fsm::Find(object, ref.FsmName());
}

}  // namespace

// FsmComponent is the one target kind told apart here; the others go by gameObject, which by
// default is the machine's own object.
void StateMachine::SendToObject(const FsmEventTarget& target, std::string_view event) {
    if (target.target == FsmEventTarget::Target::FsmComponent) {
        if (Fsm* fsm = ResolveFsmIn(*this, target.fsmComponent))
            fsm->SendEvent(event);
        return;
    }
    engine::GameObject* object = ResolveIn(*this, target.gameObject);
    if (!object)
        return;
    // Receivers may add or remove components: take Refs first.
    std::vector<engine::Ref<Fsm>> receivers;
    // An empty fsmName takes every machine. On an object with machines Door, Light and Door, the
    // fsmName Door sends to both Door machines and leaves out Light.
    for (Fsm* fsm : object->GetComponents<Fsm>()) {
        if (target.fsmName.empty() || fsm->FsmName() == target.fsmName)
            receivers.emplace_back(fsm);
    }
    // An earlier receiver may have destroyed a later one, so each Ref is tested just before its
    // send.
    for (const auto& fsm : receivers) {
        if (fsm)
            fsm->SendEvent(event);
    }
}

engine::GameObject* FsmStateAction::OwnerObject() const {
    return AsGameObject(Owner());
}

// An action without a machine resolves to nothing, even when the target is the owner.
engine::GameObject* FsmStateAction::ResolveObject(const FsmOwnerDefault& target) const {
    return machine_ ? ResolveIn(*machine_, target) : nullptr;
}

Fsm* FsmStateAction::OwnerFsm() const {
    return machine_ ? dynamic_cast<Fsm*>(machine_->Component()) : nullptr;
}

Fsm* FsmStateAction::ResolveFsm(const FsmComponentRef& ref) const {
    return machine_ ? ResolveFsmIn(*machine_, ref) : nullptr;
}

}  // namespace fsm
