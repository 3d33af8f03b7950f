/*
 * Runs state machines by turning starts, stops, state changes and events into requests, which Run
 * takes from one queue per machine and hands to the matching Process method. Hook passes raise
 * busy_ and the queue loop sets running_queue_; while either holds, Enqueue only stores, so a hook
 * can ask for a change without the state moving under it. Entering and leaving a state go through
 * EnterState and LeaveState, which call the actions' hooks. Handled events and completed entries
 * are recorded in a short trace. A file-wide list of live machines serves broadcasts and the debug
 * view.
 */
#include "fsm/state_machine.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "fsm/fsm_action.h"
#include "fsm/fsm_def.h"
#include "fsm/fsm_params.h"

namespace fsm {
namespace {

// A function-local static is built on first use, before the first machine's constructor completes,
// so the list also outlives machines that are themselves static.
std::vector<StateMachine*>& Machines() {
    static std::vector<StateMachine*> machines;
    return machines;
}

bool g_traceToLog = false;

// Compares addresses only and never dereferences `m`, so it can be asked about a machine that has
// already been destroyed.
bool IsLive(const StateMachine* m) {
    const auto& all = Machines();
    return std::find(all.begin(), all.end(), m) != all.end();
}

}  // namespace

// Marks a hook pass: requests made inside it are queued.
struct StateMachineBusy {
    // A count rather than a flag, so that passes may nest: requests stay queued until the
    // outermost one ends. The destructor lowers it on every way out of the scope.
    explicit StateMachineBusy(int& depth) : depth_(depth) { ++depth_; }
    ~StateMachineBusy() { --depth_; }
    int& depth_;
};

StateMachine::StateMachine() {
    Machines().push_back(this);
}

StateMachine::~StateMachine() {
    auto& all = Machines();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<StateMachine*>& StateMachine::All() {
    return Machines();
}
void StateMachine::TraceToLog(bool on) {
    g_traceToLog = on;
}
bool StateMachine::TraceToLog() {
    return g_traceToLog;
}

// A linear search: with duplicate names the first state wins, and -1 means there is none.
int StateMachine::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool StateMachine::HasEvent(std::string_view event) const {
    return event == kFinishedEvent ||
           std::find(events_.begin(), events_.end(), event) != events_.end();
}

std::string_view StateMachine::ActiveStateName() const {
    return active_ >= 0 ? std::string_view(states_[active_].name) : std::string_view();
}

std::string StateMachine::Describe() const {
    std::string text = "FSM '" + name_ + "'";
    if (const engine::Object* owner = Owner())
        text += " on '" + owner->Name() + "'";
    return text;
}

void StateMachine::Start() {
    // Asked for from a hook (an action re-activating its own object): after a
    // stop asked for earlier, in order.
    if (busy_ > 0 || running_queue_) {
        Enqueue({RequestKind::Start, {}, 0});
        return;
    }
    ProcessStart();
}

void StateMachine::ProcessStart() {
    // Starting a running machine does nothing. A hook that calls Stop and then Start therefore
    // gets a restart only because both are queued: the stop clears active_ before this check runs.
    if (active_ >= 0)
        return;
    if (!initialised_) {
        // Init runs once in the machine's life, not on each restart. Requests made by Init are
        // held back, so they are handled after the start state has been entered.
        StateMachineBusy busy(busy_);
        for (auto& state : states_) {
            for (auto& action : state.actions)
                action->Init();
        }
        initialised_ = true;
    }
    if (states_.empty())
        return;
    int start = StateIndex(startState_);
    if (start < 0) {
        engine::Log::Warning(Describe() + ": start state '" + startState_ +
                             "' does not exist; starting in '" + states_.front().name + "'");
        start = 0;
    }
    {
        StateMachineBusy busy(busy_);
        EnterState(start);
    }
    // An empty state marks a start, for the log line and for DebugText. Recording before Run keeps
    // the start ahead of whatever the queued requests add to the trace.
    Record({"", "", states_[start].name, false});
    // When Run itself called this method, its loop goes on with the queue; a nested Run would
    // clear running_queue_ too early.
    if (!running_queue_)
        Run();
}

void StateMachine::Stop() {
    Enqueue({RequestKind::Stop, {}, 0});
}

// A state entered in frame 50 reads 0 for the rest of frame 50 and the full dt_ from frame 51 on.
float StateMachine::StateDeltaTime() const {
    return enteredFrame_ == engine::Time::FrameCount() ? 0.0f : dt_;
}

void StateMachine::Update(float dt) {
    // Stored before the early return, so DeltaTime is current even in frames where the machine is
    // paused or stopped.
    dt_ = dt;
    if (paused_ || active_ < 0)
        return;
    {
        StateMachineBusy busy(busy_);
        // The state cannot change during the pass: every request is queued.
        for (auto& action : states_[active_].actions) {
            // Tested as each action's turn comes, so one finished by an earlier action in this
            // same pass is skipped.
            if (!action->finished_)
                action->OnUpdate();
        }
    }
    // Works through what the hooks above queued, and also what an earlier Run left behind at its
    // step limit.
    if (!running_queue_)
        Run();
}

bool StateMachine::WaitingOnTime() const {
    if (paused_ || active_ < 0)
        return false;
    for (const auto& action : states_[active_].actions) {
        if (!action->finished_ && action->WaitingOnTime())
            return true;
    }
    return false;
}

// Only stores the name for the next start; a machine that is already running stays in its state.
bool StateMachine::SetStartState(std::string_view state) {
    if (StateIndex(state) < 0) {
        engine::Log::Warning(Describe() + ": has no state '" + std::string(state) +
                             "' to start in; start state stays '" + startState_ + "'");
        return false;
    }
    startState_ = std::string(state);
    return true;
}

void StateMachine::SetState(std::string_view state) {
    Enqueue({RequestKind::SetState, std::string(state), 0});
}

void StateMachine::SendEvent(std::string_view event) {
    // Pausing is judged when the event is sent: one already queued is still handled after a pause.
    // Empty names are dropped because the trace uses an empty event for starts and set states.
    if (paused_ || event.empty())
        return;
    Enqueue({RequestKind::Event, std::string(event), 0});
}

void StateMachine::SendEvent(const FsmEventTarget& target, std::string_view event) {
    if (event.empty())
        return;
    switch (target.target) {
        case FsmEventTarget::Target::Self:
            SendEvent(event);
            break;
        case FsmEventTarget::Target::Broadcast:
            Broadcast(event);
            break;
        case FsmEventTarget::Target::GameObject:
        case FsmEventTarget::Target::FsmComponent:
            SendToObject(target, event);
            break;
    }
}

// Machines created by a receiver's hook are not in the snapshot and miss the event. If the sender
// is inside a hook, its own copy waits in its queue while idle receivers handle theirs at once.
void StateMachine::Broadcast(std::string_view event) {
    // A receiver's hooks may create or destroy machines: walk a copy, skip the dead.
    const std::vector<StateMachine*> snapshot = Machines();
    for (StateMachine* m : snapshot) {
        if (IsLive(m) && m->IsRunning())
            m->SendEvent(event);
    }
}

void StateMachine::Enqueue(Request request) {
    queue_.push_back(std::move(request));
    if (busy_ == 0 && !running_queue_)
        Run();
}

void StateMachine::Run() {
    running_queue_ = true;
    int steps = 0;
    while (!queue_.empty()) {
        // Counts requests of every kind, not just transitions: 1000 are handled, and the next one
        // stays at the front of the queue for a later Run.
        if (steps++ >= kMaxStepsPerRun) {
            if (!loopWarned_) {
                engine::Log::Warning(Describe() + ": more than " + std::to_string(kMaxStepsPerRun) +
                                     " transitions in one go (a loop?); the rest waits for the "
                                     "next frame");
                loopWarned_ = true;
            }
            break;
        }
        // Moved out and popped first, since the hooks called below may append to the queue.
        Request request = std::move(queue_.front());
        queue_.pop_front();
        switch (request.kind) {
            case RequestKind::Event:
                ProcessEvent(request.name, false);
                break;
            case RequestKind::Finished:
                // Only for the state entry that raised it.
                if (request.entry == entry_)
                    ProcessEvent(request.name, true);
                break;
            case RequestKind::SetState:
                ProcessSetState(request.name);
                break;
            case RequestKind::Stop:
                ProcessStop();
                break;
            case RequestKind::Start:
                ProcessStart();
                break;
        }
    }
    running_queue_ = false;
}

void StateMachine::ProcessEvent(const std::string& event, bool /*finished*/) {
    if (active_ < 0)
        return;
    State& state = states_[active_];
    bool consumed = false;
    {
        StateMachineBusy busy(busy_);
        // Every action is offered the event, even after one has consumed it; consumption only
        // keeps the transitions from being looked at.
        for (auto& action : state.actions) {
            if (action->OnEvent(event))
                consumed = true;
        }
    }
    if (consumed) {
        Record({event, state.name, "", true});
        return;
    }
    const Transition* taken = nullptr;
    // The first match in definition order wins. The global list is searched only when the state
    // has no entry for the event, so an own transition with a missing target still hides a global
    // one.
    for (const auto& t : state.transitions) {
        if (t.event == event) {
            taken = &t;
            break;
        }
    }
    if (!taken) {
        for (const auto& t : global_) {
            if (t.event == event) {
                taken = &t;
                break;
            }
        }
    }
    if (!taken) {
        Record({event, state.name, "", false});
        return;
    }
    if (taken->target < 0) {
        engine::Log::Warning(Describe() + ": event '" + event + "' in state '" + state.name +
                             "' leads to state '" + taken->targetName +
                             "', which does not exist; staying in '" + state.name + "'");
        Record({event, state.name, "", false});
        return;
    }
    const int target = taken->target;
    const std::string from = state.name;
    {
        StateMachineBusy busy(busy_);
        LeaveState();
        EnterState(target);
    }
    Record({event, from, states_[target].name, false});
}

// Bypasses OnEvent and the transitions. Naming the active state is allowed and leaves and
// re-enters it.
void StateMachine::ProcessSetState(const std::string& name) {
    const int target = StateIndex(name);
    if (active_ < 0) {
        engine::Log::Warning(Describe() + ": is not running; state '" + name + "' not entered");
        return;
    }
    const std::string from = states_[active_].name;
    if (target < 0) {
        engine::Log::Warning(Describe() + ": has no state '" + name + "'; staying in '" + from +
                             "'");
        return;
    }
    {
        StateMachineBusy busy(busy_);
        LeaveState();
        EnterState(target);
    }
    Record({"", from, states_[target].name, false});
}

void StateMachine::ProcessStop() {
    if (active_ < 0)
        return;
    {
        StateMachineBusy busy(busy_);
        LeaveState();
    }
    // Cleared after the leave hooks, which still see the state as active. Raising entry_ then
    // makes a FINISHED still in the queue stale.
    active_ = -1;
    ++entry_;
}

void StateMachine::LeaveState() {
    for (auto& action : states_[active_].actions)
        action->OnExit();
}

void StateMachine::EnterState(int index) {
    active_ = index;
    // Each entry gets its own number, even into the same state. If entry 5 raises FINISHED behind
    // an event that leads to entry 6, the 5 no longer matches and Run drops it.
    ++entry_;
    enteredFrame_ = engine::Time::FrameCount();
    finishedRaised_ = false;
    State& state = states_[index];
    // All flags are reset before the first OnEnter. Otherwise an action finishing at once could
    // find later ones still marked finished from the previous visit, and FINISHED would be raised
    // before they had entered.
    for (auto& action : state.actions)
        action->finished_ = false;
    for (auto& action : state.actions)
        action->OnEnter();
    // Also covers a state without actions, which finishes as soon as it is entered.
    CheckFinished();
}

void StateMachine::NoteFinished(const FsmStateAction& action) {
    // An action of a state that is not active cannot finish the current one.
    if (action.state_ == active_)
        CheckFinished();
}

void StateMachine::CheckFinished() {
    if (active_ < 0 || finishedRaised_)
        return;
    for (const auto& action : states_[active_].actions) {
        if (!action->finished_)
            return;
    }
    // Set before queueing, so one entry raises FINISHED at most once.
    finishedRaised_ = true;
    Enqueue({RequestKind::Finished, std::string(kFinishedEvent), entry_});
}

void StateMachine::Record(FsmTraceEntry entry) {
    // A FINISHED that no transition takes is kept out of the log but still goes into the trace.
    const bool idleFinish =
        entry.event == kFinishedEvent && entry.target.empty() && !entry.consumed;
    if (g_traceToLog && !idleFinish) {
        std::string line = "[fsm] " + Describe() + ": ";
        if (entry.state.empty()) {
            line += "started in '" + entry.target + "'";
        } else {
            line += entry.event.empty() ? "set state" : "'" + entry.event + "'";
            line += " in '" + entry.state + "'";
            if (entry.consumed)
                line += ", consumed";
            else if (!entry.target.empty())
                line += " -> '" + entry.target + "'";
            else
                line += ", no transition";
        }
        // The frame tells a replay that drifted from one that did not.
        line += " (frame " + std::to_string(engine::Time::FrameCount()) + ")";
        engine::Log::Info(line);
    }
    trace_.push_back(std::move(entry));
    if (trace_.size() > kTraceLength)
        trace_.pop_front();
}

std::string StateMachine::DebugText() const {
    std::string text = Describe() + ": ";
    if (active_ >= 0)
        text += "state '" + states_[active_].name + "'";
    else
        text += initialised_ ? "stopped" : "not started";
    if (paused_)
        text += " (paused)";
    if (!trace_.empty()) {
        text += "; recent:";
        for (const auto& e : trace_) {
            text += " ";
            if (e.state.empty())
                text += "start->" + e.target;
            else {
                text += e.event.empty() ? std::string("(set)") : e.event;
                if (e.consumed)
                    text += "(consumed)";
                else if (!e.target.empty())
                    text += "->" + e.target;
            }
        }
    }
    return text;
}

}  // namespace fsm
