// Reading FSM definitions and building machines from them: what bad data
// reports, and that everything else still loads and runs.

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "fsm/fsm_assets.h"
#include "fsm/fsm_def.h"
#include "fsm/fsm_globals.h"
#include "fsm/state_machine.h"
#include "fsm_test_util.h"

using fsm_test::BuildMachine;

namespace {

// Puts one issue on each line, so a single find() can look for a message without knowing which
// issue holds it. The same text doubles as the failure output.
std::string AllText(const std::vector<engine::LoadIssue>& issues) {
    std::string text;
    for (const auto& i : issues)
        text += i.Text() + "\n";
    return text;
}

// Reads two definitions: one that spells out its members, with values that differ from the
// defaults, and one that gives only states, to show what is filled in.
TEST(FsmLoad, ReadsNameStartStateEventsVariablesAndFlags) {
    std::vector<engine::LoadIssue> issues;
    const auto drawer = fsm_test::ReadComponent(R"({"type": "Fsm", "fsmName": "Drawer",
        "startState": "Open", "restartOnEnable": false, "events": ["CLICK", "CLICK", "SHUT"],
        "variables": {"int": {"ItemId": 3}, "bool": {"Lit": true}},
        "states": [{"name": "Closed"}, {"name": "Open", "transitions": {"SHUT": "Closed"}}],
        "globalTransitions": {"CLICK": "Open"}})");
    auto def = fsm::ReadFsmDef(drawer, "Scenes/Test.json", issues);
    EXPECT_TRUE(issues.empty()) << AllText(issues);
    EXPECT_EQ(def.name, "Drawer");
    EXPECT_EQ(def.startState, "Open");
    EXPECT_FALSE(def.restartOnEnable);
    // CLICK is listed twice in the JSON but kept once, and the order of first appearance stays.
    EXPECT_EQ(def.events, (std::vector<std::string>{"CLICK", "SHUT"}));
    ASSERT_EQ(def.variables.size(), 2u);
    // Variables come out in the order written: ItemId from the int group at 0, Lit from the bool
    // group at 1.
    EXPECT_EQ(def.variables[1].type, fsm::VariableType::Bool);
    ASSERT_EQ(def.states.size(), 2u);
    ASSERT_EQ(def.states[1].transitions.size(), 1u);
    EXPECT_EQ(def.states[1].transitions[0].target, "Closed");
    ASSERT_EQ(def.globalTransitions.size(), 1u);

    const auto plain = fsm_test::ReadComponent(
        R"({"type": "Fsm", "states": [{"name": "First"}, {"name": "Second"}]})");
    auto defaults = fsm::ReadFsmDef(plain, "Scenes/Test.json", issues);
    // With no fsmName the name is "FSM", and with no startState the first listed state is used.
    EXPECT_EQ(defaults.name, "FSM");
    EXPECT_EQ(defaults.startState, "First");
    EXPECT_TRUE(defaults.restartOnEnable);
}

// Each row puts one fault into state A, while state B and the global transition on GO stay sound.
// The machine must report the fault and still be able to reach B.
TEST(FsmLoad, BadDataIsReportedWithFileFsmStateAndActionAndTheRestRuns) {
    struct Case {
        const char* what;
        const char* stateA;  // the "actions"/"transitions" members of state A
        // A substring of the joined issues. Some rows give the whole location, others just the
        // tail that matters.
        const char* expected;
    };
    // The rows depend on the JSON assembled in the loop: its events are GO and MOVE, its states A
    // and B, and its one variable is the bool Flag. JUMP, Attic and Nope are therefore unknown,
    // and Flag exists but has the wrong type for IntAdd.
    const Case cases[] = {
        {"unknown action type", R"("actions": [{"type": "Teleport"}])",
         "FSM 'Box', state 'A', action 0 'Teleport': unknown action type"},
        {"unknown state in a transition", R"("transitions": {"MOVE": "Attic"})",
         "FSM 'Box', state 'A': transition on 'MOVE' leads to unknown state 'Attic'"},
        {"unknown event in a transition", R"("transitions": {"JUMP": "B"})",
         "FSM 'Box', state 'A': transition on unknown event 'JUMP'"},
        {"unknown event in a parameter",
         R"("actions": [{"type": "SendEvent", "sendEvent": "JUMP"}])",
         "FSM 'Box', state 'A', action 0 'SendEvent': parameter 'sendEvent': unknown event 'JUMP'"},
        {"parameter of the wrong kind", R"("actions": [{"type": "Wait", "time": "soon"}])",
         "FSM 'Box', state 'A', action 0 'Wait': parameter 'time' (float): expected a number, got "
         "string"},
        {"missing variable", R"("actions": [{"type": "IntAdd", "intVariable": {"var": "Nope"}}])",
         "FSM 'Box', state 'A', action 0 'IntAdd': parameter 'intVariable' (int): variable 'Nope' "
         "does not exist"},
        {"variable of the wrong type",
         R"("actions": [{"type": "IntAdd", "intVariable": {"var": "Flag"}}])",
         "variable 'Flag' is bool, not int"},
        {"unknown parameter", R"("actions": [{"type": "Wait", "tiem": 2}])",
         "action 0 'Wait': unknown parameter 'tiem'"},
    };
    for (const Case& c : cases) {
        std::vector<engine::LoadIssue> issues;
        std::string json = R"({"type": "Fsm", "fsmName": "Box", "events": ["GO", "MOVE"],
            "variables": {"bool": {"Flag": false}},
            "states": [{"name": "A", )";
        // Pasted after "name": "A" and a comma, so a row must hold at least one member and no
        // trailing comma.
        json += c.stateA;
        json += R"(}, {"name": "B", "actions": [{"type": "Record", "name": "b"}]}],
            "globalTransitions": {"GO": "B"}})";
        // Passing the list matters: without it BuildMachine would fail the test on the very issues
        // expected here.
        auto m = BuildMachine(json, &issues);
        const std::string text = AllText(issues);
        EXPECT_NE(text.find("Scenes/Test.json"), std::string::npos) << c.what << "\n" << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << "\n" << text;
        // The rest of the machine loads and runs.
        m->Start();
        fsm_test::NextFrame(*m, 0.016f);
        m->SendEvent("GO");
        // GO is a global transition, so it applies although state A declares none for it. No frame
        // runs between sending and checking, so the switch has to be complete when SendEvent
        // returns.
        EXPECT_EQ(m->ActiveStateName(), "B") << c.what;
    }
}

// Stops at the definition and builds no machine, so these reports come from reading alone. One
// text holds several faults at once, which also shows that the reader carries on after each of
// them.
TEST(FsmLoad, MalformedStructureIsReportedAndSkipped) {
    std::vector<engine::LoadIssue> issues;
    const auto malformed = fsm_test::ReadComponent(R"({"type": "Fsm", "fsmName": "X",
        "states": [{"name": "A", "actions": [{"noType": 1}, {"type": "Wait"}]},
                   {"name": "A"}, 5, {"name": "C", "transitions": ["GO"]}],
        "variables": {"colour": {"c": 1}}, "stats": []})");
    auto def = fsm::ReadFsmDef(malformed, "Scenes/Test.json", issues);
    const std::string text = AllText(issues);
    EXPECT_NE(text.find("action 0 has no \"type\""), std::string::npos) << text;
    EXPECT_NE(text.find("state 'A' is defined twice"), std::string::npos) << text;
    // States are numbered by position in the array, counting the rejected ones: A is 0, the second
    // A is 1, and the bare 5 is 2.
    EXPECT_NE(text.find("state 2 must be a map"), std::string::npos) << text;
    EXPECT_NE(text.find("transitions must be a map"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown variable type 'colour'"), std::string::npos) << text;
    EXPECT_NE(text.find("unknown member 'stats'"), std::string::npos) << text;
    ASSERT_GE(def.states.size(), 1u);
    // State A lists two actions. The entry without a type is dropped and the Wait after it stays,
    // which leaves one.
    EXPECT_EQ(def.states[0].actions.size(), 1u);
}

// Resolves {"id": n} to a test object, loads "Sprite" assets that exist.
class TestContext : public fsm::FsmBindContext {
public:
    engine::Object target;
    // Accepts a map whose first key is "id" and gives back the same target whatever the number is.
    // Anything else sets the error text, which the test of wrong kinds looks for in the load
    // issues.
    engine::Ref<engine::Object> ResolveObject(const engine::FieldValue& ref,
                                              std::string& error) const override {
        auto* map = std::get_if<engine::FieldValue::Map>(&ref.value);
        if (map && !map->empty() && map->front().first == "id") {
            // The method is const, which makes target const here, while the returned reference
            // needs a mutable object.
            return const_cast<engine::Object*>(&target);
        }
        error = "no such object";
        return {};
    }
    // Assets of the kind AllKinds asks for, through the kind registry.
    std::shared_ptr<engine::Object> sprite = std::make_shared<engine::Object>();
    // The loader holds its own copy of the shared pointer, so the sprite stays alive even if the
    // registry keeps the loader after this context is gone. The sprite member is initialised
    // before this body runs, so the copy is never null.
    TestContext() {
        fsm::FsmAssetKinds::Register("TestAsset", [s = sprite](std::string_view path) {
            return path == "Sprites/ok" ? s : std::shared_ptr<engine::Object>();
        });
    }
};

// Declared ahead of the tests because its definition stands after them.
fsm_test::AllKinds& OnlyAction(fsm::StateMachine& m);

// Builds three machines around one AllKinds action: every parameter given, some set to none, and
// no parameter given at all. Together they separate a constant, a variable binding, none and a
// default.
TEST(FsmParams, ConstantsBindingsNoneAndDefaults) {
    TestContext context;
    // The machine declares no variable of this name, so f can get 4.5 only through the globals.
    // The value also differs from the 1.5 that Reset sets, so a binding that failed would show.
    fsm::FsmGlobals::Variables().Add("ParamsGlobal", fsm::VariableType::Float)->Float(4.5f);
    std::vector<engine::LoadIssue> issues;
    auto m = BuildMachine(R"({"type": "Fsm", "events": ["E"],
        "variables": {"int": {"Count": 3}, "vector3": {"P": [1, 2]}, "sceneObject": {"Who": {"id": 1}}},
        "states": [{"name": "A", "actions": [{"type": "AllKinds",
            "i": {"var": "Count"}, "f": {"var": "ParamsGlobal"}, "b": true, "s": "text",
            "v": [1, 2, 3], "o": "Sprites/ok", "e": "E",
            "t": {"object": {"id": 1}, "fsmName": "Other"}, "g": {"var": "Who"},
            "c": {"object": "owner", "fsmName": "Mine"}}]}]})",
                          &issues, context);
    EXPECT_TRUE(issues.empty()) << AllText(issues);
    // Taken before another machine is built, since each new AllKinds replaces the one Last()
    // returns. The reference is valid as long as m lives.
    auto& a = OnlyAction(*m);
    EXPECT_EQ(a.i.Value(), 3);
    a.i.Value(9);  // writes through to the variable
    EXPECT_EQ(m->IntVariable("Count")->Int(), 9);
    EXPECT_FLOAT_EQ(a.f.Value(), 4.5f);
    EXPECT_TRUE(a.b.Value());
    EXPECT_EQ(a.s.Value(), "text");
    EXPECT_EQ(a.v.Value(), (fsm::Vector3{1, 2, 3}));
    // P is given as [1, 2]; the missing third number becomes 0.
    EXPECT_EQ(m->Variables().Find("P")->Vector(), (fsm::Vector3{1, 2, 0}));
    EXPECT_EQ(a.o.Value().Get(), context.sprite.get());
    EXPECT_EQ(a.e.Name(), "E");
    EXPECT_EQ(a.t.target, fsm::FsmEventTarget::Target::GameObject);
    // The context resolves every id to its own target, so comparing addresses proves that the
    // lookup went through it.
    EXPECT_EQ(a.t.gameObject.Chosen().Get(), &context.target);
    EXPECT_EQ(a.t.fsmName, "Other");
    EXPECT_FALSE(a.g.UsesOwner());
    EXPECT_EQ(a.g.Chosen().Get(), &context.target);
    EXPECT_TRUE(a.c.IsSet());
    EXPECT_TRUE(a.c.Object().UsesOwner());
    EXPECT_EQ(a.c.FsmName(), "Mine");

    // Bound to nothing reads as none, distinct from a default or a constant.
    auto none = BuildMachine(R"({"type": "Fsm", "states": [{"name": "A", "actions": [
        {"type": "AllKinds", "i": {"var": ""}, "f": null, "o": null, "g": null}]}]})");
    auto& n = OnlyAction(*none);
    EXPECT_TRUE(n.i.IsNone());
    // Reset had put 7 here, so reading 0 shows that an empty variable name replaces the default
    // instead of leaving it.
    EXPECT_EQ(n.i.Value(), 0);
    n.i.Value(5);  // a none parameter ignores writes
    EXPECT_EQ(n.i.Value(), 0);
    EXPECT_TRUE(n.f.IsNone());
    EXPECT_TRUE(n.o.IsNone());
    EXPECT_TRUE(n.g.IsNone());

    auto defaults = BuildMachine(R"({"type": "Fsm", "states": [{"name": "A", "actions": [
        {"type": "AllKinds"}]}]})");
    auto& d = OnlyAction(*defaults);
    EXPECT_FALSE(d.i.IsNone());
    EXPECT_EQ(d.i.Value(), 7);  // from Reset
    EXPECT_FLOAT_EQ(d.f.Value(), 1.5f);
    EXPECT_TRUE(d.e.IsNone());  // an event nobody named
    EXPECT_TRUE(d.g.UsesOwner());
    // With nothing given, the event target is the machine itself and the owner parameter uses the
    // owner, while the component reference counts as unset.
    EXPECT_EQ(d.t.target, fsm::FsmEventTarget::Target::Self);
    EXPECT_FALSE(d.c.IsSet());
}

// Each row gives one parameter a value it must refuse. The issue has to name the reason and say
// that the default was kept.
TEST(FsmParams, WrongKindsAreRefusedWithTheDefaultKept) {
    TestContext context;
    struct Case {
        const char* param;
        const char* value;
        const char* expected;
    };
    // Conversions aren't made quietly: 2.5 isn't cut to 2, true isn't taken as 1, nor 1 as true. A
    // vector needs two or three numbers, so one number or a string among them is refused. The
    // object row fails in TestContext, because its key is "name" and not "id".
    const Case cases[] = {
        {"i", "2.5", "expected an int, got number"},
        {"i", "true", "expected an int, got bool"},
        {"b", "1", "expected true or false"},
        {"v", "[1]", "expected [x, y] or [x, y, z]"},
        {"v", "[1, \"y\", 2]", "expected [x, y] or [x, y, z]"},
        {"o", "\"Sprites/missing\"", "no TestAsset at 'Sprites/missing'"},
        {"o", "5", "expected a resource path"},
        {"t", "\"everyone\"", "expected \"self\", \"broadcast\""},
        {"g", "{\"name\": \"x\"}", "no such object"},
        {"e", "3", "expected a string"},
    };
    for (const Case& c : cases) {
        std::vector<engine::LoadIssue> issues;
        std::string json =
            R"({"type": "Fsm", "states": [{"name": "A", "actions": [{"type": "AllKinds", ")";
        // The text so far ends with an opening quote, which the name completes. The value is
        // pasted as raw JSON, so string values carry their own quotes; the first row gives "i":
        // 2.5.
        json += c.param;
        json += "\": ";
        json += c.value;
        json += "}]}]}";
        auto m = BuildMachine(json, &issues, context);
        const std::string text = AllText(issues);
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.param << "=" << c.value << "\n"
                                                            << text;
        EXPECT_NE(text.find("default kept"), std::string::npos) << text;
        // For the i rows this shows that the refused value left Reset's 7 in place. For the others
        // it shows that a fault in one parameter doesn't disturb another.
        EXPECT_EQ(OnlyAction(*m).i.Value(), 7);
    }
}

// The argument isn't read; it only shows at the call which machine is meant. That machine must
// still be alive and hold the newest AllKinds, because the destructor of that action sets Last()
// back to null.
fsm_test::AllKinds& OnlyAction(fsm::StateMachine&) {
    // The machine was just built: its one action is the last AllKinds created.
    return *fsm_test::AllKinds::Last();
}

}  // namespace
