/*
 * Checks when destroyed objects and components really go away, and what can still be found by
 * name. Destroy only marks its target, which stays usable until the frame ends, so tests run
 * frames through the fixture and then look at a Ref, which turns false once its object is gone.
 * Raw pointers are used only for objects that are expected to survive or have not been destroyed
 * yet.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "support/app_fixture.h"

namespace engine {
namespace {

using Destroying = testing::AppFixture;

class Plain : public Behaviour {};

// Destroys its target in Update; the target must still be usable for the rest of the frame.
class DestroysInUpdate : public Behaviour {
public:
    Ref<GameObject> target;
    bool sawTargetAfterDestroy = false;

protected:
    void Update() override {
        // The Ref is empty from the frame after the destruction on, so later updates stop here.
        if (!target)
            return;
        Destroy(target.Get());
        // Both halves matter: the Ref must still reach the object in this same update, and the
        // object must already know that it is going.
        sawTargetAfterDestroy = static_cast<bool>(target) && target->IsDestroying();
    }
};

TEST_F(Destroying, TakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = GameObject::Create("victim");
    GameObject* child = GameObject::Create("child", victim->GetTransform());
    Ref<GameObject> victimRef(victim);
    Ref<GameObject> childRef(child);
    Ref<Plain> componentRef(child->AddComponent<Plain>());
    auto* killer = GameObject::Create("killer")->AddComponent<DestroysInUpdate>();
    killer->target = victim;
    Frames(1);
    EXPECT_TRUE(killer->sawTargetAfterDestroy);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    // Victim and child are gone, which leaves the killer as the only object in the world.
    EXPECT_EQ(World::Get().ObjectCount(), 1u);
}

TEST_F(Destroying, AfterADelayInGameTime) {
    Ref<GameObject> ref(GameObject::Create("later"));
    Destroy(ref.Get(), 0.5f);
    Frames(4, 0.1f);
    EXPECT_TRUE(ref) << "0.4 s passed of 0.5";
    // Two more frames bring the total to 0.6 s, well past 0.5, so rounding in the summed steps
    // cannot decide the result.
    Frames(2, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(Destroying, AComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("a");
    Ref<Plain> c(go->AddComponent<Plain>());
    Destroy(c.Get());
    EXPECT_TRUE(c);
    Frames(1);
    EXPECT_FALSE(c);
    EXPECT_EQ(go->GetComponent<Plain>(), nullptr);
    // The one component left is the Transform, which counts like the others.
    EXPECT_EQ(go->ComponentCount(), 1u);
}

TEST_F(Destroying, TheTransformIsRefusedWithAMessage) {
    LogCapture capture;
    Log::SetQuiet(true);
    GameObject* go = GameObject::Create("a");
    Destroy(go->GetTransform());
    EXPECT_FALSE(go->RemoveComponent(go->GetTransform()));
    Log::SetQuiet(false);
    // Destroy acts at the end of a frame, so the Transform can only be said to have survived after
    // one has run.
    Frames(1);
    EXPECT_NE(go->GetTransform(), nullptr);
    EXPECT_TRUE(capture.Contains("cannot destroy the Transform"));
}

TEST_F(Destroying, TwiceInOneFrameIsHarmless) {
    Ref<GameObject> ref(GameObject::Create("a"));
    Destroy(ref.Get());
    Destroy(ref.Get());
    // Comes while the end-of-frame destruction is still due, so the frame that follows has to cope
    // with an object already dealt with.
    DestroyImmediate(ref.Get());
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Destroying, ObjectsKeptAcrossLoadsAreFoundByName) {
    GameObject* root = GameObject::Create("Director");
    GameObject* child = GameObject::Create("Input", root->GetTransform());
    DontDestroyOnLoad(child);  // keeps the whole root
    EXPECT_EQ(root->SceneHandle(), World::kKeptScene);
    EXPECT_EQ(GameObject::Find("Input"), child);
    // A bare name finds an object at any depth here, while a slash spells out the path from its
    // parent.
    EXPECT_EQ(GameObject::Find("Director/Input"), child);
}

TEST_F(Destroying, InactiveObjectsAreNotFoundHiddenOnesAre) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->HideInHierarchy(true);
    GameObject::Create("off")->SetActive(false);
    EXPECT_EQ(GameObject::Find("hidden"), hidden) << "hiding is for hierarchy views only";
    EXPECT_EQ(GameObject::Find("off"), nullptr);
}

}  // namespace
}  // namespace engine
