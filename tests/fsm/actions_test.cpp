// The generic actions and the global variables.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fsm/fsm_globals.h"
#include "fsm/state_machine.h"
#include "fsm_test_util.h"

using fsm_test::BuildMachine;

namespace {

TEST(FsmActions, WaitFinishesAfterItsTime) {
    auto m = BuildMachine(R"({"type": "Fsm", "states": [
        {"name": "A", "actions": [{"type": "Wait", "time": 0.5}], "transitions": {"FINISHED": "B"}},
        {"name": "B"}]})");
    m->Start();
    // A finishes when its action does, and FINISHED leads on: 0.3 s leaves 0.2 s of the wait, and
    // the second 0.3 s brings the total to 0.6 s, past 0.5.
    fsm_test::NextFrame(*m, 0.3f);
    EXPECT_EQ(m->ActiveStateName(), "A");
    fsm_test::NextFrame(*m, 0.3f);
    EXPECT_EQ(m->ActiveStateName(), "B");
}

TEST(FsmActions, DelayedEventIsSentWhenDueAndDroppedWhenTheStateIsLeft) {
    // C also listens for LATER and would move to B, so a delayed event that outlived state A would
    // show up as the wrong final state.
    const char* json = R"({"type": "Fsm", "events": ["LATER", "AWAY"], "states": [
        {"name": "A", "actions": [{"type": "SendEvent", "sendEvent": "LATER", "delay": 0.5}],
         "transitions": {"LATER": "B", "AWAY": "C"}},
        {"name": "B"},
        {"name": "C", "transitions": {"LATER": "B"}}]})";
    auto m = BuildMachine(json);
    m->Start();
    // 0.25 + 0.2 = 0.45 s is still short of the 0.5 s delay; the next 0.1 s makes 0.55 s and sends
    // the event.
    fsm_test::NextFrame(*m, 0.25f);
    fsm_test::NextFrame(*m, 0.2f);
    EXPECT_EQ(m->ActiveStateName(), "A");
    fsm_test::NextFrame(*m, 0.1f);
    EXPECT_EQ(m->ActiveStateName(), "B");

    auto left = BuildMachine(json);
    left->Start();
    fsm_test::NextFrame(*left, 0.25f);
    // A is left halfway through the delay. The ten frames after it add a full second, so the event
    // would have come due had it survived.
    left->SendEvent("AWAY");
    for (int i = 0; i < 10; ++i)
        fsm_test::NextFrame(*left, 0.1f);
    EXPECT_EQ(left->ActiveStateName(), "C");
}

TEST(FsmActions, SendEventWithoutDelayGoesAtOnceAndFinishes) {
    auto m = BuildMachine(R"({"type": "Fsm", "events": ["NOW"], "states": [
        {"name": "A", "actions": [{"type": "SendEvent", "sendEvent": "NOW", "eventTarget": "self"}],
         "transitions": {"NOW": "B"}},
        {"name": "B"}]})");
    m->Start();
    // No frame has run: the event is sent and the transition taken inside Start.
    EXPECT_EQ(m->ActiveStateName(), "B");
}

TEST(FsmActions, IntCompareSendsTheMatchingEvent) {
    struct Case {
        int value;
        const char* state;
    };
    const Case cases[] = {{1, "Less"}, {2, "Equal"}, {3, "Greater"}};
    for (const Case& c : cases) {
        // N is a variable and the right-hand side the literal 2, so the values 1, 2 and 3 reach
        // the three outcomes in turn.
        std::string json = R"({"type": "Fsm", "events": ["LT", "EQ", "GT"],
            "variables": {"int": {"N": )" +
                           std::to_string(c.value) + R"(}},
            "states": [{"name": "A", "actions": [{"type": "IntCompare", "integer1": {"var": "N"},
                "integer2": 2, "lessThan": "LT", "equal": "EQ", "greaterThan": "GT"}],
              "transitions": {"LT": "Less", "EQ": "Equal", "GT": "Greater"}},
              {"name": "Less"}, {"name": "Equal"}, {"name": "Greater"}]})";
        auto m = BuildMachine(json);
        m->Start();
        EXPECT_EQ(m->ActiveStateName(), c.state) << c.value;
    }
}

TEST(FsmActions, IntAndBoolActionsChangeVariables) {
    // The actions run in listed order within Start: N goes 5, 10, 7, and Lit is already true when
    // BoolTest reads it. Adding before setting would leave 10, and testing before setting would
    // lead to No.
    auto m = BuildMachine(R"({"type": "Fsm", "events": ["YES", "NO"],
        "variables": {"int": {"N": 5}, "bool": {"Lit": false}},
        "states": [{"name": "A", "actions": [
            {"type": "SetIntValue", "intVariable": {"var": "N"}, "intValue": 10},
            {"type": "IntAdd", "intVariable": {"var": "N"}, "add": -3},
            {"type": "SetBoolValue", "boolVariable": {"var": "Lit"}, "boolValue": true},
            {"type": "BoolTest", "boolVariable": {"var": "Lit"}, "isTrue": "YES", "isFalse": "NO"}],
          "transitions": {"YES": "Yes", "NO": "No"}},
          {"name": "Yes"}, {"name": "No"}]})");
    m->Start();
    EXPECT_EQ(m->IntVariable("N")->Int(), 7);
    EXPECT_TRUE(m->Variables().Find("Lit")->Bool());
    EXPECT_EQ(m->ActiveStateName(), "Yes");
}

TEST(FsmActions, EveryFrameActionsRunEachFrameAndNeverFinish) {
    auto m = BuildMachine(R"({"type": "Fsm", "variables": {"int": {"N": 0}},
        "states": [{"name": "A", "actions": [
            {"type": "IntAdd", "intVariable": {"var": "N"}, "add": 1, "everyFrame": true}],
          "transitions": {"FINISHED": "B"}}, {"name": "B"}]})");
    m->Start();
    fsm_test::NextFrame(*m, 0.1f);
    fsm_test::NextFrame(*m, 0.1f);
    // Once on entering the state and once for each of the two frames makes 3. The FINISHED
    // transition is there to expose an action that finished after all.
    EXPECT_EQ(m->IntVariable("N")->Int(), 3);
    EXPECT_EQ(m->ActiveStateName(), "A");
}

TEST(FsmActions, DebugLogWritesNamingTheMachine) {
    engine::LogCapture log;
    auto m = BuildMachine(R"({"type": "Fsm", "fsmName": "Talker", "states": [{"name": "A",
        "actions": [{"type": "DebugLog", "text": "hello"}, {"type": "DebugLog", "text": "careful", "warning": true}]}]})");
    m->Start();
    EXPECT_TRUE(log.Contains("FSM 'Talker': hello"));
    auto lines = log.Lines();
    // Stops the test on a wrong count, so that lines[1] below is never out of range.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
}

TEST(FsmGlobals, AreSharedByEveryMachine) {
    std::vector<engine::LoadIssue> issues;
    ASSERT_TRUE(fsm::FsmGlobals::Load(
        R"({"variables": {"int": {"SharedStage": 1}, "string": {"SharedName": "x"}}})",
        "FsmGlobals", issues));
    EXPECT_TRUE(issues.empty());
    auto stage = fsm::FsmGlobals::Int("SharedStage");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->Int(), 1);

    // Neither machine declares SharedStage, so the name binds to the global cell. The writer turns
    // 1 into 3, and the checker, started afterwards, compares equal to 3; started first it would
    // see 1 and stay in A.
    auto writer = BuildMachine(R"({"type": "Fsm", "states": [{"name": "A", "actions": [
        {"type": "IntAdd", "intVariable": {"var": "SharedStage"}, "add": 2}]}]})");
    auto checker = BuildMachine(R"({"type": "Fsm", "events": ["EQ"], "states": [{"name": "A",
        "actions": [{"type": "IntCompare", "integer1": {"var": "SharedStage"}, "integer2": 3, "equal": "EQ"}],
        "transitions": {"EQ": "Seen"}}, {"name": "Seen"}]})");
    writer->Start();
    EXPECT_EQ(stage->Int(), 3);
    checker->Start();
    EXPECT_EQ(checker->ActiveStateName(), "Seen");

    // Declaring again keeps the cell every binding holds, with the new value.
    ASSERT_TRUE(fsm::FsmGlobals::Load(R"({"variables": {"int": {"SharedStage": 0}}})", "FsmGlobals",
                                      issues));
    // This compares the handles themselves, not the values: machines built earlier stay bound to
    // the same cell after a reload.
    EXPECT_EQ(fsm::FsmGlobals::Int("SharedStage"), stage);
    EXPECT_EQ(stage->Int(), 0);
}

TEST(FsmGlobals, BadFilesAreReported) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"vars": {}})", "no \"variables\""},
        {R"({"variables": {"int": {"BadGlobal": "one"}}})", "expected an int"},
        {R"({"variables": {"float": {"SharedStage": 1}}})", "already declared as int"},
    };
    // The last case needs a global already declared as int. Declaring it here keeps the test
    // independent of whether another test loaded it first.
    fsm::FsmGlobals::Variables().Add("SharedStage", fsm::VariableType::Int);
    for (const Case& c : cases) {
        std::vector<engine::LoadIssue> issues;
        fsm::FsmGlobals::Load(c.text, "FsmGlobals", issues);
        std::string text;
        for (const auto& i : issues)
            text += i.Text() + "\n";
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.text << "\n" << text;
    }
}

}  // namespace

namespace {

TEST(FsmGlobals, TheProjectDeclaresTheCurrentStage) {
    // Nothing is loaded here, so the declaration has to be in place before the test runs.
    auto stage = fsm::FsmGlobals::Int("TGGlobalCurStage");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->Type(), fsm::VariableType::Int);
}

}  // namespace
