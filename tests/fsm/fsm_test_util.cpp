/*
 * Backs the state-machine tests with a shared journal, a recording action and a builder that turns
 * JSON text into a machine. ReadComponent wraps the text in a one-object scene, so it passes
 * through the real scene reader; BuildMachine then reads the FSM definition from the result and
 * builds it with TestRegistry. While the machine runs, Record hooks append lines to the one
 * journal, which TakeJournal empties. That journal is static and outlives a test, so lines left
 * untaken are still there for the next one.
 */
#include "fsm_test_util.h"

#include "engine/core/time.h"
#include "engine/scene/scene_reader.h"
#include "fsm/fsm_def.h"

namespace fsm_test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void NextFrame(fsm::StateMachine& machine, float dt) {
    // The engine clock moves first, so code that reads engine::Time during the update sees this
    // frame's step.
    engine::Time::BeginFrame(dt, engine::Time::RealtimeSinceStartup() + dt);
    machine.Update(dt);
}

std::vector<std::string> TakeJournal() {
    std::vector<std::string> out;
    out.swap(Journal());
    return out;
}

void Record::Init() {
    Journal().push_back("init:" + name.Value());
    if (keepState.Value())
        Machine().RestartOnEnable(false);
}

void Record::OnEnter() {
    frames_ = 0;
    Journal().push_back("enter:" + name.Value());
    if (!sendOnEnter.Name().empty())
        SendEvent(sendOnEnter.Name());
    if (!setStateOnEnter.Value().empty())
        Machine().SetState(setStateOnEnter.Value());
    if (finishOnEnter.Value())
        Finish();
}

void Record::OnUpdate() {
    Journal().push_back("update:" + name.Value());
    // With finishAfter 2, the first update counts 1 and the second counts 2 and finishes. At 0 the
    // counter isn't touched.
    if (finishAfter.Value() > 0 && ++frames_ >= finishAfter.Value())
        Finish();
}

bool Record::OnEvent(std::string_view event) {
    Journal().push_back("event:" + name.Value() + ":" + std::string(event));
    // An empty eat consumes nothing, not even an event with an empty name.
    return !eat.Value().empty() && eat.Value() == event;
}

void Record::OnExit() {
    Journal().push_back("exit:" + name.Value());
    if (!sendOnExit.Name().empty())
        SendEvent(sendOnExit.Name());
}

const fsm::ActionRegistry& TestRegistry() {
    static const fsm::ActionRegistry registry = [] {
        fsm::ActionRegistry r;
        fsm::RegisterFsmActions(r);
        r.Add<Record>("Record");
        r.Add<AllKinds>("AllKinds");
        return r;
    }();
    return registry;
}

engine::ComponentDef ReadComponent(std::string_view fsmJson) {
    std::string scene = "{\"objects\": [{\"name\": \"Holder\", \"components\": [";
    scene += fsmJson;
    scene += "]}]}";
    auto read = engine::ReadSceneDef(scene, "Scenes/Test.json");
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(read.issues.empty()) << read.issues.front().Text();
    if (read.scene.objects.empty() || read.scene.objects[0].components.empty()) {
        ADD_FAILURE() << "no component read from " << fsmJson;
        return {};
    }
    return read.scene.objects[0].components[0];
}

std::unique_ptr<fsm::StateMachine> BuildMachine(std::string_view fsmJson,
                                                std::vector<engine::LoadIssue>* issues,
                                                const fsm::FsmBindContext& context) {
    std::vector<engine::LoadIssue> local;
    auto& out = issues ? *issues : local;
    const engine::ComponentDef component = ReadComponent(fsmJson);
    auto def = fsm::ReadFsmDef(component, "Scenes/Test.json", out);
    auto machine = std::make_unique<fsm::StateMachine>();
    machine->Build(def, TestRegistry(), context, out);
    if (!issues) {
        for (const auto& issue : local)
            ADD_FAILURE() << issue.Text();
    }
    return machine;
}

}  // namespace fsm_test
