// Building a machine from its definition: variables, actions with their
// parameters bound, transitions resolved to states.

#include <cmath>
#include <limits>

#include "fsm/action_registry.h"
#include "fsm/field_access.h"
#include "fsm/fsm_action.h"
#include "fsm/fsm_binding.h"
#include "fsm/fsm_def.h"
#include "fsm/fsm_globals.h"
#include "fsm/fsm_params.h"
#include "fsm/state_machine.h"
#include "fsm/variable_values.h"

namespace fsm {
namespace {

using engine::FieldValue;

// Ends the type errors below, so that they name the kind of value found as well as the kind
// expected.
std::string Got(const FieldValue& v) {
    return "got " + std::string(KindName(v));
}

// The type of out selects the overload. JSON-like numbers arrive as double, so a whole value such
// as 3.0 is accepted as 3 while 2.5 is refused. The range test comes before the cast because
// converting an out-of-range double to int is undefined; NaN fails the floor comparison and
// infinity fails the range test. On failure out is left alone.
bool ReadConstant(const FieldValue& v, int& out, std::string& error) {
    double d;
    if (ReadNumber(v, d) && std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(d);
        return true;
    }
    error = "expected an int, " + Got(v);
    return false;
}
// Whole numbers are accepted too, and the double is narrowed to the nearest float precision.
bool ReadConstant(const FieldValue& v, float& out, std::string& error) {
    double d;
    if (ReadNumber(v, d)) {
        out = static_cast<float>(d);
        return true;
    }
    error = "expected a number, " + Got(v);
    return false;
}
// Only a real boolean passes; 0, 1 and the string "true" are errors.
bool ReadConstant(const FieldValue& v, bool& out, std::string& error) {
    if (const bool* b = std::get_if<bool>(&v.value)) {
        out = *b;
        return true;
    }
    error = "expected true or false, " + Got(v);
    return false;
}
bool ReadConstant(const FieldValue& v, std::string& out, std::string& error) {
    if (const std::string* s = AsString(v)) {
        out = *s;
        return true;
    }
    error = "expected a string, " + Got(v);
    return false;
}
// Takes two or three numbers; a missing z stays 0, so [1, 2] becomes (1, 2, 0). The size is
// checked before the loop because c has room for three, and out is written only once all elements
// were read.
bool ReadConstant(const FieldValue& v, Vector3& out, std::string& error) {
    const auto* list = AsList(v);
    double c[3] = {0, 0, 0};
    bool ok = list && (list->size() == 2 || list->size() == 3);
    for (std::size_t i = 0; ok && i < list->size(); ++i)
        ok = ReadNumber((*list)[i], c[i]);
    if (!ok) {
        error = "expected [x, y] or [x, y, z], " + Got(v);
        return false;
    }
    out = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
    return true;
}

// Resolves the variable a {"var": name} binding names: the machine's own, then the globals.
struct BindEnv {
    // Both members are references, so a BindEnv is meant to live no longer than the Build call
    // that creates it.
    const StateMachine& machine;
    const FsmBindContext& context;

    // Answers false with an error for a bad binding; sets `var` null for a none binding.
    bool Variable(const FieldValue& v, std::initializer_list<VariableType> types,
                  std::shared_ptr<FsmVariable>& var, std::string& error) const {
        const FieldValue* name = Find(v, "var");
        var = nullptr;
        // A missing or null name, like the empty one below, is a valid way to say none: the answer
        // is true with var null, and callers must check var before binding.
        if (!name || IsNull(*name))
            return true;
        const std::string* text = AsString(*name);
        if (!text) {
            error = "\"var\" must name a variable, " + Got(*name);
            return false;
        }
        if (text->empty())
            return true;
        // The machine's own variable hides a global one of the same name, even if its type then
        // turns out not to fit.
        auto found = machine.Variables().Find(*text);
        if (!found)
            found = FsmGlobals::Variables().Find(*text);
        if (!found) {
            error = "variable '" + *text + "' does not exist";
            return false;
        }
        // Types must match exactly; an Int variable is not accepted for a Float parameter.
        for (VariableType t : types) {
            if (found->Type() == t) {
                var = found;
                return true;
            }
        }
        // Names only the first accepted type, so callers should list the most usual one first.
        error = "variable '" + *text + "' is " + std::string(VariableTypeName(found->Type())) +
                ", not " + std::string(VariableTypeName(*types.begin()));
        return false;
    }
};

// The key alone decides: {"var": null} is still a binding, to none, and is not read as a constant.
bool IsBinding(const FieldValue& v) {
    return AsMap(v) && Find(v, "var");
}

// Binds the parameter classes that hold a plain value. Null gives none, a {"var": name} map shares
// the variable itself, so later changes to it are seen, and anything else must be a constant of
// the parameter's own type. P::kVariableType ties each class to the one variable type it may bind.
template <class P>
bool BindValue(P& p, const FieldValue& v, const BindEnv& env, std::string& error) {
    if (IsNull(v)) {
        p.SetNone();
        return true;
    }
    if (IsBinding(v)) {
        std::shared_ptr<FsmVariable> var;
        if (!env.Variable(v, {P::kVariableType}, var, error))
            return false;
        if (var)
            p.Bind(var);
        else
            p.SetNone();
        return true;
    }
    decltype(p.Value()) constant{};
    // Read into a local first, so a bad constant leaves the default from Reset in place.
    if (!ReadConstant(v, constant, error))
        return false;
    p.SetConstant(std::move(constant));
    return true;
}

// Tries the forms in order: null, the words "owner" or "self", a variable, then a scene reference.
// The context comes last because it receives whatever the earlier forms did not claim, including
// other strings.
bool BindTarget(FsmOwnerDefault& p, const FieldValue& v, const BindEnv& env, std::string& error) {
    if (IsNull(v)) {
        p.SetNone();
        return true;
    }
    if (const std::string* s = AsString(v); s && (*s == "owner" || *s == "self")) {
        p.SetOwner();
        return true;
    }
    if (IsBinding(v)) {
        std::shared_ptr<FsmVariable> var;
        // Both object types are accepted, since a target may be held in either kind of variable.
        if (!env.Variable(v, {VariableType::SceneObject, VariableType::Object}, var, error)) {
            return false;
        }
        if (var)
            p.Bind(var);
        else
            p.SetNone();
        return true;
    }
    auto object = env.context.ResolveObject(v, error);
    // The context has already filled error, so it is passed on unchanged.
    if (!object)
        return false;
    p.SetObject(object);
    return true;
}

// Accepts {"object": ..., "fsmName": ...} or, in short, just the object value. Thus "owner" alone
// means the owner with an empty FSM name, which stands for its first FSM. The parts are collected
// in locals and p is set only when both were read.
bool BindComponent(FsmComponentRef& p, const FieldValue& v, const BindEnv& env,
                   std::string& error) {
    if (IsNull(v)) {
        p.SetNone();
        return true;
    }
    FsmOwnerDefault object;
    std::string fsmName;
    // Without an "object" key the whole value is the target, which lets a map that is itself a
    // scene reference or a variable binding through to BindTarget.
    const FieldValue* objectValue = &v;
    if (AsMap(v) && Find(v, "object")) {
        objectValue = Find(v, "object");
        if (const FieldValue* name = Find(v, "fsmName")) {
            if (!ReadConstant(*name, fsmName, error))
                return false;
        }
    }
    if (!BindTarget(object, *objectValue, env, error))
        return false;
    p.Set(std::move(object), std::move(fsmName));
    return true;
}

// The form of the value selects the target: a word for self or broadcast, a map with "object" for
// an object, a map with "fsm" for one component. "object" is tested first, so it wins when a map
// has both keys. Null is not accepted here.
bool BindEventTarget(FsmEventTarget& p, const FieldValue& v, const BindEnv& env,
                     std::string& error) {
    if (const std::string* s = AsString(v)) {
        if (*s == "self") {
            p.target = FsmEventTarget::Target::Self;
            return true;
        }
        if (*s == "broadcast") {
            p.target = FsmEventTarget::Target::Broadcast;
            return true;
        }
    }
    if (AsMap(v)) {
        if (const FieldValue* object = Find(v, "object")) {
            p.target = FsmEventTarget::Target::GameObject;
            // An omitted fsmName must mean no name, so one left by a default is removed first.
            p.fsmName.clear();
            if (const FieldValue* name = Find(v, "fsmName")) {
                if (!ReadConstant(*name, p.fsmName, error))
                    return false;
            }
            return BindTarget(p.gameObject, *object, env, error);
        }
        if (const FieldValue* fsm = Find(v, "fsm")) {
            p.target = FsmEventTarget::Target::FsmComponent;
            return BindComponent(p.fsmComponent, *fsm, env, error);
        }
    }
    error =
        "expected \"self\", \"broadcast\", {\"object\": ..., \"fsmName\": ...} or "
        "{\"fsm\": ...}, " +
        Got(v);
    return false;
}

// Unlike BindTarget, a string here is a resource path and not a scene reference. The asset is
// loaded now, during the build, using the kind the parameter was declared with; for example,
// SetSprite's parameter asks for a "Sprite".
bool BindObject(FsmObject& p, const FieldValue& v, const BindEnv& env, std::string& error) {
    if (IsNull(v)) {
        p.SetNone();
        return true;
    }
    if (IsBinding(v)) {
        std::shared_ptr<FsmVariable> var;
        if (!env.Variable(v, {VariableType::Object}, var, error))
            return false;
        if (var)
            p.Bind(var);
        else
            p.SetNone();
        return true;
    }
    const std::string* path = AsString(v);
    if (!path) {
        error = "expected a resource path, " + Got(v);
        return false;
    }
    // An empty path means none and loads nothing, so it raises no error.
    if (path->empty()) {
        p.SetNone();
        return true;
    }
    auto asset = env.context.LoadAsset(p.AssetKind(), *path, error);
    if (!asset)
        return false;
    p.SetConstant(asset);
    return true;
}

// Chooses the binder from the parameter's kind. The static_casts are unchecked, so Kind() must
// agree with the concrete class; a new ParamKind needs its own case here.
bool BindParam(FsmParam& param, const FieldValue& v, const BindEnv& env, std::string& error) {
    switch (param.Kind()) {
        case ParamKind::Int:
            return BindValue(static_cast<FsmInt&>(param), v, env, error);
        case ParamKind::Float:
            return BindValue(static_cast<FsmFloat&>(param), v, env, error);
        case ParamKind::Bool:
            return BindValue(static_cast<FsmBool&>(param), v, env, error);
        case ParamKind::String:
            return BindValue(static_cast<FsmString&>(param), v, env, error);
        case ParamKind::Vector3:
            return BindValue(static_cast<FsmVector3&>(param), v, env, error);
        case ParamKind::Object:
            return BindObject(static_cast<FsmObject&>(param), v, env, error);
        case ParamKind::Event: {
            auto& e = static_cast<FsmEvent&>(param);
            // Null clears the event name, which removes a default that Reset may have given.
            if (IsNull(v)) {
                e.Name({});
                return true;
            }
            // Only the form is checked here; Build checks afterwards whether the machine knows the
            // event.
            std::string name;
            if (!ReadConstant(v, name, error))
                return false;
            e.Name(std::move(name));
            return true;
        }
        case ParamKind::EventTarget:
            return BindEventTarget(static_cast<FsmEventTarget&>(param), v, env, error);
        case ParamKind::TargetObject:
            return BindTarget(static_cast<FsmOwnerDefault&>(param), v, env, error);
        case ParamKind::FsmComponent:
            return BindComponent(static_cast<FsmComponentRef&>(param), v, env, error);
    }
    return false;
}

}  // namespace

// Gives a variable its value from data, by the variable's own type. Each case reads or resolves
// first and writes last, so a failure returns false with the variable unchanged. Null is accepted
// only for the two object types, where it leaves the variable as it is; for the others it is a
// type error.
bool ApplyAuthoredValue(FsmVariable& var, const FieldValue& value, const FsmBindContext& context,
                        std::string& error) {
    switch (var.Type()) {
        case VariableType::Int: {
            int i;
            if (!ReadConstant(value, i, error))
                return false;
            var.Int(i);
            return true;
        }
        case VariableType::Float: {
            float f;
            if (!ReadConstant(value, f, error))
                return false;
            var.Float(f);
            return true;
        }
        case VariableType::Bool: {
            bool b;
            if (!ReadConstant(value, b, error))
                return false;
            var.Bool(b);
            return true;
        }
        case VariableType::String: {
            std::string s;
            if (!ReadConstant(value, s, error))
                return false;
            var.String(std::move(s));
            return true;
        }
        case VariableType::Vector3: {
            Vector3 v;
            if (!ReadConstant(value, v, error))
                return false;
            var.Vector(v);
            return true;
        }
        case VariableType::Object: {
            if (IsNull(value))
                return true;
            // {"kind": "Sprite", "asset": "Sprites/x"}: the kind says how to load it.
            const std::string* kind = AsString(Find(value, "kind"));
            // AsString accepts the null that Find gives for an absent key, so a value without
            // "kind" or "asset" ends in the error below.
            const std::string* path = AsString(Find(value, "asset"));
            if (!kind || !path) {
                error = "expected {\"kind\": ..., \"asset\": path}, " + Got(value);
                return false;
            }
            auto asset = context.LoadAsset(*kind, *path, error);
            if (!asset)
                return false;
            var.ObjectValue(std::move(asset));
            return true;
        }
        case VariableType::SceneObject: {
            if (IsNull(value))
                return true;
            // The form of the reference is left to the context, unlike an asset, whose keys are
            // read here.
            auto object = context.ResolveObject(value, error);
            if (!object)
                return false;
            var.ObjectValue(object);
            return true;
        }
    }
    return false;
}

// Turns a definition into a runnable machine in a fixed order: variables, state names, then each
// state's actions and transitions, then global transitions and the start state. Later steps look
// up what earlier ones stored. Problems are added to issues and the build goes on, so one pass
// reports them all and the rest of the machine remains usable.
void StateMachine::Build(const FsmDef& def, const ActionRegistry& registry,
                         const FsmBindContext& context, std::vector<engine::LoadIssue>& issues) {
    name_ = def.name;
    restartOnEnable_ = def.restartOnEnable;
    // Must be copied before transitions and event parameters are handled, because HasEvent is
    // asked about both.
    events_ = def.events;
    startState_ = def.startState;
    const std::string fsmText = "FSM '" + def.name + "'";
    auto issue = [&](const std::string& where, const std::string& message) {
        issues.push_back({def.file, where, message});
    };

    for (const VariableDef& v : def.variables) {
        auto var = variables_.Add(v.name, v.type);
        if (!var)
            continue;  // the reader already refused duplicates
        std::string error;
        // A refused value is only reported. The variable stays, so parameters bound to it by name
        // still resolve.
        if (!ApplyAuthoredValue(*var, v.value, context, error)) {
            issue(v.value.where, fsmText + ": variable '" + v.name + "': " + error);
        }
    }

    states_.clear();
    states_.reserve(def.states.size());
    // Every state is created by name before any transition is resolved, so a transition may lead
    // to a state defined later. The order follows def.states, which lets the loop below use one
    // index for both.
    for (const StateDef& s : def.states)
        states_.push_back(State{s.name, {}, {}});

    const BindEnv env{*this, context};
    // Shared by state and global transitions. owner is a callable that yields the message prefix,
    // so no text is put together for a transition without problems.
    auto resolve = [&](const TransitionDef& t, auto owner) {
        // The target's index is looked up once here and its name kept beside it. An unknown target
        // leaves a negative index; it and an unknown event are reported, but the transition is
        // still returned and stored.
        Transition out{t.event, StateIndex(t.target), t.target};
        if (out.target < 0) {
            issue(t.where, owner() + ": transition on '" + t.event + "' leads to unknown state '" +
                               t.target + "'");
        }
        if (!HasEvent(t.event)) {
            issue(t.where, owner() + ": transition on unknown event '" + t.event + "'");
        }
        return out;
    };

    for (std::size_t si = 0; si < def.states.size(); ++si) {
        const StateDef& sdef = def.states[si];
        State& state = states_[si];
        // Message prefixes are built only when there is something to report.
        auto stateText = [&] { return fsmText + ", state '" + sdef.name + "'"; };
        for (std::size_t ai = 0; ai < sdef.actions.size(); ++ai) {
            const ActionDef& adef = sdef.actions[ai];
            auto actionText = [&] {
                // ai is the position in the definition, so the numbers still match the data after
                // an unknown action has been skipped.
                return stateText() + ", action " + std::to_string(ai) + " '" + adef.type + "'";
            };
            auto action = registry.Create(adef.type);
            if (!action) {
                issue(adef.where, actionText() + ": unknown action type; skipped");
                continue;
            }
            // Set before Reset and Params, so host operations such as LogWarning can already name
            // the machine and state. The action keeps a plain pointer to this machine, which
            // therefore has to stay at the same address.
            action->machine_ = this;
            // StateName uses this to index states_, so states must not be reordered after the
            // build.
            action->state_ = static_cast<int>(si);
            action->type_ = adef.type;
            // Defaults first, data second: parameters absent from the data keep what Reset gave
            // them, and calling Reset later would wipe out the bound values.
            action->Reset();
            // Collects pointers to the action's own parameter members by name, so binding through
            // an entry writes straight into the action.
            FsmParamList params;
            action->Params(params);
            for (const auto& [key, value] : *adef.entry) {
                // Names the action class and was used above, so it is not a parameter.
                if (key == "type")
                    continue;
                FsmParam* param = nullptr;
                // There is no break, so if an action declares one name twice, the later
                // declaration receives the value.
                for (const auto& entry : params.Entries()) {
                    if (entry.name == key)
                        param = entry.param;
                }
                if (!param) {
                    issue(value.where, actionText() + ": unknown parameter '" + key + "'");
                    continue;
                }
                std::string error;
                if (!BindParam(*param, value, env, error)) {
                    issue(value.where, actionText() + ": parameter '" + key + "' (" +
                                           std::string(ParamKindName(param->Kind())) +
                                           "): " + error + "; default kept");
                    continue;
                }
                if (param->Kind() == ParamKind::Event) {
                    const auto& name = static_cast<FsmEvent*>(param)->Name();
                    // An empty name means no event and is fine. An unknown one is reported but
                    // stays set, unlike a value that failed to bind.
                    if (!name.empty() && !HasEvent(name)) {
                        issue(value.where, actionText() + ": parameter '" + key +
                                               "': unknown event '" + name + "'");
                    }
                }
            }
            // Actions are stored in data order. The move leaves the action object where it is, so
            // the pointers in params are not disturbed by it.
            state.actions.push_back(std::move(action));
        }
        for (const TransitionDef& t : sdef.transitions) {
            state.transitions.push_back(resolve(t, stateText));
        }
    }
    // Resolved with the same rules as state transitions, and after all states exist; only the
    // message prefix differs.
    global_.clear();
    for (const TransitionDef& t : def.globalTransitions) {
        global_.push_back(resolve(t, [&] { return fsmText + ", global transitions"; }));
    }
    // With states A and B and a start state "C", the machine starts in A. A machine without states
    // has no first one to fall back on, so it is left as it is, without an issue.
    if (!states_.empty() && StateIndex(startState_) < 0) {
        issue(def.where, fsmText + ": start state '" + startState_ +
                             "' does not exist; starting in '" + states_.front().name + "'");
        startState_ = states_.front().name;
    }
}

}  // namespace fsm
