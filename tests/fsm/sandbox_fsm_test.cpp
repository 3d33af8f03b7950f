// The Sandbox scene's state-machine lamp, played headless the way its button does:
// a call of Fsm.SendEvent with the event's name.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/events/interaction.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/persistent_call.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_debug.h"
#include "fsm/state_machine.h"
#include "support/app_fixture.h"

namespace {

// Prepares the application for scenes that use sprites, interaction, UI and state machines. The
// base set-up comes first because the install calls need app, and everything is in place before a
// test starts or builds a scene.
class SandboxFsm : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        engine::RegisterPresentationTypes(engine::TypeRegistry::Main());
        engine::RegisterInteractionTypes(engine::TypeRegistry::Main());
        engine::RegisterUITypes(engine::TypeRegistry::Main());
        engine::InstallInteraction(*app);
        engine::InstallUI(*app);
        fsm::InstallFsm(*app, false);
    }
    // The overlay and the input state are reached through static calls and would carry over into
    // the next test, so both are reset while the application still exists.
    void TearDown() override {
        fsm::FsmDebug::ShowOverlay(false);
        engine::Input::State().Clear();
        AppFixture::TearDown();
    }
};

TEST_F(SandboxFsm, ToggleByNameSwitchesStateAndShowsTheOtherLamp) {
    // Created before the scene starts, so warnings from loading count in the check at the end as
    // well.
    engine::LogCapture log;
    ASSERT_TRUE(app->Start("Sandbox"));
    Frames(2);
    engine::GameObject* lamp = engine::GameObject::Find("Lamp");
    ASSERT_TRUE(lamp);
    fsm::Fsm* fsm = fsm::Fsm::Find(lamp, "Lamp");
    ASSERT_TRUE(fsm);
    EXPECT_EQ(fsm->Machine().ActiveStateName(), "Off");
    EXPECT_TRUE(engine::GameObject::Find("Lamp/LampOff"));
    // Find doubles as the visibility check: the lamp that belongs to the other state is expected
    // to give null.
    EXPECT_FALSE(engine::GameObject::Find("Lamp/LampOn"));

    // Names the component and method as text, so the call also depends on the type registry
    // knowing Fsm and its SendEvent.
    engine::PersistentCall click{lamp, "Fsm", "SendEvent", std::string("TOGGLE")};
    struct Step {
        const char* state;
        bool onShown;
    };
    // The lamp starts in Off, so three calls give On, Off, On. The third shows that the machine
    // can go round again after returning to its start.
    for (const Step& step : {Step{"On", true}, Step{"Off", false}, Step{"On", true}}) {
        ASSERT_TRUE(click.Invoke());
        Frames(1);
        EXPECT_EQ(fsm->Machine().ActiveStateName(), step.state);
        EXPECT_EQ(engine::GameObject::Find("Lamp/LampOn") != nullptr, step.onShown) << step.state;
        EXPECT_EQ(engine::GameObject::Find("Lamp/LampOff") != nullptr, !step.onShown) << step.state;
    }
    for (const auto& line : log.Lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
    }
}

}  // namespace

namespace {

// The drawer has one state with an asset that loads and one with an asset that doesn't. The
// missing asset must be reported without stopping the other state from working.
TEST_F(SandboxFsm, SetSpriteShowsTheAssetAndReportsAMissingOne) {
    engine::LogCapture log;
    // The missing sprite is expected to be logged while the scene is built, so output is silenced
    // for that stretch. The capture still has to receive the lines, as the last checks read them.
    engine::Log::SetQuiet(true);
    auto read = engine::ReadSceneDef(R"({"objects": [{"name": "Drawer", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/Sandbox/tile_red"},
        {"type": "Fsm", "events": ["OPEN"], "states": [
          {"name": "Closed", "transitions": {"OPEN": "Open"}},
          {"name": "Open", "actions": [{"type": "SetSprite", "sprite": "Sprites/Sandbox/gem"}]},
          {"name": "Broken", "actions": [{"type": "SetSprite", "sprite": "Sprites/Sandbox/none"}]}]}]}]})",
                                     "Scenes/SpriteTest.json");
    // Reading the scene raises no issue, since the text is well formed; the missing sprite comes
    // up later, when the scene is built.
    ASSERT_TRUE(read.issues.empty());
    engine::SceneBuilder::Build(read.scene);
    Frames(1);
    engine::Log::SetQuiet(false);
    engine::GameObject* drawer = engine::GameObject::Find("Drawer");
    auto* renderer = drawer->GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* before = renderer->GetSprite().Get();
    // Without this, a renderer that started with no sprite would pass the comparison with the new
    // one.
    ASSERT_TRUE(before);
    fsm::Fsm::Find(drawer, "FSM")->SendEvent("OPEN");
    // Read with no frame in between, so entering Open must set the sprite at once.
    const engine::Sprite* after = renderer->GetSprite().Get();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, engine::Resources::Load<engine::Sprite>("Sprites/Sandbox/gem").get());
    EXPECT_TRUE(log.Contains("Scenes/SpriteTest.json"));
    // Nothing leads to Broken and the test never enters it, so the report has to come from loading
    // its parameters.
    EXPECT_TRUE(log.Contains("state 'Broken', action 0 'SetSprite': parameter 'sprite'"));
}

}  // namespace

namespace {

TEST_F(SandboxFsm, OverlayKeyShowsEveryMachinesStateUntilPressedAgain) {
    ASSERT_TRUE(app->Start("Sandbox"));
    Frames(1);
    EXPECT_FALSE(fsm::FsmDebug::OverlayShown());
    // The key goes down, and up a frame later.
    auto press = engine::InputScript::Parse(
        "key " + std::to_string(static_cast<int>(fsm::FsmDebug::kOverlayKey)) + "\n");
    ASSERT_TRUE(press);
    engine::PlayInputScript(*app, *press);
    // Enough frames for the press and the release to play. The key must be up again, or the second
    // run below wouldn't count as a new press.
    Frames(3);
    ASSERT_TRUE(fsm::FsmDebug::OverlayShown());
    engine::GameObject* overlay = fsm::FsmDebug::OverlayObject();
    ASSERT_TRUE(overlay);
    auto* label = overlay->GetComponent<engine::TextRenderer>();
    ASSERT_TRUE(label);
    EXPECT_NE(label->Text().find("FSM 'Lamp' on 'Lamp': state 'Off'"), std::string::npos)
        << label->Text();

    fsm::Fsm::Find(engine::GameObject::Find("Lamp"), "Lamp")->SendEvent("TOGGLE");
    Frames(1);
    // Uses the label fetched earlier, so the overlay must update its text in place while it is
    // shown.
    EXPECT_NE(label->Text().find("state 'On'"), std::string::npos) << label->Text();

    engine::PlayInputScript(*app, *press);
    Frames(3);
    EXPECT_FALSE(fsm::FsmDebug::OverlayShown());
    // Hiding the overlay leaves no overlay object to find, so label is not used past this point.
    EXPECT_FALSE(fsm::FsmDebug::OverlayObject());
}

}  // namespace

namespace {

// Builds a scene that holds just a camera instead of starting Sandbox, and shows the overlay by a
// direct call, so the key plays no part here.
TEST_F(SandboxFsm, OverlayOfASceneWithoutMachinesSaysSoOnItsDarkPanel) {
    auto read = engine::ReadSceneDef(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
        "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5.68}]}]})",
                                     "Scenes/Bare.json");
    engine::SceneBuilder::Build(read.scene);
    fsm::FsmDebug::ShowOverlay(true);
    Frames(2);
    engine::GameObject* overlay = fsm::FsmDebug::OverlayObject();
    ASSERT_TRUE(overlay);
    auto* label = overlay->GetComponent<engine::TextRenderer>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text(), "no state machines");
    // Below the band at the top where a scene's title goes.
    const engine::Vector3 at =
        engine::Camera::Main()->WorldToViewportPoint(overlay->GetTransform()->Position());
    // Viewport height runs from 0 at the bottom to 1 at the top, so this keeps the label's
    // position out of the top tenth.
    EXPECT_LT(at.y, 0.9f);
    engine::Transform* backdrop = overlay->GetTransform()->Find("Backdrop");
    ASSERT_TRUE(backdrop);
    auto* panel = backdrop->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(panel);
    // Red below 0.2 stands for a dark colour, and alpha above 0.5 for a panel solid enough to read
    // text on.
    EXPECT_LT(panel->GetColor().r, 0.2f);
    EXPECT_GT(panel->GetColor().a, 0.5f);
    EXPECT_LT(panel->SortingOrder(), 32000) << "drawn under the text";
}

// Covers the path that the direct call in the first lamp test leaves out: pointer input must hit
// the button, and the button must send the event.
TEST_F(SandboxFsm, TappingTheButtonTogglesTheLamp) {
    ASSERT_TRUE(app->Start("Sandbox"));
    Frames(2);
    fsm::Fsm* fsm = fsm::Fsm::Find(engine::GameObject::Find("Lamp"), "Lamp");
    ASSERT_TRUE(fsm);
    std::string error;
    // Press and release are 0.016 seconds apart. The parsed script is kept and played twice, once
    // for each expected state.
    auto tap =
        engine::InputScript::Parse("press @LampButton\nwait 0.016\nrelease @LampButton\n", &error);
    ASSERT_TRUE(tap) << error;
    for (const char* expected : {"On", "Off"}) {
        engine::PlayInputScript(*app, *tap);
        // Leaves time for the press, the wait and the release before the state is checked. A
        // shorter run could read the state before the tap has ended.
        Frames(4);
        EXPECT_EQ(fsm->Machine().ActiveStateName(), expected);
    }
    // The second tap has returned the machine to Off, so the visible lamp must have gone back with
    // it.
    EXPECT_FALSE(engine::GameObject::Find("Lamp/LampOn"));
    EXPECT_TRUE(engine::GameObject::Find("Lamp/LampOff"));
}

}  // namespace
