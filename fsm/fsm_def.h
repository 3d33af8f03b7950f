#pragma once

// The plain definition of one state machine as authored on an "Fsm" component
// entry of a scene file. Reading it is separate from building the runtime, so
// both steps can be tested alone.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_def.h"
#include "fsm/fsm_variables.h"

namespace fsm {

/// The event raised when every action of the active state has finished.
inline constexpr std::string_view kFinishedEvent = "FINISHED";

struct VariableDef {
    std::string name;
    VariableType type = VariableType::Int;
    engine::FieldValue value;  // as authored; converted when the machine is built
};

struct ActionDef {
    std::string type;
    /// The action's entry in the component it was read from: its members but
    /// "type" are the parameters, in file order.
    const engine::FieldValue::Map* entry = nullptr;
    std::string where;
};

struct TransitionDef {
    std::string event;
    std::string target;
    std::string where;
};

struct StateDef {
    std::string name;
    std::vector<ActionDef> actions;
    std::vector<TransitionDef> transitions;
    std::string where;
};

struct FsmDef {
    std::string name = "FSM";
    std::string startState;  // the first state when not given
    /// Re-enabling the object restarts the machine from its start state.
    bool restartOnEnable = true;
    std::vector<std::string> events;
    std::vector<VariableDef> variables;
    std::vector<StateDef> states;
    std::vector<TransitionDef> globalTransitions;
    std::string file;
    std::string where;
};

/// Reads an FSM from the fields of its component entry. Each problem is added
/// to `issues` and the piece skipped; everything else is kept. The definition
/// refers into `component` for the actions' parameters: keep it alive while
/// the definition is used.
FsmDef ReadFsmDef(const engine::ComponentDef& component, std::string_view file,
                  std::vector<engine::LoadIssue>& issues);
FsmDef ReadFsmDef(engine::ComponentDef&& component, std::string_view file,
                  std::vector<engine::LoadIssue>& issues) = delete;

/// Reads a variables block: {"int": {"Name": 0}, "float": {...}, ...}.
std::vector<VariableDef> ReadVariableDefs(const engine::FieldValue& block, std::string_view file,
                                          std::string_view context,
                                          std::vector<engine::LoadIssue>& issues);

}  // namespace fsm
