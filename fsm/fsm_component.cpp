/*
 * Ties the life of a state machine to that of a scene component. The entry kept in entry_ is
 * turned into a machine once, guarded by built_, on Awake or on the first call that goes through
 * Machine(). The engine's callbacks then start, tick, pause and stop that machine. CheckDefinition
 * does the same reading and building on a throwaway machine and notes the messages in reported_,
 * which Build consults before logging.
 */
#include "fsm/fsm_component.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "fsm/action_registry.h"
#include "fsm/field_access.h"
#include "fsm/fsm_binding.h"
#include "fsm/fsm_def.h"
#include "fsm/state_machine.h"

namespace fsm {

// Resolves references through what the scene reader resolved, and paths of
// machines defined in code through the scene.
class FsmComponentContext : public FsmBindContext {
public:
    explicit FsmComponentContext(const Fsm& fsm) : fsm_(fsm) {}

    // Tries the objects resolved at read time first, keyed by the reference's position in the
    // fields. An entry found there settles the matter: if its object is gone, that is an error and
    // "path" is not tried. A "ref" with no such entry is reported as unresolved, and a value with
    // neither member as the wrong kind.
    engine::Ref<engine::Object> ResolveObject(const engine::FieldValue& ref,
                                              std::string& error) const override {
        auto it = fsm_.refs_.find(ref.where);
        if (it != fsm_.refs_.end()) {
            if (it->second)
                return engine::Ref<engine::Object>(it->second.Get());
            error = "the referenced object no longer exists";
            return {};
        }
        if (const std::string* path = AsString(Find(ref, "path"))) {
            if (engine::GameObject* go = engine::GameObject::Find(*path))
                return go;
            error = "no object at path '" + *path + "'";
            return {};
        }
        if (Find(ref, "ref")) {
            error = "the object reference could not be resolved";
            return {};
        }
        error = "expected an object reference {\"ref\": id} or {\"path\": \"A/B\"}, got " +
                std::string(KindName(ref));
        return {};
    }

private:
    const Fsm& fsm_;
};

// An empty machine exists from the start, so machine_ is never null and Update can use it before
// anything is built.
Fsm::Fsm() : machine_(std::make_unique<StateMachine>()) {}
// Defined here because the header only declares StateMachine, and unique_ptr needs the full type
// to delete it.
Fsm::~Fsm() = default;

StateMachine& Fsm::Machine() {
    Build();
    return *machine_;
}

void Fsm::Define(const engine::ComponentDef& entry, std::string file) {
    // A machine already running hands over to the new one: leave, then start.
    const bool wasRunning = machine_->IsRunning();
    if (wasRunning)
        machine_->Stop();
    entry_ = entry;
    if (entry_.type.empty())
        entry_.type = "Fsm";
    file_ = std::move(file);
    // These were keyed by positions in the previous entry and would match the wrong fields of the
    // new one.
    refs_.clear();
    if (const std::string* name = AsString(fsm::Find(entry_.fields, "fsmName")))
        name_ = *name;
    // Must be cleared before NameMachine, which does nothing once the machine counts as built.
    built_ = false;
    machine_ = std::make_unique<StateMachine>();
    issues_.clear();
    reported_.clear();
    NameMachine();
    // Before the component's own Start has run, nothing starts here and Start does it later. After
    // it, no second Start will come, so an enabled component starts the new machine now.
    if (wasRunning || (started_ && IsActiveAndEnabled()))
        Machine().Start();
}

void Fsm::Build() {
    if (built_)
        return;
    // Set before the work, so a call to Machine() during the build returns the machine being built
    // instead of building again.
    built_ = true;
    machine_->Owner(engine::Ref<engine::Object>(GetGameObject()));
    machine_->Component(engine::Ref<engine::Object>(this));
    // Added from code and not defined yet: an empty machine, nothing to report.
    if (entry_.type.empty())
        return;
    // The definition points into entry_ for the actions' parameters, so entry_ must not change
    // until the machine is built.
    const FsmDef def = ReadFsmDef(entry_, file_, issues_);
    name_ = def.name;
    machine_->Build(def, ActionRegistry::Global(), FsmComponentContext(*this), issues_);
    for (const auto& issue : issues_) {
        std::string line = issue.Text();
        if (std::find(reported_.begin(), reported_.end(), line) == reported_.end())
            engine::Log::Warning(line);
    }
}

void Fsm::NameMachine() {
    if (built_)
        return;
    machine_->Name(name_);
    if (engine::GameObject* go = GetGameObject())
        machine_->Owner(engine::Ref<engine::Object>(go));
}

// Works on unbuilt machines only. The message texts are kept because Build meets the same problems
// again and skips a line that matches one exactly.
void Fsm::CheckDefinition(std::vector<engine::LoadIssue>& found) {
    if (entry_.type.empty() || built_)
        return;
    std::vector<engine::LoadIssue> issues;
    const FsmDef def = ReadFsmDef(entry_, file_, issues);
    name_ = def.name;
    NameMachine();
    {
        // Built aside and dropped: the real machine is built when first needed,
        // with the objects and assets as they are then.
        StateMachine scratch;
        scratch.Owner(engine::Ref<engine::Object>(GetGameObject()));
        scratch.Component(engine::Ref<engine::Object>(this));
        scratch.Build(def, ActionRegistry::Global(), FsmComponentContext(*this), issues);
    }
    for (auto& issue : issues) {
        reported_.push_back(issue.Text());
        found.push_back(std::move(issue));
    }
}

// Like the other forwards here, this goes through Machine(), so even asking builds an unbuilt
// machine.
bool Fsm::IsInitialised() {
    return Machine().IsInitialised();
}
void Fsm::SetState(std::string_view state) {
    Machine().SetState(state);
}
bool Fsm::SetStartState(std::string_view state) {
    return Machine().SetStartState(state);
}
void Fsm::SendEvent(std::string_view event) {
    Machine().SendEvent(event);
}
bool Fsm::RestartOnEnable() {
    return Machine().RestartOnEnable();
}
void Fsm::RestartOnEnable(bool restart) {
    Machine().RestartOnEnable(restart);
}
std::shared_ptr<FsmVariable> Fsm::IntVariable(std::string_view name) {
    return Machine().IntVariable(name);
}

// Compares name_ directly and so builds nothing; when several components share the name, the first
// in component order is returned.
Fsm* Fsm::Find(const engine::GameObject* object, std::string_view fsmName) {
    if (!object)
        return nullptr;
    for (Fsm* fsm : object->GetComponents<Fsm>()) {
        if (fsm->FsmName() == fsmName)
            return fsm;
    }
    return nullptr;
}

void Fsm::Awake() {
    Build();
}

void Fsm::Start() {
    started_ = true;
    Machine().Start();
}

// Uses machine_ directly: a tick does not trigger a build.
void Fsm::Update() {
    machine_->Update(engine::Time::DeltaTime());
}

void Fsm::OnEnable() {
    if (!built_)
        return;
    machine_->Paused(false);
    // The first enable is followed by Start; later ones restart when asked to
    // (Start does nothing for a machine still running).
    if (machine_->IsInitialised() && machine_->RestartOnEnable())
        machine_->Start();
}

// Mirrors OnEnable: a machine that restarts is stopped here and started there, and one that does
// not is paused here and resumed there.
void Fsm::OnDisable() {
    if (!built_ || !machine_->IsInitialised())
        return;
    if (machine_->RestartOnEnable())
        machine_->Stop();
    else
        machine_->Paused(true);
}

void Fsm::OnDestroy() {
    if (!built_ || !machine_->IsRunning())
        return;
    // Leave hooks unregister handlers that would otherwise outlive the actions.
    machine_->Paused(false);
    machine_->Stop();
}

}  // namespace fsm
