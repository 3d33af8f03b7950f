/*
 * Checks how components are looked up by class or by interface, on one object and across a
 * hierarchy, and how a component type can bring along another that it requires. Small behaviours
 * defined here serve as the things to find. The last test registers two of them in the main type
 * registry and then creates them both from code and from a scene definition, since the requirement
 * has to hold on either path.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "support/app_fixture.h"
#include "support/defs.h"

namespace engine {
namespace {

using Components = testing::AppFixture;

// Has no engine base class, so a lookup by it can match a component only through what the
// component's own class implements.
struct IFilter {
    virtual ~IFilter() = default;
    virtual bool Valid() const = 0;
};

class Yes : public Behaviour, public IFilter {
public:
    bool Valid() const override { return true; }
};
class No : public Behaviour, public IFilter {
public:
    bool Valid() const override { return false; }
};
class Other : public Behaviour {};

TEST_F(Components, InterfacesAreFoundOnEveryComponentImplementingThem) {
    GameObject* go = GameObject::Create("a");
    auto* yes = go->AddComponent<Yes>();
    go->AddComponent<Other>();
    auto* no = go->AddComponent<No>();
    // Matches come in the order they were added, with Other left out; the single lookup below
    // returns the first of them.
    EXPECT_EQ(go->GetComponents<IFilter>(), (std::vector<IFilter*>{yes, no}));
    EXPECT_EQ(go->GetComponent<IFilter>(), yes);

    // A Ref to an interface shares the component's lifetime.
    Ref<IFilter> ref(static_cast<IFilter*>(no));
    EXPECT_FALSE(ref->Valid());
    // Removal empties the Ref at once, with no frame run in between, even though the Ref was made
    // from the interface pointer.
    go->RemoveComponent(no);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponents<IFilter>(), (std::vector<IFilter*>{yes}));
}

TEST_F(Components, LookupsInParentsAndChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->GetTransform());
    GameObject* leaf = GameObject::Create("leaf", mid->GetTransform());
    GameObject* off = GameObject::Create("off", mid->GetTransform());
    auto* rootYes = root->AddComponent<Yes>();
    auto* leafNo = leaf->AddComponent<No>();
    auto* offYes = off->AddComponent<Yes>();
    // The tree is now root, then mid, then leaf and off side by side, with only off inactive.
    off->SetActive(false);

    EXPECT_EQ(leaf->GetComponentInParent<Yes>(), rootYes);
    EXPECT_EQ(leaf->GetComponentInParent<IFilter>(), leafNo) << "self first";
    EXPECT_EQ(mid->GetComponentInChildren<No>(), leafNo);
    EXPECT_EQ(mid->GetComponentInChildren<Yes>(), nullptr) << "inactive objects are skipped";
    EXPECT_EQ(mid->GetComponentInChildren<Yes>(true), offYes);
    EXPECT_EQ(root->GetComponentsInChildren<IFilter>(), (std::vector<IFilter*>{rootYes, leafNo}));
    EXPECT_EQ(root->GetComponentsInChildren<IFilter>(true),
              (std::vector<IFilter*>{rootYes, leafNo, offYes}));
    EXPECT_EQ(leafNo->GetComponentInParent<Yes>(), rootYes) << "through the component too";
    EXPECT_EQ(leafNo->Name(), "leaf");
}

class EventHub : public Behaviour {
public:
    int fps = 0;
};
class InputModule : public Behaviour {
protected:
    // Notes whether the hub was already there when this component woke, which shows the order in
    // which the two were added.
    void Awake() override { hubAtAwake = GetComponent<EventHub>() != nullptr; }

public:
    bool hubAtAwake = false;
};

TEST_F(Components, RequiredTypesAreAddedFirstAndDataTakesThemOver) {
    TypeRegistry& r = TypeRegistry::Main();
    r.Register<EventHub>("EventHub").Field("fps", &EventHub::fps);
    // The requirement is given by registered name and applies to AddComponent in code as well as
    // to scene files.
    r.Register<InputModule>("InputModule").Requires("EventHub");

    GameObject* go = GameObject::Create("director");
    auto* module = go->AddComponent<InputModule>();
    EXPECT_TRUE(module->hubAtAwake);
    // A second module finds the hub already present and brings no other.
    go->AddComponent<InputModule>();
    EXPECT_EQ(go->GetComponents<EventHub>().size(), 1u) << "one is enough";

    // A file listing the hub after the module configures the hub the module brought.
    SceneDef def;
    def.objects.push_back(testing::Obj("ui"));
    def.objects[0].components.push_back(testing::Comp("InputModule"));
    // The module brings a hub with fps 0, and this entry then sets that same hub to 30. Adding a
    // second hub instead would leave the first, the one GetComponent returns, at 0.
    def.objects[0].components.push_back(testing::Comp("EventHub", {{"fps", testing::V(30)}}));
    GameObject* built = SceneBuilder::Build(def).roots.at(0);
    ASSERT_EQ(built->GetComponents<EventHub>().size(), 1u);
    EXPECT_EQ(built->GetComponent<EventHub>()->fps, 30);
}

}  // namespace
}  // namespace engine
