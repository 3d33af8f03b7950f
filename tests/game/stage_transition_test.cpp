// Stage transitions: where the camera goes, what the HUD is told and the FSM
// global, for the three variants.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_reader.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_globals.h"
#include "fsm/fsm_variables.h"
#include "fsm/state_machine.h"
#include "game/core/level_manager.h"
#include "game/core/tg_event.h"
#include "game/core/tg_stage_transition.h"
#include "level_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The FSM a level uses to play its own stage move: it waits a moment, then asks
// the transition to change the view.
const char* const kMoveFsm = R"({"type": "Fsm", "fsmName": "StageMove", "startState": "Idle",
  "states": [
    {"name": "Idle"},
    {"name": "StartStageTransform", "actions": [{"type": "Wait", "time": 0.1}],
     "transitions": {"FINISHED": "Middle"}},
    {"name": "Middle", "actions": [{"type": "CallMethod", "component": "TGStageTransitionFsm",
      "method": "TransformMiddle"}], "transitions": {"FINISHED": "Idle"}}]})";

// Records in `hud` what the HUD is sent, in order, and reads the camera position and the FSM
// global back from the engine. Two scenes are registered, one with a camera and one without, and
// `Make` picks between them.
class StageTransitionTest : public game_testing::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        AddScene("Stages", LevelSceneJson(0));
        AddScene("NoCamera", LevelSceneJson(0, 1, "", false));
        StartGame();
        auto* events = Vela::VLEventManager::SP();
        for (const std::string* tag :
             {&TGEvent::TGUI_GameUI_UpdateStageBtn, &TGEvent::TGUI_GameUI_VisbleStageBtnBox}) {
            // The fixture is no engine object, so both the handler and its owner are unowned
            // references. TearDown finds the subscriptions by that same owner.
            events->AddEvent(*tag,
                             Vela::VLEventHandler::BindUnowned(this, &StageTransitionTest::On),
                             Vela::VLObjectRef::Unowned(this));
        }
    }
    void TearDown() override {
        // Must run while the fixture still exists: the handlers hold a bare pointer to it, and an
        // event sent later would call into freed memory.
        Vela::VLEventManager::SP()->RemoveAllEvent(Vela::VLObjectRef::Unowned(this));
        LevelFixture::TearDown();
    }

    // Turns each event into one short line, so a test can compare contents and order at once. A
    // missing int reads as "code -9" and a box event with arguments other than true and 1 as
    // "box?"; no test expects either.
    void On(const std::string& tag, const Vela::VLEventArgs& args) {
        if (tag == TGEvent::TGUI_GameUI_UpdateStageBtn)
            hud.push_back("code " + std::to_string(args.GetInt(0).value_or(-9)));
        else if (args.GetBool(0) == true && args.GetInt(1) == 1)
            hud.push_back("box");
        else
            hud.push_back("box?");
    }

    template <class T>
    T* Make(const char* fsmJson = nullptr) {
        // The scene is loaded again on each call, and the object is made after that so that it
        // belongs to the new scene. Loops can therefore call this once per case.
        LevelManager::LoadScene(camera_ ? "Stages" : "NoCamera");
        engine::GameObject* go = engine::GameObject::Create("Level");
        if (fsmJson) {
            auto read = engine::ReadSceneDef(
                std::string(R"({"objects": [{"name": "L", "components": [)") + fsmJson + "]}]}",
                "Scenes/Test.json");
            go->AddComponent<fsm::Fsm>()->Define(read.scene.objects.at(0).components.at(0),
                                                 "Scenes/Test.json");
        }
        return go->AddComponent<T>();
    }
    static float CameraX() {
        engine::Camera* camera = Vela::VLDirector::SP()->MainCamera();
        return camera ? camera->GetTransform()->Position().x : -99.0f;
    }
    static int Global() {
        auto global = fsm::FsmGlobals::Int("TGGlobalCurStage");
        return global ? global->Int() : -99;
    }

    Lines hud;
    bool camera_ = true;
};

TEST_F(StageTransitionTest, InitPlacesTheCameraOnTheStartStageAndSetsTheButtons) {
    struct Case {
        int stage, total;
        int cur;
        float x;
        const char* code;
    };
    // Positions are (cur - 1) * 8.55, so stage 3 gives 17.1. The code is -1 for a single stage,
    // otherwise 0 on the first stage, 2 on the last and 1 between.
    const Case cases[] = {
        {1, 1, 1, 0.0f, "code -1"}, {3, 3, 3, 17.1f, "code 2"}, {2, 3, 2, 8.55f, "code 1"},
        {0, 3, 1, 0.0f, "code 0"},  // the 0 held before Init must not hide the start stage
        {7, 3, 3, 17.1f, "code 2"}, {1, 0, 1, 0.0f, "code -1"},  // a total below 1 counts as 1
    };
    for (const Case& c : cases) {
        auto* t = Make<TGStageTransitionDefault>();
        // A value that no case expects, so a match afterwards proves that Init wrote the global.
        fsm::FsmGlobals::Int("TGGlobalCurStage")->Int(42);
        hud.clear();
        t->Init(c.stage, c.total);
        EXPECT_EQ(t->CurStage(), c.cur) << c.stage << "/" << c.total;
        EXPECT_NEAR(CameraX(), c.x, 1e-4) << c.stage << "/" << c.total;
        EXPECT_EQ(Global(), c.cur) << c.stage << "/" << c.total;
        EXPECT_EQ(hud, (Lines{"box", c.code})) << c.stage << "/" << c.total;
    }
}

// Asking for stage 0 while on stage 1 clamps to 1 and still sends both HUD lines again, whereas
// asking for the current stage by its own number sends nothing. The clamped result alone therefore
// does not decide whether the HUD hears of it.
TEST_F(StageTransitionTest, TransformClampsAndPlacesTheCameraAgainAtEitherEnd) {
    auto* t = Make<TGStageTransitionDefault>();
    t->Init(1, 3);
    hud.clear();
    EXPECT_EQ(t->Transform(0), 1);
    EXPECT_NEAR(CameraX(), 0.0f, 1e-4);
    EXPECT_EQ(hud, (Lines{"box", "code 0"})) << "the HUD's switching bit is cleared again";
    hud.clear();
    EXPECT_EQ(t->Transform(2), 2);
    EXPECT_NEAR(CameraX(), 8.55f, 1e-4);
    EXPECT_EQ(Global(), 2);
    EXPECT_EQ(hud, (Lines{"box", "code 1"}));
    hud.clear();
    EXPECT_EQ(t->Transform(2), 2);
    EXPECT_TRUE(hud.empty()) << "the same stage is no move";
    EXPECT_EQ(t->Transform(5), 3);
    EXPECT_EQ(hud, (Lines{"box", "code 2"}));
}

TEST_F(StageTransitionTest, TheOldVariantKeepsStagesSevenAndAHalfApart) {
    auto* t = Make<TGStageTransitionOld>();
    t->Init(2, 3);
    EXPECT_NEAR(CameraX(), 7.5f, 1e-4);
    t->Transform(3);
    EXPECT_NEAR(CameraX(), 15.0f, 1e-4);
}

// Transform sets the stage and the global at once and sends the FSM to StartStageTransform. Camera
// and HUD follow only when state Middle calls TransformMiddle.
TEST_F(StageTransitionTest, TheFsmVariantMovesOnlyWhenTheFsmCallsTransformMiddle) {
    auto* t = Make<TGStageTransitionFsm>(kMoveFsm);
    Frame();
    t->Init(1, 3);
    hud.clear();
    EXPECT_EQ(t->Transform(2), 2);
    EXPECT_EQ(Global(), 2);
    fsm::Fsm* machine = t->GetGameObject()->GetComponent<fsm::Fsm>();
    EXPECT_EQ(machine->Machine().ActiveStateName(), "StartStageTransform");
    EXPECT_NEAR(CameraX(), 0.0f, 1e-4);
    EXPECT_TRUE(hud.empty());
    // Enough frames to outlast the 0.1 second Wait and pass through Middle back to Idle.
    Frames(12);
    EXPECT_EQ(machine->Machine().ActiveStateName(), "Idle");
    EXPECT_NEAR(CameraX(), 8.55f, 1e-4);
    EXPECT_EQ(hud, (Lines{"box", "code 1"}));
}

// The fallback covers two cases: no Fsm component, and one that has no StartStageTransform state.
// Stage 2 of 2 is the last, hence code 2.
TEST_F(StageTransitionTest, TheFsmVariantWithoutItsFsmOrStateMovesAtOnce) {
    const char* const noState =
        R"({"type": "Fsm", "fsmName": "Other", "startState": "Idle", "states": [{"name": "Idle"}]})";
    for (const char* fsmJson : {static_cast<const char*>(nullptr), noState}) {
        auto* t = Make<TGStageTransitionFsm>(fsmJson);
        Frame();
        t->Init(1, 2);
        hud.clear();
        EXPECT_EQ(t->Transform(2), 2);
        EXPECT_NEAR(CameraX(), 8.55f, 1e-4);
        EXPECT_EQ(hud, (Lines{"box", "code 2"})) << "the stage box is shown again";
    }
}

TEST_F(StageTransitionTest, WithoutCameraOrGlobalTheOtherPartsStillUpdate) {
    fsm::FsmGlobals::Variables().Clear();
    // Has to be set before Make, which reads it to choose the scene.
    camera_ = false;
    auto* t = Make<TGStageTransitionDefault>();
    EXPECT_EQ(Vela::VLDirector::SP()->MainCamera(), nullptr);
    t->Init(2, 3);
    EXPECT_EQ(t->Transform(3), 3);
    // The list is not cleared between the calls, so it holds Init's two lines and then
    // Transform's.
    EXPECT_EQ(hud, (Lines{"box", "code 1", "box", "code 2"}));
}

}  // namespace
