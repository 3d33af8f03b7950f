#pragma once

// The state-machine runtime: states of actions, transitions by event, global
// transitions, the FINISHED event, and the host operations actions rely on.
//
// Order of events and state changes. A request (an event sent, a state set, a
// stop) made while the machine is running hooks of its own actions is queued;
// the queue is worked through, first in first out, as soon as the outermost
// hook pass (enter, update, event hooks, leave) has completed, before control
// goes back to whoever started that pass. A request made from outside (a
// pointer handler, another machine, game code) is processed at once. So a
// leave never gets skipped and an enter never runs twice: transition code is
// never re-entered. Each queued event is judged against the state active when
// its turn comes; a FINISHED event belongs to the state entry that raised it
// and is dropped once that state has been left.
//
// Transitions: the active state's own transition for an event wins over a
// global transition for the same event. A transition to a state that does not
// exist leaves the machine where it is, with a warning.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/scene_def.h"
#include "fsm/fsm_variables.h"

namespace fsm {

class ActionRegistry;
class FsmBindContext;
class FsmStateAction;
class FsmEventTarget;
struct FsmDef;

/// One event as the machine handled it, for the debug view.
struct FsmTraceEntry {
    std::string event;
    std::string state;   // active when it arrived
    std::string target;  // the state entered, or empty
    bool consumed = false;
};

class StateMachine {
public:
    /// Most transitions worked through in one go; the rest wait for the next frame.
    static constexpr int kMaxStepsPerRun = 1000;
    /// How many recent events the debug view keeps per machine.
    static constexpr std::size_t kTraceLength = 8;

    StateMachine();
    ~StateMachine();
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    /// Builds the machine from its definition with actions from `registry`.
    /// Every problem goes to `issues` naming the file, FSM, state and action;
    /// the rest is built.
    void Build(const FsmDef& def, const ActionRegistry& registry, const FsmBindContext& context,
               std::vector<engine::LoadIssue>& issues);

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }

    /// The scene object carrying the machine and the component itself; both
    /// none for a machine without a component.
    engine::Object* Owner() const { return owner_.Get(); }
    void Owner(engine::Ref<engine::Object> owner) { owner_ = std::move(owner); }
    engine::Object* Component() const { return component_.Get(); }
    void Component(engine::Ref<engine::Object> component) { component_ = std::move(component); }

    // Lifecycle, driven by the component.

    /// Initialises on first call (every action's Init), then enters the start state.
    void Start();
    /// Leaves the active state (leave hooks run); Start enters the start state again.
    void Stop();
    /// Runs every unfinished action of the active state for one frame of `dt` game seconds.
    void Update(float dt);
    /// A paused machine keeps its state but runs no frame and ignores events.
    void Paused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    // Host operations.

    bool IsInitialised() const { return initialised_; }
    /// Initialised and in a state.
    bool IsRunning() const { return active_ >= 0; }
    bool RestartOnEnable() const { return restartOnEnable_; }
    void RestartOnEnable(bool restart) { restartOnEnable_ = restart; }
    const std::string& StartState() const { return startState_; }
    /// The machine will start in this state; false (with a warning) when it has none of that name.
    bool SetStartState(std::string_view state);
    /// Leaves the active state (its leave hooks run) and enters `state`.
    void SetState(std::string_view state);
    /// Processes `event`: the active state's transition for it is taken.
    void SendEvent(std::string_view event);
    /// Delivers an event as an action's event-target parameter says, on behalf of this machine.
    void SendEvent(const FsmEventTarget& target, std::string_view event);
    /// The active state's name, empty when not running.
    std::string_view ActiveStateName() const;
    bool HasState(std::string_view state) const { return StateIndex(state) >= 0; }
    /// Whether the event is one of the machine's events (FINISHED always is).
    bool HasEvent(std::string_view event) const;

    FsmVariables& Variables() { return variables_; }
    const FsmVariables& Variables() const { return variables_; }
    /// The named int variable of this machine, or none.
    std::shared_ptr<FsmVariable> IntVariable(std::string_view name) const {
        return variables_.Find(name, VariableType::Int);
    }

    /// Game seconds of the frame being run.
    float DeltaTime() const { return dt_; }
    /// The part of this frame's game seconds spent in the active state: none
    /// in the frame the state was entered, since that frame's time had passed
    /// before (a click, another machine's event), so timers count from the
    /// frame they start in whatever entered them.
    float StateDeltaTime() const;

    /// Whether an unfinished action of the active state waits on game time.
    bool WaitingOnTime() const;

    /// Where messages say the machine is: "FSM 'Drawer' on 'Drawer'".
    std::string Describe() const;

    // Debug view.

    const std::deque<FsmTraceEntry>& RecentEvents() const { return trace_; }
    /// One line: name, owner, active state and recent events.
    std::string DebugText() const;
    /// Every live machine, in creation order.
    static const std::vector<StateMachine*>& All();
    /// Logs each event every machine handles, as it happens (the --fsm-trace view).
    static void TraceToLog(bool on);
    static bool TraceToLog();
    /// Sends an event to every running machine.
    static void Broadcast(std::string_view event);

private:
    friend class FsmStateAction;

    struct Transition {
        std::string event;
        int target = -1;
        std::string targetName;
    };
    struct State {
        std::string name;
        std::vector<std::unique_ptr<FsmStateAction>> actions;
        std::vector<Transition> transitions;
    };
    enum class RequestKind { Event, SetState, Finished, Stop, Start };
    struct Request {
        RequestKind kind;
        std::string name;
        unsigned entry = 0;
    };

    int StateIndex(std::string_view name) const;
    void Enqueue(Request request);
    void Run();
    void ProcessEvent(const std::string& event, bool finished);
    void ProcessSetState(const std::string& state);
    void ProcessStop();
    void ProcessStart();
    void SendToObject(const FsmEventTarget& target, std::string_view event);
    void EnterState(int index);
    void LeaveState();
    void CheckFinished();
    void NoteFinished(const FsmStateAction& action);
    void Record(FsmTraceEntry entry);

    std::string name_ = "FSM";
    engine::Ref<engine::Object> owner_;
    engine::Ref<engine::Object> component_;
    std::vector<State> states_;
    std::vector<Transition> global_;
    std::vector<std::string> events_;
    FsmVariables variables_;
    std::string startState_;
    bool restartOnEnable_ = true;
    bool initialised_ = false;
    bool paused_ = false;
    int active_ = -1;
    unsigned entry_ = 0;  // counts state entries, to tell a stale FINISHED
    bool finishedRaised_ = false;
    int busy_ = 0;
    bool running_queue_ = false;
    bool loopWarned_ = false;
    float dt_ = 0;
    int enteredFrame_ = -1;  // engine frame in which the active state was entered
    std::deque<Request> queue_;
    std::deque<FsmTraceEntry> trace_;
};

}  // namespace fsm
