#pragma once

// The lookup both drop actions make when something lands on their target:
// the machine named fsmName on the target (cached while target and name stay
// the same), then its int variable.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "fsm/fsm_action.h"

namespace fsm {
class Fsm;
}

struct DropFsmCache {
    engine::Ref<engine::GameObject> goLastFrame;
    std::string fsmNameLastFrame;
    engine::Ref<fsm::Fsm> fsm;
};

/// Writes `id` into `variableName` of the machine `fsmName` on `go`. False
/// (with the warning "Could not find FSM: NAME") when there is no such
/// machine; a missing variable only warns ("Could not find variable: NAME").
bool WriteDropId(const fsm::FsmStateAction& action, engine::GameObject* go,
                 const std::string& fsmName, const std::string& variableName, int id,
                 DropFsmCache& cache);
