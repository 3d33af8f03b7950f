// The FSM component in scenes built from files, driven by the frame loop.

#include "fsm/fsm_component.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"
#include "fsm/action_registry.h"
#include "fsm/fsm_debug.h"
#include "fsm/fsm_variables.h"
#include "fsm/state_machine.h"
#include "fsm_test_util.h"
#include "support/app_fixture.h"

using engine::GameObject;
using fsm::Fsm;
using fsm_test::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

// Runs machines inside real scenes: a test writes objects as JSON, Load turns them into game
// objects, Frames lets the components start and update, and FsmOf fetches a machine by object and
// name. Record actions write their hook calls to a shared journal, which TakeJournal hands over
// and empties, so each call to it begins a new stretch of observation.
class FsmComponentTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Types and actions are looked up by name while a scene is built, so they have to be
        // registered before Load.
        fsm::RegisterFsmTypes(engine::TypeRegistry::Main());
        fsm::ActionRegistry::Global().Add<fsm_test::Record>("Record");
        TakeJournal();
    }

    // Builds the objects of a scene file's text.
    engine::BuildResult Load(std::string_view objectsJson) {
        std::string text = "{\"objects\": ";
        text += objectsJson;
        text += "}";
        // The file name serves as a label here; messages about bad data begin with it.
        auto read = engine::ReadSceneDef(text, "Scenes/FsmTest.json");
        for (const auto& issue : read.issues)
            ADD_FAILURE() << issue.Text();
        return engine::SceneBuilder::Build(read.scene);
    }

    // A component without fsmName is called "FSM", hence the default. A missing object gives null,
    // since Fsm::Find accepts a null object.
    static Fsm* FsmOf(std::string_view object, std::string_view name = "FSM") {
        return Fsm::Find(GameObject::Find(object), name);
    }
};

TEST_F(FsmComponentTest, SceneFileCreatesAMachineTheFrameLoopRuns) {
    // The reference to id 2 stands before the object it names, so references are resolved across
    // the whole file and not in reading order.
    Load(R"([
      {"id": 1, "name": "Switch", "components": [{"type": "Fsm", "fsmName": "Switch",
        "states": [
          {"name": "Waiting", "actions": [{"type": "Wait", "time": 0.1}], "transitions": {"FINISHED": "Off"}},
          {"name": "Off", "actions": [{"type": "ActivateGameObject", "gameObject": {"ref": 2}, "activate": false}]}]}]},
      {"id": 2, "name": "Lamp"}])");
    Fsm* fsm = FsmOf("Switch", "Switch");
    ASSERT_TRUE(fsm);
    Frames(1);
    EXPECT_EQ(fsm->Machine().ActiveStateName(), "Waiting");
    GameObject* lamp = GameObject::Find("Lamp");
    ASSERT_TRUE(lamp);
    // Six frames of 1/60 s add up to the 0.1 s wait.
    Frames(6, 1.0f / 60.0f);
    EXPECT_EQ(fsm->Machine().ActiveStateName(), "Off");
    EXPECT_FALSE(lamp->ActiveSelf());
}

TEST_F(FsmComponentTest, ReactivatedObjectRestartsOnlyWithRestartOnEnable) {
    struct Case {
        bool restart;
        bool keepState;  // an action clears the flag when the machine is initialised
        const char* stateAfter;
        Lines journal;  // of a second deactivation and re-activation
    };
    // In the first case the machine goes to B, is stopped and starts over in A, so the second
    // round leaves and enters a. In the other two it stays in B and the round writes nothing:
    // either the setting is off, or the action overrides it through keepState.
    const Case cases[] = {
        {true, false, "A", {"exit:a", "enter:a"}},
        {false, false, "B", {}},  // paused in B, its handlers kept, no hooks run
        {true, true, "B", {}},
    };
    for (const Case& c : cases) {
        std::string json = R"([{"name": "Box", "components": [{"type": "Fsm", "restartOnEnable": )";
        json += c.restart ? "true" : "false";
        json += R"(, "events": ["GO"], "states": [
            {"name": "A", "actions": [{"type": "Record", "name": "a", "keepState": )";
        json += c.keepState ? "true" : "false";
        json += R"(}], "transitions": {"GO": "B"}},
            {"name": "B", "actions": [{"type": "Record", "name": "b"}]}]}]}])";
        auto built = Load(json);
        GameObject* box = GameObject::Find("Box");
        ASSERT_TRUE(box);
        Frames(1);
        Fsm* fsm = FsmOf("Box");
        fsm->SendEvent("GO");
        TakeJournal();
        box->SetActive(false);
        fsm->SendEvent("GO");  // ignored while inactive
        box->SetActive(true);
        Frames(1);
        TakeJournal();  // updates only from here on
        EXPECT_EQ(fsm->Machine().ActiveStateName(), c.stateAfter) << c.restart;
        box->SetActive(false);
        box->SetActive(true);
        auto lines = TakeJournal();
        EXPECT_EQ(lines, c.journal) << c.restart;
        // The next case loads another object called Box, and lookups by name must not meet this
        // one.
        engine::DestroyImmediate(box);
    }
}

TEST_F(FsmComponentTest, EventTargetsReachTheNamedMachines) {
    // Both machines on the door listen for the same event, so only fsmName tells them apart. The
    // target is written in two forms, once directly and once nested under "fsm", and both have to
    // resolve.
    Load(R"([
      {"id": 1, "name": "Sender", "components": [{"type": "Fsm", "events": ["ToLock", "ToOther", "OPEN"],
        "states": [{"name": "Idle", "transitions": {"ToLock": "SendLock", "ToOther": "SendOther"}},
          {"name": "SendLock", "actions": [{"type": "SendEvent", "sendEvent": "OPEN",
              "eventTarget": {"object": {"ref": 2}, "fsmName": "Lock"}}]},
          {"name": "SendOther", "actions": [{"type": "SendEvent", "sendEvent": "OPEN",
              "eventTarget": {"fsm": {"object": {"ref": 2}, "fsmName": "Other"}}}]}]}]},
      {"id": 2, "name": "Door", "components": [
        {"type": "Fsm", "fsmName": "Lock", "events": ["OPEN"],
         "states": [{"name": "Shut", "transitions": {"OPEN": "Open"}}, {"name": "Open"}]},
        {"type": "Fsm", "fsmName": "Other", "events": ["OPEN"],
         "states": [{"name": "Shut", "transitions": {"OPEN": "Open"}}, {"name": "Open"}]}]}])");
    Frames(1);
    FsmOf("Sender")->SendEvent("ToLock");
    // No frame runs in between: the sender's transition, its action and the receiver's transition
    // all happen inside SendEvent.
    EXPECT_EQ(FsmOf("Door", "Lock")->Machine().ActiveStateName(), "Open");
    EXPECT_EQ(FsmOf("Door", "Other")->Machine().ActiveStateName(), "Shut");
    // SendLock has no way back, so the sender is put into Idle by hand before the second event.
    FsmOf("Sender")->SetState("Idle");
    FsmOf("Sender")->SendEvent("ToOther");
    EXPECT_EQ(FsmOf("Door", "Other")->Machine().ActiveStateName(), "Open");
}

TEST_F(FsmComponentTest, FindByNameAndIntVariableByName) {
    Load(R"([{"name": "Pad", "components": [
        {"type": "Fsm", "fsmName": "Code", "variables": {"int": {"Digits": 3}, "float": {"Speed": 1}},
         "states": [{"name": "A"}]}]}])");
    GameObject* pad = GameObject::Find("Pad");
    Fsm* code = Fsm::Find(pad, "Code");
    ASSERT_TRUE(code);
    EXPECT_FALSE(Fsm::Find(pad, "Nothing"));
    EXPECT_FALSE(Fsm::Find(nullptr, "Code"));
    auto digits = code->IntVariable("Digits");
    ASSERT_TRUE(digits);
    EXPECT_EQ(digits->Int(), 3);
    EXPECT_FALSE(code->IntVariable("Speed"));  // not an int
    EXPECT_FALSE(code->IntVariable("Missing"));
}

TEST_F(FsmComponentTest, InactiveObjectsMachineCanBeToldWhereToStart) {
    auto built = Load(R"([{"name": "Hidden", "active": false, "components": [{"type": "Fsm",
        "states": [{"name": "A", "actions": [{"type": "Record", "name": "a"}]},
                   {"name": "B", "actions": [{"type": "Record", "name": "b"}]}]}]}])");
    Frames(1);
    ASSERT_EQ(built.roots.size(), 1u);
    // The object is inactive, so it is taken from the build result instead of being looked up by
    // name.
    Fsm* fsm = Fsm::Find(built.roots[0], "FSM");
    ASSERT_TRUE(fsm);
    EXPECT_FALSE(fsm->IsInitialised());
    // The machine is not initialised yet, and the choice is kept until the object is first
    // activated.
    EXPECT_TRUE(fsm->SetStartState("B"));
    TakeJournal();
    fsm->GetGameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(fsm->IsInitialised());
    EXPECT_EQ(fsm->Machine().ActiveStateName(), "B");
    // Initialisation covers the actions of both states, A's included, but only B is entered. The
    // frame then adds one update.
    EXPECT_EQ(TakeJournal(), (Lines{"init:a", "init:b", "enter:b", "update:b"}));
}

TEST_F(FsmComponentTest, BadFsmDataIsLoggedWithTheSceneFileAndTheRestRuns) {
    engine::LogCapture log;
    // Quiet keeps the expected errors out of the test output; the capture still receives them.
    engine::Log::SetQuiet(true);
    Load(R"([{"name": "Broken", "components": [{"type": "Fsm", "fsmName": "X", "events": ["GO"],
        "states": [{"name": "A", "actions": [{"type": "Nope"}, {"type": "Record", "name": "a"}],
                    "transitions": {"GO": "Missing"}}]}]}])");
    Frames(1);
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("Scenes/FsmTest.json"));
    EXPECT_TRUE(log.Contains("FSM 'X', state 'A', action 0 'Nope': unknown action type"));
    EXPECT_TRUE(log.Contains("leads to unknown state 'Missing'"));
    Fsm* fsm = FsmOf("Broken", "X");
    // The unknown action and the unknown target state are two separate issues. Neither stops the
    // machine: the bad action is skipped, and the good one beside it still runs its hooks.
    EXPECT_EQ(fsm->Issues().size(), 2u);
    fsm->SendEvent("GO");  // warns and stays
    EXPECT_EQ(fsm->Machine().ActiveStateName(), "A");
    EXPECT_EQ(TakeJournal(), (Lines{"init:a", "enter:a", "update:a", "event:a:GO"}));
}

// A designer sees a machine's faults when the room loads, not when (or if)
// its object is first shown; and sees each fault once.
TEST_F(FsmComponentTest, FaultsOfAHiddenObjectsMachineAreLoggedOnceAtLoad) {
    engine::LogCapture log;
    engine::Log::SetQuiet(true);
    auto built = Load(R"([{"name": "Safe", "active": false, "components": [{"type": "Fsm",
        "fsmName": "Lock", "states": [{"name": "Shut", "actions": [{"type": "TGOpenSafe"}]}]}]}])");
    engine::Log::SetQuiet(false);
    ASSERT_EQ(built.issues.size(), 1u);
    // The location is a path through the JSON down to the faulty action: object 0, component 0,
    // state 0, action 0.
    EXPECT_EQ(built.issues[0].Text(),
              "Scenes/FsmTest.json: /objects/0/components/0/states/0/actions/0: FSM 'Lock', "
              "state 'Shut', action 0 'TGOpenSafe': unknown action type; skipped");
    EXPECT_EQ(log.Count("unknown action type"), 1);
    // Named in the debug view before it ever runs.
    EXPECT_NE(fsm::FsmDebug::Snapshot().find("FSM 'Lock' on 'Safe': not started"),
              std::string::npos)
        << fsm::FsmDebug::Snapshot();

    Fsm* fsm = Fsm::Find(built.roots[0], "Lock");
    ASSERT_TRUE(fsm);
    // Activation starts a machine whose faults are already known, so the counts below must stay at
    // one.
    fsm->GetGameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(fsm->Machine().ActiveStateName(), "Shut");
    EXPECT_EQ(log.Count("unknown action type"), 1);
    EXPECT_EQ(fsm->Issues().size(), 1u);
}

// In the frame loop a 0.5 s wait fires 30 frames after the frame it began in,
// whether a click (dispatched before any machine updates) or another machine's
// delayed event (sent from its update, after this machine's) started it.
TEST_F(FsmComponentTest, AWaitTakesItsFramesWhateverStartedIt) {
    // The delayed send takes 0.05 s, so in that round the timer is started from another machine's
    // update and not from the event stage; the two starts fall at different points of a frame.
    Load(R"([
      {"name": "Timer", "components": [{"type": "Fsm", "fsmName": "Timer", "events": ["GO"],
        "states": [{"name": "Idle", "transitions": {"GO": "Timing"}},
                   {"name": "Timing", "actions": [{"type": "Wait", "time": 0.5}],
                    "transitions": {"FINISHED": "Done"}},
                   {"name": "Done"}]}]},
      {"name": "Sender", "components": [{"type": "Fsm", "fsmName": "Sender", "events": ["GO", "SEND"],
        "states": [{"name": "Idle", "transitions": {"SEND": "Send"}},
                   {"name": "Send", "actions": [{"type": "SendEvent", "sendEvent": "GO", "delay": 0.05,
                     "eventTarget": {"object": {"path": "Timer"}, "fsmName": "Timer"}}]}]}]}])");
    Frames(2);
    Fsm* timer = FsmOf("Timer", "Timer");
    Fsm* sender = FsmOf("Sender", "Sender");
    ASSERT_TRUE(timer && sender);
    for (const bool byClick : {true, false}) {
        timer->SetState("Idle");
        sender->SetState("Idle");
        // Like a click: at the event system's stage, before every machine's update.
        auto id = app->AddSystem(engine::FrameStage::EventSystem, "click", [&](float) {
            if (byClick)
                timer->SendEvent("GO");
            else
                sender->SendEvent("SEND");
        });
        Frames(1);
        // The temporary system lives for a single frame, so the event goes out once per round.
        app->RemoveSystem(id);
        int waited = 0;
        // After a click the timer has already left Idle and this loop does nothing. The delayed
        // event needs a few frames more; the limit of ten keeps a lost event from hanging the
        // test.
        while (timer->Machine().ActiveStateName() == "Idle" && waited++ < 10)
            Frames(1);
        ASSERT_EQ(timer->Machine().ActiveStateName(), "Timing") << byClick;
        int frames = 0;
        // Counting starts after the frame in which the wait began, so 0.5 s at 60 frames a second
        // gives 30. The limit of 100 ends the loop if the wait never finishes.
        while (timer->Machine().ActiveStateName() == "Timing" && frames < 100) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, 30) << (byClick ? "click" : "another machine");
    }
}

TEST_F(FsmComponentTest, CallMethodCallsRegisteredMethodsByName) {
    // Callee has no transition to C, so only the setter's SetState can bring it there. The
    // setter's first state holds no action and finishes by itself, which puts its call one state
    // later. One call names the component that owns the method and the other leaves it out.
    Load(R"([
      {"name": "Caller", "components": [{"type": "Fsm", "states": [{"name": "A", "actions": [
          {"type": "CallMethod", "gameObject": {"ref": 2}, "method": "SendEvent",
           "argType": "string", "stringArg": "GO"}]}]}]},
      {"id": 2, "name": "Callee", "components": [{"type": "Fsm", "fsmName": "Callee", "events": ["GO"],
          "states": [{"name": "A", "transitions": {"GO": "B"}}, {"name": "B"}, {"name": "C"}]}]},
      {"name": "Setter", "components": [{"type": "Fsm", "states": [{"name": "Wait", "transitions": {"FINISHED": "Set"}},
          {"name": "Set", "actions": [{"type": "CallMethod", "gameObject": {"ref": 2}, "component": "Fsm",
           "method": "SetState", "argType": "string", "stringArg": "C"}]}]}]}])");
    // Caller and Callee start in the same frame: the call reaches a started machine
    // once both have started, so the setter goes one state later.
    Frames(2);
    EXPECT_EQ(FsmOf("Callee", "Callee")->Machine().ActiveStateName(), "C");

    // An unknown method name is logged together with the machine, object and state that asked for
    // it, so the action can be found in the data.
    engine::LogCapture log;
    Load(R"([{"name": "Lost", "components": [{"type": "Fsm", "states": [{"name": "A", "actions": [
          {"type": "CallMethod", "method": "NoSuchMethod"}]}]}]}])");
    Frames(1);
    EXPECT_TRUE(log.Contains("CallMethod in FSM 'FSM' on 'Lost', state 'A'"));
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
}

TEST_F(FsmComponentTest, DestroyingTheComponentRunsLeaveHooks) {
    Load(R"([{"name": "Gone", "components": [{"type": "Fsm", "states": [{"name": "A",
        "actions": [{"type": "Record", "name": "a"}]}]}]}])");
    Frames(1);
    TakeJournal();
    engine::Destroy(GameObject::Find("Gone"));
    Frames(1);  // the destroy takes effect at the end of the frame
    // Destroy only marks the object, so the machine gets one more update before its exit hook.
    EXPECT_EQ(TakeJournal(), (Lines{"update:a", "exit:a"}));
}

}  // namespace

namespace {

TEST_F(FsmComponentTest, TraceLogsEventsAndTheViewOfEveryMachine) {
    engine::LogCapture log;
    fsm::InstallFsm(*app, true);
    Load(
        R"([{"name": "Drawer", "components": [{"type": "Fsm", "fsmName": "Drawer", "events": ["CLICK"],
        "states": [{"name": "Closed", "transitions": {"CLICK": "Open"}}, {"name": "Open"}]}]}])");
    Frames(1);
    FsmOf("Drawer", "Drawer")->SendEvent("CLICK");
    Frames(1);
    // The switch is static and would otherwise stay on for the tests that follow.
    fsm::StateMachine::TraceToLog(false);
    EXPECT_TRUE(log.Contains("[fsm] FSM 'Drawer' on 'Drawer': started in 'Closed'"));
    EXPECT_TRUE(log.Contains("[fsm] FSM 'Drawer' on 'Drawer': 'CLICK' in 'Closed' -> 'Open'"));
    EXPECT_TRUE(log.Contains("[fsm]   FSM 'Drawer' on 'Drawer': state 'Closed'"));
    // A FINISHED that moves nothing is not worth a line of its own.
    EXPECT_FALSE(log.Contains("'FINISHED' in 'Closed', no transition"));
    // The history keeps what the trace leaves out: FINISHED appears alone, because it moved
    // nothing, while start and CLICK carry the state they led to. Closed has no action and so
    // finished at once.
    EXPECT_NE(fsm::FsmDebug::Snapshot().find("FSM 'Drawer' on 'Drawer': state 'Open'; recent: "
                                             "start->Closed FINISHED CLICK->Open"),
              std::string::npos)
        << fsm::FsmDebug::Snapshot();
}

}  // namespace

namespace {

TEST_F(FsmComponentTest, CopiesOfAnObjectGetTheirOwnMachineAimedAtTheirOwnChildren) {
    // The machine's action points at its own child, id 2. In a copy, that reference has to follow
    // to the copied child, which the two lookups at the end tell apart.
    auto built =
        Load(R"([{"id": 1, "name": "Chest", "components": [{"type": "Fsm", "fsmName": "Chest",
        "events": ["OPEN"], "variables": {"int": {"Coins": 5}},
        "states": [{"name": "Shut", "transitions": {"OPEN": "Open"}},
                   {"name": "Open", "actions": [{"type": "ActivateGameObject", "gameObject": {"ref": 2}, "activate": false}]}]}],
        "children": [{"id": 2, "name": "Lid"}]}])");
    ASSERT_EQ(built.roots.size(), 1u);
    GameObject* original = built.roots[0];
    Frames(1);
    // Moves the running value away from the authored 5; a copy taken from the live state would
    // show 9.
    Fsm::Find(original, "Chest")->IntVariable("Coins")->Int(9);

    GameObject* copy = engine::Instantiate(*original);
    ASSERT_TRUE(copy);
    copy->Name("Copy");
    Frames(1);
    Fsm* copied = Fsm::Find(copy, "Chest");
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->Machine().ActiveStateName(), "Shut");
    EXPECT_EQ(copied->IntVariable("Coins")->Int(), 5) << "a copy starts from the authored values";
    copied->SendEvent("OPEN");
    // A switched-off object is not found by path, so null means that the copy's lid was hidden.
    EXPECT_FALSE(engine::GameObject::Find("Copy/Lid"));
    EXPECT_TRUE(engine::GameObject::Find("Chest/Lid")) << "the original's child is untouched";
}

}  // namespace

namespace {

// Regression: a stop and a restart asked for inside one hook ran out of order,
// leaving the machine stopped on an active object.
TEST_F(FsmComponentTest, ObjectSwitchedOffAndOnByItsOwnMachineRestartsIt) {
    // ActivateGameObject without a target acts on the machine's own object. Both switches happen
    // while B is being entered, so the machine is asked to stop and restart in the midst of its
    // own transition.
    Load(R"([{"name": "Blinker", "components": [{"type": "Fsm", "events": ["GO"], "states": [
        {"name": "A", "actions": [{"type": "Record", "name": "a"}], "transitions": {"GO": "B"}},
        {"name": "B", "actions": [{"type": "Record", "name": "b"},
            {"type": "ActivateGameObject", "activate": false},
            {"type": "ActivateGameObject", "activate": true}]}]}]}])");
    Frames(1);
    Fsm* fsm = FsmOf("Blinker");
    TakeJournal();
    fsm->SendEvent("GO");
    // B is entered and left once, then A is entered again. No frame runs in between, and no init
    // line appears, because a restart does not initialise the actions again.
    EXPECT_EQ(TakeJournal(), (Lines{"event:a:GO", "exit:a", "enter:b", "exit:b", "enter:a"}));
    EXPECT_TRUE(fsm->Machine().IsRunning());
    EXPECT_EQ(fsm->Machine().ActiveStateName(), "A");
}

}  // namespace

namespace {

TEST_F(FsmComponentTest, MachineDefinedFromCodeRunsAndFindsObjectsByPath) {
    engine::LogCapture log;
    GameObject* target = GameObject::Create("Target");
    GameObject* holder = GameObject::Create("Holder");
    // Added without data, the component has no states; Define supplies them once it has already
    // started.
    Fsm* fsm = holder->AddComponent<Fsm>();
    Frames(1);  // started empty: nothing to run, nothing to report
    EXPECT_TRUE(log.Lines().empty());
    fsm->Define(fsm_test::ReadComponent(R"({"type": "Fsm", "fsmName": "Coded", "states": [
        {"name": "Hide", "actions": [{"type": "ActivateGameObject", "gameObject": {"path": "Target"},
                                      "activate": false}]}]})"),
                "code");
    EXPECT_EQ(fsm->FsmName(), "Coded");
    // A component that has already started takes up its new definition and enters the first state
    // without being re-activated.
    Frames(1);
    EXPECT_EQ(fsm->Machine().ActiveStateName(), "Hide");
    EXPECT_FALSE(target->ActiveSelf());
    // The streamed text is evaluated only when the expectation fails, so front() is never asked of
    // an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace

namespace {

// Receives the calls of CallMethod and notes them.
class Probe : public engine::Behaviour {
public:
    // Holds the last call only. Each case builds a new Probe, so an empty note means that no call
    // arrived.
    std::string note;
    void Ping() { note = "ping"; }
    void TakeInt(int v) { note = "int " + std::to_string(v); }
    // std::to_string writes six decimals, so 0.5 is noted as 0.500000.
    void TakeFloat(float v) { note = "float " + std::to_string(v); }
    void TakeBool(bool v) { note = v ? "bool true" : "bool false"; }
    void TakeText(std::string v) { note = "text " + v; }
    void TakeObject(GameObject* v) { note = "object " + (v ? v->Name() : std::string("none")); }
};

TEST_F(FsmComponentTest, CallMethodPassesEachKindOfArgument) {
    // Load looks Probe up by its registered name and CallMethod finds the methods by these
    // strings, so this has to come before the first Load.
    engine::TypeRegistry::Main()
        .Register<Probe>("Probe")
        .Method("Ping", &Probe::Ping)
        .Method("TakeInt", &Probe::TakeInt)
        .Method("TakeFloat", &Probe::TakeFloat)
        .Method("TakeBool", &Probe::TakeBool)
        .Method("TakeText", &Probe::TakeText)
        .Method("TakeObject", &Probe::TakeObject);
    struct Case {
        const char* call;  // the action's members after "type"
        const char* note;
    };
    // No case names a game object for the call, so it goes to the owner, Target. An object
    // argument left out also means the owner, and intArg may be a variable: N holds 4.
    const Case cases[] = {
        {R"("method": "Ping")", "ping"},
        {R"("method": "TakeInt", "argType": "int", "intArg": 7)", "int 7"},
        {R"("method": "TakeFloat", "argType": "float", "floatArg": 0.5)", "float 0.500000"},
        {R"("method": "TakeBool", "argType": "bool", "boolArg": true)", "bool true"},
        {R"("method": "TakeText", "argType": "string", "stringArg": "hi")", "text hi"},
        {R"("method": "TakeObject", "argType": "object", "objectArg": {"ref": 9})", "object Other"},
        {R"("method": "TakeObject", "argType": "object")", "object Target"},  // the owner
        {R"("component": "Probe", "method": "TakeInt", "argType": "int", "intArg": {"var": "N"})",
         "int 4"},
    };
    for (const Case& c : cases) {
        std::string json = R"([{"name": "Target", "components": [{"type": "Probe"},
            {"type": "Fsm", "variables": {"int": {"N": 4}}, "states": [{"name": "A", "actions": [
              {"type": "CallMethod", )";
        json += c.call;
        json += R"(}]}]}]}, {"id": 9, "name": "Other"}])";
        auto built = Load(json);
        Frames(1);
        Probe* probe = built.roots[0]->GetComponent<Probe>();
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->note, c.note) << c.call;
        // Both roots go, so that the next case does not meet a second Target or Other.
        for (GameObject* root : built.roots)
            engine::DestroyImmediate(root);
    }
}

}  // namespace
