/*
 * Pins down which messages a behaviour gets, in which order and how often, when objects are
 * created, switched on and off or destroyed, when a scene is replaced, and when a message throws.
 * Recording behaviours append "label.Message" to one shared log; During empties it, runs an action
 * and returns what was added. Frames runs whole frames, so a message expected without it must be
 * sent inside the call under test. A few helper behaviours change their object or another
 * behaviour from inside a message, to check that the pass under way copes with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_registry.h"
#include "support/app_fixture.h"
#include "support/defs.h"
#include "support/recording_behaviour.h"

namespace engine {
namespace {

using testing::AppFixture;
using testing::Comp;
using testing::Obj;
using testing::RecordingBehaviour;
using testing::V;
using Log = std::vector<std::string>;

RecordingBehaviour* Recorder(GameObject* go, const std::string& label) {
    return go->AddComponent<RecordingBehaviour>(label);
}

class Lifecycle : public AppFixture {
protected:
    // One log serves all recorders, so messages of different objects keep their order relative to
    // each other.
    Log& log() { return RecordingBehaviour::Log(); }
    /// The messages recorded by `act`, from an empty log.
    Log During(const std::function<void()>& act) {
        // Drops what the set-up recorded. The result is returned as a copy, so a later clear does
        // not change it.
        log().clear();
        act();
        return log();
    }
};

struct LifecycleCase {
    const char* situation;
    // May be null when a case needs nothing prepared.
    std::function<void(Lifecycle&)> setUp;  // not recorded
    std::function<void(Lifecycle&)> act;    // recorded
    Log expected;
};

TEST_F(Lifecycle, MessagesArriveOnceEachInTheDocumentedOrder) {
    // The lambdas capture these by reference, so a setUp can hand its objects to the act that
    // follows. The world is cleared between cases, so a case must assign the pointers it uses
    // before reading them.
    GameObject* go = nullptr;
    GameObject* parent = nullptr;
    RecordingBehaviour* rec = nullptr;
    const std::vector<LifecycleCase> cases = {
        {"created active, first frame",
         nullptr,
         [&](Lifecycle& t) {
             go = GameObject::Create("a");
             Recorder(go, "a");
             t.Frames(1);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"created inactive: nothing until activated",
         [&](Lifecycle&) {
             go = GameObject::Create("a");
             go->SetActive(false);
         },
         [&](Lifecycle& t) {
             Recorder(go, "a");
             t.Frames(1);
         },
         {}},
        {"created inactive then activated",
         [&](Lifecycle& t) {
             go = GameObject::Create("a");
             go->SetActive(false);
             Recorder(go, "a");
             t.Frames(1);
         },
         [&](Lifecycle& t) {
             go->SetActive(true);
             // Repeating the call changes nothing and must not send Awake or OnEnable again.
             go->SetActive(true);
             t.Frames(1);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
        {"parent deactivated and reactivated",
         [&](Lifecycle& t) {
             parent = GameObject::Create("p");
             go = GameObject::Create("c", parent->GetTransform());
             Recorder(parent, "p");
             Recorder(go, "c");
             t.Frames(1);
         },
         [&](Lifecycle&) {
             parent->SetActive(false);
             go->SetActive(false);  // already inactive in the hierarchy: no message
             // The child's own flag has to be on again before the parent returns, or the expected
             // c.OnEnable would not come.
             go->SetActive(true);
             parent->SetActive(true);
         },
         {"p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"}},
        {"child of an inactive parent activated: nothing until the parent is",
         [&](Lifecycle&) {
             parent = GameObject::Create("p");
             parent->SetActive(false);
             go = GameObject::Create("c", parent->GetTransform());
             go->SetActive(false);
             Recorder(go, "c");
         },
         [&](Lifecycle&) {
             // Sets only the child's own flag; while the parent is inactive nothing is sent. Awake
             // and OnEnable come from the next call.
             go->SetActive(true);
             parent->SetActive(true);
         },
         {"c.Awake", "c.OnEnable"}},
        {"component disabled and enabled again: no second Start",
         [&](Lifecycle& t) {
             go = GameObject::Create("a");
             rec = Recorder(go, "a");
             t.Frames(1);
         },
         [&](Lifecycle& t) {
             rec->Enabled(false);
             // The repeated call sends no second OnDisable, and the frame run while disabled adds
             // no Update. Start already ran in the set-up frame, so it is not expected again.
             rec->Enabled(false);
             t.Frames(1);
             rec->Enabled(true);
             t.Frames(1);
         },
         {"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate"}},
        {"disabled before its first frame: Start waits until enabled",
         nullptr,
         [&](Lifecycle& t) {
             go = GameObject::Create("a");
             rec = Recorder(go, "a");
             // Awake and OnEnable have gone out by now, because the component was added to an
             // active object. Start is held back until the first frame that finds it enabled.
             rec->Enabled(false);
             t.Frames(1);
             rec->Enabled(true);
             t.Frames(1);
         },
         {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update",
          "a.LateUpdate"}},
        {"destroyed: at the end of the frame, after the updates",
         [&](Lifecycle& t) {
             go = GameObject::Create("a");
             Recorder(go, "a");
             t.Frames(1);
         },
         [&](Lifecycle& t) {
             // Destroy takes effect later: the object still gets Update and LateUpdate in the
             // coming frame and goes at its end. The second frame shows that nothing is sent after
             // that.
             Destroy(go);
             t.Frames(1);
             t.Frames(1);
         },
         {"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        {"destroyed with children: every OnDisable before any OnDestroy",
         [&](Lifecycle& t) {
             // Parent and child both record, so the log shows two passes over the tree, parent
             // first in each. No frame runs after DestroyImmediate, so all four messages are sent
             // inside that call.
             parent = GameObject::Create("p");
             go = GameObject::Create("c", parent->GetTransform());
             Recorder(parent, "p");
             Recorder(go, "c");
             t.Frames(1);
         },
         [&](Lifecycle&) { DestroyImmediate(parent); },
         {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
        {"never active, destroyed: no message at all",
         [&](Lifecycle&) {
             go = GameObject::Create("a");
             go->SetActive(false);
             // Added while the object is inactive, so Awake never runs; a behaviour that was never
             // awoken gets no OnDestroy either.
             Recorder(go, "a");
         },
         [&](Lifecycle& t) {
             Destroy(go);
             t.Frames(1);
         },
         {}},
        {"disabled component destroyed: OnDestroy only",
         [&](Lifecycle& t) {
             go = GameObject::Create("a");
             rec = Recorder(go, "a");
             // Already awoken, and its OnDisable is sent here during set-up, which leaves only
             // OnDestroy for the recorded part.
             rec->Enabled(false);
             t.Frames(1);
         },
         [&](Lifecycle& t) {
             Destroy(rec);
             t.Frames(1);
         },
         {"a.OnDestroy"}},
        {"removed at once",
         [&](Lifecycle& t) {
             go = GameObject::Create("a");
             rec = Recorder(go, "a");
             t.Frames(1);
         },
         [&](Lifecycle& t) {
             // Unlike Destroy, removal is done when the call returns: the lookup finds nothing and
             // the next frame brings no Update.
             EXPECT_TRUE(go->RemoveComponent(rec));
             EXPECT_EQ(go->GetComponent<RecordingBehaviour>(), nullptr);
             t.Frames(1);
         },
         {"a.OnDisable", "a.OnDestroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        // Objects of the previous case must be gone before the next one starts, or they would add
        // their own messages. Whatever the clear and setUp record is dropped when During empties
        // the log.
        World::Get().Clear();
        if (c.setUp)
            c.setUp(*this);
        EXPECT_EQ(During([&] { c.act(*this); }), c.expected);
    }
}

// A component whose Awake adds another: the new one is awoken too, once.
class AddsInAwake : public Behaviour {
protected:
    void Awake() override { Recorder(GetGameObject(), "added"); }
};

TEST_F(Lifecycle, ComponentAddedDuringAwakeGetsItsOwnMessagesOnce) {
    GameObject* go = GameObject::Create("a", nullptr);
    // Kept inactive while the component is added, so that its Awake waits for SetActive and falls
    // inside During.
    go->SetActive(false);
    go->AddComponent<AddsInAwake>();
    // The added component could be reached twice, by AddComponent itself and by the activation
    // still under way; one Awake and one OnEnable show that it is not.
    EXPECT_EQ(During([&] { go->SetActive(true); }), (Log{"added.Awake", "added.OnEnable"}));
}

// Disables a later behaviour in its Update: that one must not update this frame.
class Disabler : public Behaviour {
public:
    // Empty until the test sets it, so the first frame disables nothing.
    Ref<Behaviour> target;

protected:
    void Update() override {
        if (target)
            target->Enabled(false);
    }
};

TEST_F(Lifecycle, BehaviourDisabledDuringUpdatePassIsSkippedThatFrame) {
    GameObject* go = GameObject::Create("a");
    // Added before the recorder so that its Update comes first and the recorder's turn is still
    // ahead in the same pass.
    auto* disabler = go->AddComponent<Disabler>();
    RecordingBehaviour* rec = Recorder(go, "r");
    // Gets the recorder's Start out of the way before the frame that is checked.
    Frames(1);
    disabler->target = rec;
    EXPECT_EQ(During([&] { Frames(1); }), (Log{"r.OnDisable"}));
}

// Turns itself off in its Start: it must never join the lists of updates.
class OffAtStart : public RecordingBehaviour {
public:
    OffAtStart() : RecordingBehaviour("off") {}

protected:
    void Start() override {
        // Recorded before switching off, which puts off.Start ahead of off.OnDisable in the log.
        RecordingBehaviour::Start();
        Enabled(false);
    }
};

TEST_F(Lifecycle, ABehaviourDisabledInItsOwnStartNeverUpdates) {
    // Later sizes are compared with this one, so the checks hold whatever is already on the list.
    const std::size_t before = World::Get().UpdateListSize();
    GameObject* go = GameObject::Create("a");
    go->AddComponent<OffAtStart>();
    // Awake and OnEnable were sent by AddComponent, before During emptied the log, so the expected
    // messages begin with Start.
    EXPECT_EQ(During([&] { Frames(3); }), (Log{"off.Start", "off.OnDisable"}));
    // Looks at the list itself, because a behaviour left on it but skipped would produce the same
    // log.
    EXPECT_EQ(World::Get().UpdateListSize(), before);
    // Enabled again later, it updates as any other.
    EXPECT_EQ(During([&] {
                  // Start has already run, so enabling leads straight to OnEnable and the updates.
                  go->GetComponent<OffAtStart>()->Enabled(true);
                  Frames(1);
              }),
              (Log{"off.OnEnable", "off.Update", "off.LateUpdate"}));
    EXPECT_EQ(World::Get().UpdateListSize(), before + 1);
}

TEST_F(Lifecycle, SceneUnloadDisablesAndDestroysTheOldBeforeWakingTheNew) {
    // Scene definitions name component types by string, so the type and its label field are
    // registered before a scene that uses them is loaded.
    TypeRegistry::Main()
        .Register<RecordingBehaviour>("Recording")
        .Field("label", &RecordingBehaviour::label);
    // Builds one root object with one child, each carrying a recorder; for "A" the labels are "A"
    // and "A/child".
    auto sceneWith = [](const char* label) {
        SceneDef def;
        ObjectDef o = Obj(label);
        o.components.push_back(Comp("Recording", {{"label", V(label)}}));
        o.children.push_back(Obj("child"));
        o.children[0].components.push_back(
            Comp("Recording", {{"label", V(std::string(label) + "/child")}}));
        def.objects.push_back(o);
        return def;
    };
    SceneManager::SetProvider([&](std::string_view name) -> std::shared_ptr<const SceneDef> {
        if (name == "A")
            return std::make_shared<const SceneDef>(sceneWith("A"));
        if (name == "B")
            return std::make_shared<const SceneDef>(sceneWith("B"));
        return nullptr;
    });
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    Frames(1);
    // No frame runs inside During, so the whole switch happens within LoadScene and no Start of B
    // is listed. The old scene goes in two passes, first each OnDisable and then each OnDestroy,
    // while in the new one an object gets Awake and OnEnable together before its child does.
    EXPECT_EQ(During([&] { SceneManager::LoadScene("B"); }),
              (Log{"A.OnDisable", "A/child.OnDisable", "A.OnDestroy", "A/child.OnDestroy",
                   "B.Awake", "B.OnEnable", "B/child.Awake", "B/child.OnEnable"}));
}

TEST_F(Lifecycle, ApplicationNotificationsReachOnlyActiveEnabledBehaviours) {
    // One recorder is active, one sits on an inactive object and one is disabled itself; only the
    // first may record anything.
    Recorder(GameObject::Create("on"), "on");
    GameObject* off = GameObject::Create("off");
    Recorder(off, "off");
    off->SetActive(false);
    RecordingBehaviour* disabled = Recorder(GameObject::Create("disabled"), "disabled");
    disabled->Enabled(false);
    EXPECT_EQ(During([&] {
                  app->NotifyPause(true);
                  app->NotifyFocus(false);
                  // Quit is called twice, but the behaviour must hear of it once.
                  app->Quit();
                  app->Quit();
              }),
              (Log{"on.Pause(true)", "on.Focus(false)", "on.Quit"}));
    EXPECT_TRUE(app->QuitRequested());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Throws from the one message named by the field, so a single class covers Awake, Start and
// Update. The empty default matches none of them.
class Throws : public Behaviour {
public:
    const char* in = "";

protected:
    void Awake() override { Fail("Awake"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }

private:
    void Fail(const char* where) {
        if (std::string(in) == where)
            throw std::runtime_error(std::string("broken ") + where);
    }
};

TEST_F(Lifecycle, AThrowingMessageIsLoggedAndEveryoneElseGoesOn) {
    for (const char* where : {"Awake", "Start", "Update"}) {
        SCOPED_TRACE(where);
        World::Get().Clear();
        engine::LogCapture capture;
        engine::Log::SetQuiet(true);
        GameObject* go = GameObject::Create("bad");
        // On an active object AddComponent would run Awake at once, before the name of the failing
        // message is assigned.
        go->SetActive(false);
        go->AddComponent<Throws>()->in = where;
        // Sits behind the throwing component on the same object, so it would lose its messages if
        // the exception ended the pass.
        Recorder(go, "after");
        log().clear();
        go->SetActive(true);
        // The second frame shows that updates go on after a failure in the first.
        Frames(2);
        engine::Log::SetQuiet(false);
        EXPECT_TRUE(capture.Contains(std::string(where) + " of 'bad' failed: broken " + where));
        EXPECT_EQ(log(), (Log{"after.Awake", "after.OnEnable", "after.Start", "after.Update",
                              "after.LateUpdate", "after.Update", "after.LateUpdate"}));
    }
}

}  // namespace
}  // namespace engine
