/*
 * Drives the scene manager with scenes held in memory and checks replacement, kept objects,
 * deferred loads, refused names and the text outline. The fixture installs a provider that turns a
 * name into a scene definition and records each name it is asked for. Tests then load by name and
 * look at the resulting objects, the active scene and the log. A load made directly from a test
 * takes effect at once, while one made inside a frame waits for the end of that frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "support/app_fixture.h"
#include "support/defs.h"

namespace engine {
namespace {

using testing::Obj;

class Scenes : public testing::AppFixture {
public:
    void SetUp() override {
        AppFixture::SetUp();
        // Both scenes have the same shape and differ only in their name prefix, so a test can tell
        // which scene an object came from.
        for (const char* name : {"A", "B"}) {
            SceneDef def;
            ObjectDef camera = Obj(std::string(name) + " camera");
            camera.tag = "MainCamera";
            def.objects.push_back(camera);
            def.objects.push_back(Obj(std::string(name) + " root"));
            scenes[name] = def;
        }
        SceneManager::SetProvider([this](std::string_view name) -> std::shared_ptr<const SceneDef> {
            // Recorded before the lookup, so names that are not found are listed too.
            requested.emplace_back(name);
            auto it = scenes.find(std::string(name));
            if (it == scenes.end())
                return nullptr;
            // The manager gets its own copy, and the definitions in the map stay as they were.
            return std::make_shared<const SceneDef>(it->second);
        });
    }
    std::map<std::string, SceneDef> scenes;
    std::vector<std::string> requested;
};

TEST_F(Scenes, ReplacementKeepsSurvivorsAndNotifiesOldAndNew) {
    LogCapture capture;
    std::vector<std::pair<std::string, std::string>> changes;
    SceneManager::ActiveSceneChanged().Connect(
        [&](Scene from, Scene to) { changes.emplace_back(from.Name(), to.Name()); });
    ASSERT_TRUE(SceneManager::LoadScene("A"));
    const Scene a = SceneManager::GetActiveScene();
    Ref<GameObject> survivor(GameObject::Find("A root"));
    // Must come before the second load, which destroys whatever still belongs to scene A.
    DontDestroyOnLoad(survivor.Get());
    Ref<GameObject> doomed(GameObject::Find("A camera"));
    ASSERT_TRUE(SceneManager::LoadScene("B"));

    EXPECT_TRUE(survivor);
    EXPECT_FALSE(doomed);
    // A Scene value is a handle: it can still be asked about its scene after that scene has gone.
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "B");
    EXPECT_EQ(GameObject::FindWithTag("MainCamera")->Name(), "B camera");
    // The survivor lives in the kept scene, so B's roots are just its own two objects, in
    // definition order.
    const auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->Name(), "B camera");
    EXPECT_EQ(GameObject::Find("A root"), survivor.Get());
    EXPECT_EQ(survivor->GetScene(), SceneManager::KeptScene());
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{"", "A"}, {"A", "B"}}));
    EXPECT_TRUE(capture.Contains("loaded scene A"));
    EXPECT_TRUE(capture.Contains("loaded scene B"));
}

// Asks for another scene from inside its own update, while the scene that owns it is still
// running.
class LoadsInUpdate : public Behaviour {
public:
    bool stillOldAfterRequest = false;

protected:
    void Update() override {
        SceneManager::LoadScene("B");
        stillOldAfterRequest = SceneManager::GetActiveScene().Name() == "A";
    }
};

TEST_F(Scenes, ALoadRequestedDuringAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("A");
    auto* loader = GameObject::Find("A root")->AddComponent<LoadsInUpdate>();
    // The load destroys the loader, so the test watches it through a Ref, which turns false, and
    // not through the raw pointer.
    Ref<LoadsInUpdate> ref(loader);
    Frames(1);
    EXPECT_FALSE(ref) << "replaced with its scene";
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "B");
    EXPECT_FALSE(SceneManager::HasPendingLoad());
}

TEST_F(Scenes, UnsafeOrMissingNamesLeaveTheCurrentSceneInPlace) {
    SceneManager::LoadScene("A");
    LogCapture capture;
    Log::SetQuiet(true);
    for (const char* bad : {"../A", "Levels/../../etc", "/abs/A", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SceneManager::LoadScene(bad));
    }
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    Log::SetQuiet(false);
    // Only the well-formed names were passed on: A was found and Nowhere was not.
    EXPECT_EQ(requested, (std::vector<std::string>{"A", "Nowhere"}))
        << "unsafe names never reach the source";
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "A");
    EXPECT_NE(GameObject::Find("A root"), nullptr);
    // One refusal for each name in the loop; Nowhere is reported as not found instead.
    EXPECT_EQ(capture.Count("refused scene name"), 4);
    EXPECT_TRUE(capture.Contains("scene 'Nowhere' not found"));
}

TEST_F(Scenes, TheHierarchyOutlineLeavesOutHiddenObjects) {
    SceneManager::LoadScene("A");
    GameObject* director = GameObject::Create("Director");
    director->HideInHierarchy(true);
    // Moves the director to the kept scene, whose heading is still printed although its only
    // object is hidden.
    DontDestroyOnLoad(director);
    GameObject* root = GameObject::Find("A root");
    GameObject::Create("child", root->GetTransform())->SetActive(false);
    // Each level of depth adds two spaces, so the child of a root is indented by four.
    EXPECT_EQ(SceneManager::HierarchyText(),
              "scene DontDestroyOnLoad\n"
              "scene A\n"
              "  A camera\n"
              "  A root\n"
              "    child (inactive)\n");
}

}  // namespace
}  // namespace engine
