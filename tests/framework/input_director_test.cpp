// What the director sets up for pointer input: the input module on its root,
// and a 2D raycaster with 32 intersections on each scene's main camera.

#include <gtest/gtest.h>

#include "director_fixture.h"
#include "engine/core/game_object.h"
#include "engine/events/event_system.h"
#include "framework/director/director.h"
#include "framework/input/vl_2d_raycaster.h"
#include "framework/input/vl_input_module.h"

namespace {

using Vela::VLDirector;

class InputUnderDirector : public Vela::testing::DirectorFixture {};

TEST_F(InputUnderDirector, RootCarriesTheModuleAndEachMainCameraOneRaycaster) {
    // The flag sits in the configuration before StartDirector runs; the raycaster counted below
    // depends on it, as the next test shows by writing false.
    WriteAsset("VLEngineConfig.json", Config(R"(, "m_EngineEventSystem": true)"));
    AddScene("Room", CameraScene());
    StartDirector();
    VLDirector* director = VLDirector::SP();
    ASSERT_NE(director, nullptr);
    Vela::VLInputModule* module = director->VLInputModule();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetGameObject(), director->Root());
    EXPECT_NE(director->Root()->GetComponent<engine::EventSystem>(), nullptr);

    ASSERT_TRUE(Load("Room"));
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    // Counting catches a duplicate, which GetComponent would hide by returning a single component.
    // The assertion also ends the test before the next line dereferences a raycaster that is not
    // there.
    ASSERT_EQ(camera->GetComponents<Vela::VL2DRaycaster>().size(), 1u);
    EXPECT_EQ(camera->GetComponent<Vela::VL2DRaycaster>()->MaxRayIntersections(), 32);
    ASSERT_TRUE(Load("Room"));  // a fresh camera gets its own, still one
    // Looked up again because the pointer from the first load belongs to a camera of the scene
    // that was replaced.
    camera = engine::GameObject::FindWithTag("MainCamera");
    EXPECT_EQ(camera->GetComponents<Vela::VL2DRaycaster>().size(), 1u);
}

TEST_F(InputUnderDirector, NoRaycasterWhenTheConfigurationTurnsTheEventSystemOff) {
    WriteAsset("VLEngineConfig.json", Config(R"(, "m_EngineEventSystem": false)"));
    AddScene("Room", CameraScene());
    StartDirector();
    ASSERT_TRUE(Load("Room"));
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    // The camera has to exist for the null raycaster below to mean anything, and a null camera
    // would crash on the GetComponent call.
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetComponent<Vela::VL2DRaycaster>(), nullptr);
}

}  // namespace
