#pragma once

#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}
namespace fsm {
class Fsm;
}

/// A registry of FSM components through which a scene's own logic switches a
/// registered FSM's state. The last one created is the shared instance; it and
/// its entries read as none once their objects are gone. Main thread only.
class TGFsmController : public engine::Behaviour {
public:
    /// The instance, or null when none exists (or it was destroyed).
    static TGFsmController* SP() { return m_SP.Get(); }

    /// Registers `fsm` once; a second registration keeps the first (logged).
    void AddFsm(fsm::Fsm* fsm);
    /// Forgets `fsm` when registered.
    void RemoveFsm(fsm::Fsm* fsm);
    /// The forms scene data calls ("AddFsm", "RemoveFsm" through CallMethod): an
    /// FSM component, or an object, meaning each FSM component on it. Anything
    /// else is logged and ignored.
    void AddFsmFrom(engine::Object* target);
    void RemoveFsmFrom(engine::Object* target);
    /// Switches a registered FSM to `stateName` (or makes it start there); an
    /// FSM not registered is left alone.
    void ChangeFSMState(fsm::Fsm* fsm, std::string_view stateName);
    /// Whether `fsm` is registered (and still exists).
    bool Contains(const fsm::Fsm* fsm) const;

protected:
    void Awake() override;

private:
    static inline engine::Ref<TGFsmController> m_SP;
    std::vector<engine::Ref<fsm::Fsm>> m_Maps;
};
