#pragma once

// The base of every state action. A machine creates its actions by type name
// from data, sets their parameters, and calls the hooks below; an action
// reaches its machine, its object and other machines only through the host
// operations of this base.

#include <string>
#include <string_view>

#include "fsm/fsm_params.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace fsm {

class Fsm;
class StateMachine;

class FsmStateAction {
public:
    FsmStateAction() = default;
    virtual ~FsmStateAction() = default;
    FsmStateAction(const FsmStateAction&) = delete;
    FsmStateAction& operator=(const FsmStateAction&) = delete;

    // Hooks. Events sent and state changes asked for inside any hook are
    // queued and run, in the order asked, once the hook pass that is running
    // has completed (see StateMachine). A hook must not destroy its machine's
    // component at once (DestroyImmediate); Destroy, at the end of the frame, is fine.

    /// Sets parameter defaults; called once when the action is created, before data is applied.
    virtual void Reset() {}
    /// Declares the parameters data can set, in declaration order.
    virtual void Params(FsmParamList&) {}
    /// Once, when the owning machine is initialised, before any state runs.
    virtual void Init() {}
    /// When the state holding the action is entered.
    virtual void OnEnter() {}
    /// Each frame while the state is active and the action has not finished.
    virtual void OnUpdate() {}
    /// For each event the machine receives while the state is active, finished
    /// or not; true consumes the event, so it triggers no transition.
    virtual bool OnEvent(std::string_view /*event*/) { return false; }
    /// When the state is left; called for every action of the state, finished or not.
    virtual void OnExit() {}
    /// Whether the action is waiting for game time to pass before it does
    /// something (a wait, a delayed send): tools that let a level settle run
    /// frames until no active action is.
    virtual bool WaitingOnTime() const { return false; }

    /// Reports the action done; once every action of the active state is, the
    /// machine raises the state's FINISHED event.
    void Finish();
    bool Finished() const { return finished_; }

    // Host operations.

    StateMachine& Machine() const { return *machine_; }
    /// The scene object carrying the machine's component; null for a bare machine.
    engine::Object* Owner() const;
    /// The owner when the parameter says so, else the chosen object (may be null).
    engine::Object* Resolve(const FsmOwnerDefault& target) const;
    /// The owner as a scene object; null for a bare machine.
    engine::GameObject* OwnerObject() const;
    /// Resolve, as a scene object.
    engine::GameObject* ResolveObject(const FsmOwnerDefault& target) const;
    /// The FSM component running the action; null for a bare machine.
    Fsm* OwnerFsm() const;
    /// The FSM component a parameter names (the object's first one when it
    /// names no FSM), or null.
    Fsm* ResolveFsm(const FsmComponentRef& ref) const;
    /// Sends an event to the own machine (processed now, or queued inside a hook).
    void SendEvent(std::string_view event) const;
    /// Delivers an event to the receivers the target names; nothing when the event is none.
    void SendEvent(const FsmEventTarget& target, const FsmEvent& event) const;
    /// Writes a warning naming the action, its state and its machine.
    void LogWarning(std::string_view text) const;
    /// Game seconds of the frame being run.
    float DeltaTime() const;
    /// Game seconds of the frame being run that the state has been active:
    /// zero in the frame it was entered. Timers add this up.
    float StateDeltaTime() const;

    /// Whether `elapsed` seconds, summed from frame times, reach `due`. Sums of
    /// float frame times land a hair off an exact boundary (thirty 1/60 s
    /// frames for 0.5 s); that rounding, far below a frame, counts as reached.
    static bool TimeReached(double elapsed, float due);

    /// The registered type name ("Wait").
    const std::string& TypeName() const { return type_; }
    /// The name of the state holding the action.
    const std::string& StateName() const;

private:
    friend class StateMachine;
    StateMachine* machine_ = nullptr;
    int state_ = -1;
    std::string type_;
    bool finished_ = false;
};

}  // namespace fsm
