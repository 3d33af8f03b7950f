/*
 * Reads a component's field tree into an FsmDef, and a block of variables into a list of
 * definitions. Bad input does not stop the reading: problems are added to the caller's issue list
 * with the place they were found, and the part concerned is skipped or keeps a default. ReadFsmDef
 * walks the top-level fields and passes states, transitions and variables on to the other readers.
 * Whether a start state or a transition's target really exists is not checked here.
 */
#include "fsm/fsm_def.h"

#include <algorithm>

#include "fsm/field_access.h"

namespace fsm {
namespace {

// Carries what the reading functions need to report a problem. It holds a view of the file name
// and a reference to the caller's list, so it must not outlive the call that made it.
struct Reader {
    std::string_view file;
    std::vector<engine::LoadIssue>& issues;
    std::string context;  // "FSM 'Drawer'"

    // Puts the context before the message, as in "FSM 'Drawer': states must be a list".
    void Issue(const std::string& where, const std::string& message) {
        issues.push_back({std::string(file), where, context + ": " + message});
    }
};

// A bad entry is reported and left out while the others are kept. The owner text goes in front of
// the messages, for example "state 'Open': ".
std::vector<TransitionDef> ReadTransitions(const engine::FieldValue& value, Reader& r,
                                           const std::string& owner) {
    std::vector<TransitionDef> out;
    const auto* map = AsMap(value);
    if (!map) {
        r.Issue(value.where, owner + "transitions must be a map of event to state, not " +
                                 std::string(KindName(value)));
        return out;
    }
    for (const auto& [event, target] : *map) {
        const std::string* name = AsString(target);
        if (!name || name->empty()) {
            r.Issue(target.where, owner + "transition on '" + event + "' must name a state");
            continue;
        }
        // The target stays a plain name, since the state it names may come later in the list and
        // not be read yet.
        out.push_back({event, *name, target.where});
    }
    return out;
}

StateDef ReadState(const engine::FieldValue& value, std::size_t index, Reader& r) {
    StateDef state;
    state.where = value.where;
    const auto* map = AsMap(value);
    if (!map) {
        r.Issue(value.where, "state " + std::to_string(index) + " must be a map");
        return state;
    }
    // The name is looked up before the loop because the messages about the other members quote it,
    // whatever order the members come in.
    if (const auto* name = AsString(Find(*map, "name")); name && !name->empty()) {
        state.name = *name;
    } else {
        // The index counts from zero, so an unnamed third entry becomes "State 2".
        state.name = "State " + std::to_string(index);
        r.Issue(value.where,
                "state " + std::to_string(index) + " has no name; called '" + state.name + "'");
    }
    const std::string owner = "state '" + state.name + "': ";
    for (const auto& [key, member] : *map) {
        if (key == "name")
            continue;
        if (key == "actions") {
            const auto* list = AsList(member);
            if (!list) {
                r.Issue(member.where, owner + "actions must be a list");
                continue;
            }
            for (std::size_t i = 0; i < list->size(); ++i) {
                const auto& entry = (*list)[i];
                const auto* fields = AsMap(entry);
                // An entry that is not a map gives a null type too, so it is reported and skipped
                // like one without a type.
                const std::string* type = fields ? AsString(Find(*fields, "type")) : nullptr;
                if (!type || type->empty()) {
                    r.Issue(entry.where,
                            owner + "action " + std::to_string(i) + " has no \"type\"; skipped");
                    continue;
                }
                // The action is given the address of the map inside the component's fields, not a
                // copy. The component must stay alive and unchanged for as long as that address is
                // used.
                state.actions.push_back(ActionDef{*type, fields, entry.where});
            }
        } else if (key == "transitions") {
            state.transitions = ReadTransitions(member, r, owner);
        } else {
            r.Issue(member.where, owner + "unknown member '" + key + "'");
        }
    }
    return state;
}

}  // namespace

// The block has two levels, type and then name: {"int": {"count": 3, "max": 5}} gives two int
// variables. The values are passed on without checking that they fit the type. Issues are
// appended, so entries already in the caller's list stay.
std::vector<VariableDef> ReadVariableDefs(const engine::FieldValue& block, std::string_view file,
                                          std::string_view context,
                                          std::vector<engine::LoadIssue>& issues) {
    Reader r{file, issues, std::string(context)};
    std::vector<VariableDef> out;
    const auto* map = AsMap(block);
    if (!map) {
        r.Issue(block.where, "variables must be a map of type to variables");
        return out;
    }
    for (const auto& [typeName, vars] : *map) {
        auto type = VariableTypeFromName(typeName);
        if (!type) {
            r.Issue(vars.where, "unknown variable type '" + typeName +
                                    "' (int, float, bool, string, vector3, object, sceneObject)");
            continue;
        }
        const auto* entries = AsMap(vars);
        if (!entries) {
            r.Issue(vars.where, "'" + typeName + "' variables must be a map of name to value");
            continue;
        }
        for (const auto& entry : *entries) {
            const std::string& name = entry.first;
            const engine::FieldValue& value = entry.second;
            // Names are compared across all types, so "count" under int and again under float is a
            // duplicate, and whichever the map yields first is kept.
            bool duplicate = std::any_of(out.begin(), out.end(),
                                         [&](const VariableDef& d) { return d.name == name; });
            if (duplicate) {
                r.Issue(value.where, "variable '" + name + "' is declared twice; first kept");
                continue;
            }
            out.push_back({name, *type, value});
        }
    }
    return out;
}

FsmDef ReadFsmDef(const engine::ComponentDef& component, std::string_view file,
                  std::vector<engine::LoadIssue>& issues) {
    FsmDef def;
    def.file = std::string(file);
    def.where = component.where;
    const auto& fields = component.fields;
    // Read ahead of the loop because the name goes into the context of each message below. A
    // missing or empty name leaves the default of FsmDef in place.
    if (const auto* name = AsString(Find(fields, "fsmName")); name && !name->empty()) {
        def.name = *name;
    }
    Reader r{file, issues, "FSM '" + def.name + "'"};

    for (const auto& [key, value] : fields) {
        // The value was taken above; this branch checks its type and keeps the key from being
        // reported as unknown.
        if (key == "fsmName") {
            if (!AsString(value))
                r.Issue(value.where, "fsmName must be a string");
        } else if (key == "startState") {
            if (const auto* s = AsString(value))
                def.startState = *s;
            else
                r.Issue(value.where, "startState must be a string");
        } else if (key == "restartOnEnable") {
            // Only a real boolean counts: the number 1 or the string "true" is reported and the
            // default stays.
            if (const bool* b = std::get_if<bool>(&value.value))
                def.restartOnEnable = *b;
            else
                r.Issue(value.where, "restartOnEnable must be true or false");
        } else if (key == "events") {
            const auto* list = AsList(value);
            if (!list) {
                r.Issue(value.where, "events must be a list of names");
                continue;
            }
            for (const auto& e : *list) {
                const auto* name = AsString(e);
                if (!name || name->empty()) {
                    // A repeated event, unlike a repeated state or variable, is dropped without an
                    // issue: open, close, open gives open, close.
                    r.Issue(e.where, "an event must be a non-empty name");
                } else if (std::find(def.events.begin(), def.events.end(), *name) ==
                           def.events.end()) {
                    def.events.push_back(*name);
                }
            }
        } else if (key == "variables") {
            def.variables = ReadVariableDefs(value, file, r.context, issues);
        } else if (key == "states") {
            const auto* list = AsList(value);
            if (!list) {
                r.Issue(value.where, "states must be a list");
                continue;
            }
            for (std::size_t i = 0; i < list->size(); ++i) {
                StateDef state = ReadState((*list)[i], i, r);
                // Generated names take part as well. If the first state is called "State 1" and
                // the second has no name, the second also becomes "State 1" and is dropped.
                bool duplicate =
                    std::any_of(def.states.begin(), def.states.end(),
                                [&](const StateDef& s) { return s.name == state.name; });
                if (duplicate) {
                    r.Issue(state.where, "state '" + state.name + "' is defined twice; first kept");
                    continue;
                }
                def.states.push_back(std::move(state));
            }
        } else if (key == "globalTransitions") {
            // No owner text is passed: these transitions belong to the machine itself, which the
            // context already names.
            def.globalTransitions = ReadTransitions(value, r, "");
        } else {
            r.Issue(value.where, "unknown member '" + key + "'");
        }
    }
    // Done after the loop, because startState and states can come in either order. Without a start
    // state, or with an empty one, the first state kept from the list is used.
    if (def.states.empty()) {
        r.Issue(component.where, "has no states; it will do nothing");
    } else if (def.startState.empty()) {
        def.startState = def.states.front().name;
    }
    return def;
}

}  // namespace fsm
