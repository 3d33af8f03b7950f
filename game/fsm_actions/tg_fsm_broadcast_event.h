#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class TypeRegistry;
}
namespace fsm {
class Fsm;
}

/// Forwards a named event to one machine; animation events call SendEvent.
class TGFsmBroadcastEvent : public engine::Behaviour {
public:
    engine::Ref<fsm::Fsm> m_TargetFsm;

    void SendEvent(std::string eventName);

    static void RegisterType(engine::TypeRegistry& registry);
};
