/*
 * Drives small state machines built from JSON text and compares the exact order in which their
 * actions are initialised, entered, updated, sent events and left. Record actions write lines such
 * as "enter:a" to a shared journal; TakeJournal hands over the lines and empties it, so an
 * expectation covers what happened since the previous call. Tests therefore often take the journal
 * once after Start to discard the start-up lines. Messages are checked through a LogCapture, which
 * has to exist before the call that logs.
 */
#include "fsm/state_machine.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fsm_test_util.h"

using fsm_test::BuildMachine;
using fsm_test::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class StateMachineTest : public ::testing::Test {
protected:
    // The journal outlives a test: FinishedOfAStateAlreadyLeftIsDropped, for one, ends without
    // taking it. Its lines would turn up in the next test's first comparison if they were not
    // dropped here.
    void SetUp() override { TakeJournal(); }
};

// B is the start state although A is listed first, so the journal can tell the two phases apart:
// initialisation goes through the states in listed order, A included, while enter touches the
// start state alone.
TEST_F(StateMachineTest, InitialisesEveryActionOnceThenEntersStartState) {
    auto m = BuildMachine(R"({"type": "Fsm", "fsmName": "Door", "startState": "B",
        "events": ["GO"],
        "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "a"}]},
          {"name": "B", "actions": [{"type": "Record", "name": "b1"}, {"type": "Record", "name": "b2"}],
           "transitions": {"GO": "A"}}]})");
    EXPECT_FALSE(m->IsInitialised());
    m->Start();
    EXPECT_TRUE(m->IsInitialised());
    EXPECT_EQ(m->ActiveStateName(), "B");
    EXPECT_EQ(TakeJournal(), (Lines{"init:a", "init:b1", "init:b2", "enter:b1", "enter:b2"}));
    m->Stop();
    m->Start();  // a restart enters again but does not initialise again
    EXPECT_EQ(TakeJournal(), (Lines{"exit:b1", "exit:b2", "enter:b1", "enter:b2"}));
}

// The event is first offered to the actions of A, then A is left action by action, then B is
// entered. An action that finished on enter still takes part in the first two steps.
TEST_F(StateMachineTest, TransitionLeavesEveryActionThenEntersTarget) {
    auto m = BuildMachine(R"({"type": "Fsm", "events": ["GO"],
        "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "a1", "finishOnEnter": true},
                                    {"type": "Record", "name": "a2"}],
           "transitions": {"GO": "B"}},
          {"name": "B", "actions": [{"type": "Record", "name": "b"}]}]})");
    m->Start();
    TakeJournal();
    m->SendEvent("GO");
    // a1 had finished; its leave hook runs all the same.
    EXPECT_EQ(TakeJournal(),
              (Lines{"event:a1:GO", "event:a2:GO", "exit:a1", "exit:a2", "enter:b"}));
    EXPECT_EQ(m->ActiveStateName(), "B");
}

// finishAfter counts updates, not seconds: two frames of 0.1 s are enough for a value of 2. After
// the first frame slow has had one update and A stays active, although quick finished on enter;
// the second update finishes slow, and FINISHED then moves the machine within that same frame.
TEST_F(StateMachineTest, FinishedIsRaisedOnlyAfterEveryActionFinished) {
    auto m = BuildMachine(R"({"type": "Fsm",
        "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "quick", "finishOnEnter": true},
                                    {"type": "Record", "name": "slow", "finishAfter": 2}],
           "transitions": {"FINISHED": "B"}},
          {"name": "B", "transitions": {"FINISHED": "C"}},
          {"name": "C", "actions": [{"type": "Record", "name": "c"}]}]})");
    m->Start();
    fsm_test::NextFrame(*m, 0.1f);
    EXPECT_EQ(m->ActiveStateName(), "A");
    TakeJournal();
    fsm_test::NextFrame(*m, 0.1f);
    // A state without actions is finished as soon as it is entered: B passes straight to C.
    EXPECT_EQ(TakeJournal(), (Lines{"update:slow", "event:quick:FINISHED", "event:slow:FINISHED",
                                    "exit:quick", "exit:slow", "enter:c"}));
    EXPECT_EQ(m->ActiveStateName(), "C");
}

TEST_F(StateMachineTest, FinishedActionsGetNoMoreUpdates) {
    auto m = BuildMachine(R"({"type": "Fsm", "states": [{"name": "A", "actions": [
          {"type": "Record", "name": "done", "finishOnEnter": true},
          {"type": "Record", "name": "busy"}]}]})");
    m->Start();
    TakeJournal();
    fsm_test::NextFrame(*m, 0.1f);
    fsm_test::NextFrame(*m, 0.1f);
    EXPECT_EQ(TakeJournal(), (Lines{"update:busy", "update:busy"}));
}

// eater stands before watcher, so this also shows that consuming an event does not cut short the
// round of hooks.
TEST_F(StateMachineTest, ConsumedEventTriggersNoTransition) {
    auto m = BuildMachine(R"({"type": "Fsm", "events": ["GO", "OTHER"],
        "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "eater", "eat": "GO"},
                                    {"type": "Record", "name": "watcher"}],
           "transitions": {"GO": "B", "OTHER": "B"}},
          {"name": "B"}]})");
    m->Start();
    TakeJournal();
    m->SendEvent("GO");
    // Every hook still sees the event; none of them may move the machine.
    EXPECT_EQ(TakeJournal(), (Lines{"event:eater:GO", "event:watcher:GO"}));
    EXPECT_EQ(m->ActiveStateName(), "A");
    // Nobody consumes OTHER, and it has the same target as GO: that the machine moves now shows
    // that consumption alone held it in A.
    m->SendEvent("OTHER");
    EXPECT_EQ(m->ActiveStateName(), "B");
}

TEST_F(StateMachineTest, SetStateByNameRunsLeaveHooksAndEnters) {
    auto m = BuildMachine(R"({"type": "Fsm", "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "a"}]},
          {"name": "B", "actions": [{"type": "Record", "name": "b"}]}]})");
    m->Start();
    TakeJournal();
    m->SetState("B");
    EXPECT_EQ(TakeJournal(), (Lines{"exit:a", "enter:b"}));
    m->SetState("B");  // the same state is left and entered again
    EXPECT_EQ(TakeJournal(), (Lines{"exit:b", "enter:b"}));
}

TEST_F(StateMachineTest, SetStartStateBeforeInitialisationMakesItStartThere) {
    auto m = BuildMachine(R"({"type": "Fsm", "startState": "A", "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "a"}]},
          {"name": "B", "actions": [{"type": "Record", "name": "b"}]}]})");
    // Overrides the "A" of the JSON. Just the entry point changes: the states are still
    // initialised in listed order, a before b.
    EXPECT_TRUE(m->SetStartState("B"));
    m->Start();
    EXPECT_EQ(m->ActiveStateName(), "B");
    EXPECT_EQ(TakeJournal(), (Lines{"init:a", "init:b", "enter:b"}));

    engine::LogCapture log;
    EXPECT_FALSE(m->SetStartState("Nowhere"));
    EXPECT_EQ(m->StartState(), "B");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

// Events sent from hooks are queued until the running step is complete. For LAST this decides the
// outcome: A has no transition for it while B leads on to C, so the event has an effect only if it
// is handled after B was entered.
TEST_F(StateMachineTest, EventsSentDuringEnterAndLeaveRunAfterTheTransition) {
    auto m = BuildMachine(R"({"type": "Fsm", "events": ["NEXT", "LAST"],
        "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "a1", "sendOnEnter": "NEXT"},
                                    {"type": "Record", "name": "a2", "sendOnExit": "LAST"}],
           "transitions": {"NEXT": "B"}},
          {"name": "B", "actions": [{"type": "Record", "name": "b"}],
           "transitions": {"LAST": "C"}},
          {"name": "C", "actions": [{"type": "Record", "name": "c"}]}]})");
    m->Start();
    // Enter of A completes before NEXT is processed; LAST, sent while leaving A,
    // is processed once B has been entered.
    EXPECT_EQ(TakeJournal(), (Lines{"init:a1", "init:a2", "init:b", "init:c", "enter:a1",
                                    "enter:a2", "event:a1:NEXT", "event:a2:NEXT", "exit:a1",
                                    "exit:a2", "enter:b", "event:b:LAST", "exit:b", "enter:c"}));
    EXPECT_EQ(m->ActiveStateName(), "C");
}

TEST_F(StateMachineTest, FinishedOfAStateAlreadyLeftIsDropped) {
    // A's only action sends NEXT and finishes on enter: NEXT is queued first,
    // takes the machine to B, and A's FINISHED must not move B on.
    auto m = BuildMachine(R"({"type": "Fsm", "events": ["NEXT"],
        "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "a", "sendOnEnter": "NEXT",
                                     "finishOnEnter": true}],
           "transitions": {"NEXT": "B", "FINISHED": "C"}},
          {"name": "B", "actions": [{"type": "Record", "name": "b"}],
           "transitions": {"FINISHED": "C"}},
          {"name": "C"}]})");
    m->Start();
    // A and B both map FINISHED to C, so a late FINISHED handled in either state would end in C. b
    // does not finish, which means B raises none of its own.
    EXPECT_EQ(m->ActiveStateName(), "B");
}

// a1 asks for B while a2 has not been entered yet. The request waits until a2 has had its enter,
// so both exit lines of A are matched by an earlier enter line.
TEST_F(StateMachineTest, SetStateAskedDuringEnterRunsAfterEnterCompletes) {
    auto m = BuildMachine(R"({"type": "Fsm", "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "a1", "setStateOnEnter": "B"},
                                    {"type": "Record", "name": "a2"}]},
          {"name": "B", "actions": [{"type": "Record", "name": "b"}]}]})");
    m->Start();
    EXPECT_EQ(TakeJournal(), (Lines{"init:a1", "init:a2", "init:b", "enter:a1", "enter:a2",
                                    "exit:a1", "exit:a2", "enter:b"}));
}

TEST_F(StateMachineTest, TransitionChoiceAndMissingTargets) {
    struct Case {
        const char* event;
        const char* expectedState;
        bool warns;
    };
    const Case cases[] = {
        {"LOCAL", "Local", false},                               // own transition
        {"BOTH", "Local", false},                                // own wins over global
        {"ONLYGLOBAL", "Global", false}, {"BROKEN", "A", true},  // target state missing: stay, warn
        {"UNHANDLED", "A", false},                               // no transition at all: nothing
    };
    for (const Case& c : cases) {
        std::vector<engine::LoadIssue> issues;
        // A fresh machine per case, since a successful transition would leave the next case
        // starting outside A.
        auto m = BuildMachine(
            R"({"type": "Fsm", "events": ["LOCAL", "BOTH", "ONLYGLOBAL", "BROKEN", "UNHANDLED"],
            "globalTransitions": {"BOTH": "Global", "ONLYGLOBAL": "Global"},
            "states": [
              {"name": "A", "transitions": {"LOCAL": "Local", "BOTH": "Local", "BROKEN": "Gone"},
               "actions": [{"type": "Record", "name": "a"}]},
              {"name": "Local"}, {"name": "Global"}]})",
            &issues);
        m->Start();
        // Opened after building and starting, so that "Gone" is found just when SendEvent itself
        // reports the missing target, not when loading mentions it.
        engine::LogCapture log;
        m->SendEvent(c.event);
        EXPECT_EQ(m->ActiveStateName(), c.expectedState) << c.event;
        EXPECT_EQ(log.Contains("Gone"), c.warns) << c.event;
    }
}

TEST_F(StateMachineTest, SelfLoopOfFinishedStatesDoesNotHang) {
    engine::LogCapture log;
    engine::Log::SetQuiet(true);
    auto m = BuildMachine(R"({"type": "Fsm", "states": [
          {"name": "A", "transitions": {"FINISHED": "B"}},
          {"name": "B", "transitions": {"FINISHED": "A"}}]})");
    // Both states are empty and finish on entry, so A and B would hand over to each other without
    // end; Start returns because the run is cut off after a limit.
    m->Start();
    fsm_test::NextFrame(*m, 0.1f);  // goes on looping a bounded number of steps per frame
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(m->IsRunning());
    // One report for Start and the following frame together, not one for each.
    EXPECT_EQ(log.Count("in one go"), 1);
}

TEST_F(StateMachineTest, EventsToAStoppedOrPausedMachineAreIgnored) {
    auto m = BuildMachine(R"({"type": "Fsm", "events": ["GO"], "states": [
          {"name": "A", "transitions": {"GO": "B"}, "actions": [{"type": "Record", "name": "a"}]},
          {"name": "B"}]})");
    // Dropped, not kept for later: after Start the machine is still in A.
    m->SendEvent("GO");  // not started yet
    m->Start();
    EXPECT_EQ(m->ActiveStateName(), "A");
    m->Paused(true);
    m->SendEvent("GO");
    fsm_test::NextFrame(*m, 0.1f);
    EXPECT_EQ(m->ActiveStateName(), "A");
    m->Paused(false);
    m->SendEvent("GO");
    EXPECT_EQ(m->ActiveStateName(), "B");
}

TEST_F(StateMachineTest, BroadcastReachesEveryRunningMachine) {
    const char* json = R"({"type": "Fsm", "events": ["ALL"], "states": [
          {"name": "A", "transitions": {"ALL": "B"}}, {"name": "B"}]})";
    auto one = BuildMachine(json);
    auto two = BuildMachine(json);
    auto idle = BuildMachine(json);
    one->Start();
    two->Start();
    // Broadcast is static, so it finds the running machines by itself. idle was built from the
    // same JSON but not started, and the event does not start it.
    fsm::StateMachine::Broadcast("ALL");
    EXPECT_EQ(one->ActiveStateName(), "B");
    EXPECT_EQ(two->ActiveStateName(), "B");
    EXPECT_FALSE(idle->IsRunning());
}

TEST_F(StateMachineTest, DebugViewShowsStateAndRecentEvents) {
    auto m = BuildMachine(R"({"type": "Fsm", "fsmName": "Drawer", "events": ["CLICK"],
        "states": [{"name": "Closed", "transitions": {"CLICK": "Open"},
                    "actions": [{"type": "Record", "name": "c"}]},
                   {"name": "Open", "actions": [{"type": "Record", "name": "o"}]}]})");
    engine::LogCapture log;
    // The switch is static and so not bound to m; it is turned off right after the event to keep
    // later tests from tracing.
    fsm::StateMachine::TraceToLog(true);
    m->Start();
    m->SendEvent("CLICK");
    fsm::StateMachine::TraceToLog(false);
    EXPECT_TRUE(log.Contains("FSM 'Drawer': 'CLICK' in 'Closed' -> 'Open'"));
    const std::string text = m->DebugText();
    EXPECT_NE(text.find("state 'Open'"), std::string::npos) << text;
    EXPECT_NE(text.find("CLICK->Open"), std::string::npos) << text;
}

}  // namespace

namespace {

TEST_F(StateMachineTest, SetStateToAMissingStateOrOnAStoppedMachineWarnsAndChangesNothing) {
    auto m = BuildMachine(R"({"type": "Fsm", "fsmName": "Safe", "states": [
          {"name": "A", "actions": [{"type": "Record", "name": "a"}]}]})");
    engine::LogCapture log;
    m->SetState("A");  // not started yet
    EXPECT_TRUE(log.Contains("FSM 'Safe': is not running; state 'A' not entered"));
    EXPECT_TRUE(TakeJournal().empty());
    m->Start();
    TakeJournal();
    // The target is looked up before the current state is left, so a's exit hook does not run.
    m->SetState("Nowhere");
    EXPECT_TRUE(log.Contains("FSM 'Safe': has no state 'Nowhere'; staying in 'A'"));
    EXPECT_EQ(m->ActiveStateName(), "A");
    EXPECT_TRUE(TakeJournal().empty()) << "no leave hook for a state that is not left";
}

}  // namespace
