#pragma once

// The component that carries a state machine on a scene object: "Fsm" in scene
// files. Its definition is checked as soon as the file is read, whether the
// object starts active or not, so a designer sees every fault at load. The
// machine itself is built from the component's fields the first time anything
// needs it (its object waking up, or another part asking it for a state, an
// event or a variable), so machines of inactive objects can be addressed
// before they ever run.
//
// Lifecycle: Start initialises the machine and enters its start state. When
// the object is deactivated, a machine with restart-on-enable leaves its state
// (leave hooks run) and enters the start state again when re-activated; one
// without it pauses in its state, handlers kept, and continues where it was.
// Destroying the component leaves the active state, so actions unregister.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_def.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace fsm {

class FsmVariable;
class StateMachine;

class Fsm : public engine::Behaviour {
public:
    Fsm();
    ~Fsm() override;

    /// The machine, built on first use.
    StateMachine& Machine();
    /// The FSM's name; known before the machine is built.
    const std::string& FsmName() const { return name_; }

    /// Sets the machine from a component entry (code and tests; scene files
    /// go through the field readers). `file` names it in messages. Problems
    /// are logged when it is built. A machine already running leaves its
    /// state and the new one starts at once; otherwise it starts with the
    /// component. Object references by "path" are looked up in the scene.
    void Define(const engine::ComponentDef& entry, std::string file);

    // Host operations, forwarded to the machine.
    bool IsInitialised();
    void SetState(std::string_view state);
    bool SetStartState(std::string_view state);
    void SendEvent(std::string_view event);
    bool RestartOnEnable();
    void RestartOnEnable(bool restart);
    std::shared_ptr<FsmVariable> IntVariable(std::string_view name);
    /// The same two, as methods data calls by name ("SendEvent", "SetState").
    void SendEventNamed(std::string event) { SendEvent(event); }
    void SetStateNamed(std::string state) { SetState(state); }

    /// The FSM component of `object` whose FSM name is `fsmName`, or null.
    static Fsm* Find(const engine::GameObject* object, std::string_view fsmName);

    /// The problems found when the machine was built (also logged then).
    const std::vector<engine::LoadIssue>& Issues() const { return issues_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct FsmFields;
    friend class FsmComponentContext;

    void Build();
    /// Checks the definition read from a file by building it once aside; the
    /// problems go to `found`, and are not logged again when the machine is built.
    void CheckDefinition(std::vector<engine::LoadIssue>& found);
    /// Names the unbuilt machine by its FSM name and object, for the debug view.
    void NameMachine();

    std::string name_ = "FSM";
    std::string file_;
    engine::ComponentDef entry_;  // the fields as authored, until and after building
    /// Scene objects that references in the fields name, by JSON pointer;
    /// resolved while the file was read, when every object of it existed.
    std::unordered_map<std::string, engine::Ref<engine::GameObject>> refs_;
    std::unique_ptr<StateMachine> machine_;
    std::vector<engine::LoadIssue> issues_;
    std::vector<std::string> reported_;  // issue lines already logged by the check at read
    bool built_ = false;
    bool started_ = false;  // the component's Start has run
};

/// Registers the "Fsm" component and the generic actions (into ActionRegistry::Global()).
void RegisterFsmTypes(engine::TypeRegistry& types);

}  // namespace fsm
