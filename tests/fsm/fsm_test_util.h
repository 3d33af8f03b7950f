#pragma once

// Helpers for the state-machine tests: a recording action and machines built
// from JSON text the way a scene file holds them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_def.h"
#include "fsm/action_registry.h"
#include "fsm/fsm_action.h"
#include "fsm/fsm_binding.h"
#include "fsm/state_machine.h"

namespace fsm_test {

/// Every hook call of every Record action, as "hook:name" ("enter:a", "event:a:GO").
std::vector<std::string>& Journal();

/// Records its hooks into Journal(). Parameters:
///  name        label in the journal
///  finishOnEnter, finishAfter (frames; 0 = never by update)
///  eat         an event its event hook consumes
///  sendOnEnter / sendOnExit  events sent to the own machine from those hooks
///  setStateOnEnter           a state asked for from enter
///  keepState   clears the machine's restart-on-enable flag when initialised
class Record : public fsm::FsmStateAction {
public:
    fsm::FsmString name;
    fsm::FsmBool finishOnEnter;
    fsm::FsmInt finishAfter;
    fsm::FsmString eat;
    fsm::FsmEvent sendOnEnter;
    fsm::FsmEvent sendOnExit;
    fsm::FsmString setStateOnEnter;
    fsm::FsmBool keepState;

    void Params(fsm::FsmParamList& p) override {
        p("name", name)("finishOnEnter", finishOnEnter)("finishAfter", finishAfter)("eat", eat)(
            "sendOnEnter", sendOnEnter)("sendOnExit", sendOnExit)(
            "setStateOnEnter", setStateOnEnter)("keepState", keepState);
    }
    void Init() override;
    void OnEnter() override;
    void OnUpdate() override;
    bool OnEvent(std::string_view event) override;
    void OnExit() override;

private:
    int frames_ = 0;
};

/// Holds every parameter kind, to test binding.
class AllKinds : public fsm::FsmStateAction {
public:
    fsm::FsmInt i;
    fsm::FsmFloat f;
    fsm::FsmBool b;
    fsm::FsmString s;
    fsm::FsmVector3 v;
    fsm::FsmObject o{"TestAsset"};
    fsm::FsmEvent e;
    fsm::FsmEventTarget t;
    fsm::FsmOwnerDefault g;
    fsm::FsmComponentRef c;

    AllKinds() { Last() = this; }
    ~AllKinds() override {
        if (Last() == this)
            Last() = nullptr;
    }
    /// The one most recently created.
    static AllKinds*& Last() {
        static AllKinds* last = nullptr;
        return last;
    }

    void Reset() override {
        i = 7;
        f = 1.5f;
    }
    void Params(fsm::FsmParamList& p) override {
        p("i", i)("f", f)("b", b)("s", s)("v", v)("o", o)("e", e)("t", t)("g", g)("c", c);
    }
};

/// The generic actions plus Record and AllKinds.
const fsm::ActionRegistry& TestRegistry();

/// The component entry of `fsmJson` (an {"type": "Fsm", ...} object) read as a scene file does.
engine::ComponentDef ReadComponent(std::string_view fsmJson);

/// A machine built from `fsmJson`; its load issues go to `issues` when given,
/// else the test fails on any.
std::unique_ptr<fsm::StateMachine> BuildMachine(
    std::string_view fsmJson, std::vector<engine::LoadIssue>* issues = nullptr,
    const fsm::FsmBindContext& context = fsm::FsmBindContext());

/// Begins an engine frame of `dt` seconds and updates the machine in it.
void NextFrame(fsm::StateMachine& machine, float dt);

/// Journal lines since the last call.
std::vector<std::string> TakeJournal();

}  // namespace fsm_test
