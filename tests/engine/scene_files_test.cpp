/*
 * Loads scenes and templates from JSON files in a temporary folder and checks the objects built
 * from them. The fixture registers a component type, writes the files, points the resource layer
 * at the folder and then loads the build settings, so each test starts with the scene list and
 * alias in place. Scenes are opened by name through those settings, while templates are
 * instantiated by path. These layers are reached through static calls, so teardown initialises
 * them again after the test.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_registry.h"
#include "support/app_fixture.h"
#include "temp_folder.h"

namespace engine {
namespace {

class Door : public Behaviour {
public:
    int state = 0;
    Ref<GameObject> handle;
};

// Scenes and templates read from files, through the resources layer and the build settings.
class SceneFiles : public testing::AppFixture {
public:
    void SetUp() override {
        AppFixture::SetUp();
        // These names are the keys used in the JSON, so they must match the component type and
        // field names in the files written below.
        TypeRegistry::Main()
            .Register<Door>("Door")
            .Field("state", &Door::state)
            .Field("handle", &Door::handle);
        assets.Write("BuildSettings.json", R"({"scenes": ["Room"], "aliases": {"Stage": "Room"}})");
        assets.Write("Scenes/Room.json", R"({
            // a room with a door placed from a template
            "objects": [
              { "id": 1, "name": "Main Camera", "tag": "MainCamera" },
              { "id": 2, "name": "Front", "template": "Prefabs/Door", "position": [3, 0] },
              { "name": "Broken", "components": [ { "type": "Door", "state": "open" } ] }
            ]
        })");
        assets.Write("Prefabs/Door.json", R"({
            "objects": [ { "id": 1, "name": "Door",
              "components": [ { "type": "Door", "state": 2, "handle": { "ref": 2 } } ],
              "children": [ { "id": 2, "name": "Handle", "position": [0.5, 0] } ] } ]
        })");
        Log::SetQuiet(true);
        // The root comes first because the settings are read from the folder it names. A failed
        // assertion here keeps the test body from running.
        ASSERT_TRUE(Resources::SetRoot(assets.Path()));
        ASSERT_TRUE(BuildSettings::Load());
    }
    void TearDown() override {
        Log::SetQuiet(false);
        AppFixture::TearDown();
        Resources::Init();
        BuildSettings::Load();
    }
    testing_io::TempFolder assets;
};

TEST_F(SceneFiles, AnAliasOpensTheSceneItNamesWithItsTemplatesBuilt) {
    LogCapture capture;
    ASSERT_TRUE(SceneManager::LoadScene("Stage"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Room");
    EXPECT_TRUE(capture.Contains("loaded scene Room"));
    GameObject* front = GameObject::Find("Front");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->GetTransform()->LocalPosition(), Vector3(3, 0, 0));
    auto* door = front->GetComponent<Door>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->state, 2);
    // Ids are local to a template: ref 2 in Door.json means its own Handle, although id 2 in
    // Room.json is Front.
    EXPECT_EQ(door->handle.Get(), GameObject::Find("Front/Handle"));
    // The bad field is reported with the file and place; the object is still built.
    EXPECT_TRUE(capture.Contains("/objects/2/components/0/state: expected int, got string"));
    EXPECT_NE(GameObject::Find("Broken"), nullptr);
}

TEST_F(SceneFiles, ATemplateInstantiatesByPathUnderAParent) {
    GameObject* parent = GameObject::Create("Canvas");
    parent->GetTransform()->LocalPosition({10, 0, 0});
    GameObject* a = Instantiate("Prefabs/Door", parent->GetTransform());
    GameObject* b = Instantiate("Prefabs/Door", parent->GetTransform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetTransform()->Parent(), parent->GetTransform());
    // The second copy's reference leads to its own Handle, not to the one in the first copy.
    EXPECT_EQ(b->GetComponent<Door>()->handle.Get(),
              b->GetTransform()->Find("Handle")->GetGameObject());
    // The parent stands at x = 10 and Handle sits 0.5 from the template's root, which adds no
    // offset, so its world x is 10.5.
    EXPECT_EQ(a->GetTransform()->Find("Handle")->Position(), Vector3(10.5f, 0, 0));
    LogCapture capture;
    EXPECT_EQ(Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_EQ(Instantiate("../Prefabs/Door"), nullptr);
    EXPECT_TRUE(capture.Contains("refused template path"));
}

TEST_F(SceneFiles, AnUnlistedSceneIsNotFound) {
    LogCapture capture;
    // Door.json exists under the root, but a file alone is not enough: a scene must be named in
    // the build settings.
    EXPECT_FALSE(SceneManager::LoadScene("Prefabs/Door"));
    EXPECT_TRUE(capture.Contains("scene 'Prefabs/Door' not found"));
}

}  // namespace
}  // namespace engine
