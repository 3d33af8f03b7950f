// The level actions that talk to the game through events, lock touch, switch
// machines' states and compute values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "framework/director/director.h"
#include "framework/input/vl_2d_raycaster.h"
#include "framework/input/vl_input_module.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_variables.h"
#include "fsm/state_machine.h"
#include "game/interact/interact_fixture.h"

namespace interact_test {
namespace {

using Actions = InteractFixture;

// Pastes the actions, JSON objects separated by commas, into Run, the single state of a machine
// called Logic, so they run as soon as the machine starts. The extra text is added to the
// machine's JSON and has to begin with its own comma.
std::string OneState(const std::string& actions, const std::string& extra = "") {
    return InteractFixture::Machine("Logic", "", R"({"name": "Run", "actions": [)" + actions + "]}",
                                    extra);
}

// The raised lines are compared whole and in order, so an extra event fails as surely as a missing
// one.
struct EventCase {
    const char* action;
    std::vector<std::string> raised;
};

TEST_F(Actions, EachRaisesItsEventWithItsArguments) {
    // Rows that leave a field out pin its default: TGDeleteBagItem without deleteAll sends false,
    // FsmBagPanelShow without IsShow sends true. TGAchievement raises two events, and their order
    // counts.
    const EventCase cases[] = {
        {R"({"type": "TGSetStage", "Stage": 3})", {"ChangeStage 0 3"}},
        {R"({"type": "TGDeleteBagItem", "itemID": 4, "deleteAll": true})", {"DeleteItem 4 true"}},
        {R"({"type": "TGDeleteBagItem", "itemID": 4})", {"DeleteItem 4 false"}},
        {R"({"type": "QDAddItem", "ItemID": 5})", {"QDAddItem 5"}},
        {R"({"type": "FsmBagPanelShow"})", {"UpdateBagPanel true"}},
        {R"({"type": "FsmBagPanelShow", "IsShow": false})", {"UpdateBagPanel false"}},
        {R"({"type": "TGAchievement", "AchievementID": 7})",
         {"Achievement 7", "KivaAchievement 7"}},
        {R"({"type": "TGCameraVisbleStageBox", "Visble": true})",
         {"TGUI_GameUI_VisbleStageBtnBox true 2"}},
        {R"({"type": "TGCameraVisbleStageBox", "Visble": false})",
         {"TGUI_GameUI_VisbleStageBtnBox false 2"}},
        {R"({"type": "TGPickUpItem", "ItemID": 9, "IsExecute": true, "PickUpEvent": "GOT"})",
         {"PickUpItem 9"}},
    };
    for (const EventCase& c : cases) {
        // GOT is declared for all the cases because TGPickUpItem names it as its PickUpEvent; the
        // other actions do not use it.
        AddScene("Room", Scene(Box("Logic", 0, 0, OneState(c.action, R"(, "events": ["GOT"])"))));
        events->lines.clear();
        Open("Room");
        EXPECT_EQ(events->lines, c.raised) << c.action;
    }
}

struct BanCase {
    bool global;
    bool raycaster;
    bool ban;
    bool moduleBanned;
    // Not checked when raycaster is false, as there is then no component left to ask.
    bool raycasterEnabled;
    std::vector<std::string> raised;
};

// A global ban sets the input module's flag, leaves the raycaster on and raises nothing. A local
// one leaves the module alone, sets the raycaster's Enabled to the opposite of Ban and raises
// GameTouchBan with the same value: Ban true gives Enabled false and the line GameTouchBan false.
// Without a raycaster the event is raised all the same.
TEST_F(Actions, TouchBanGlobalLocksTheModuleLocalSwitchesTheRaycaster) {
    const BanCase cases[] = {
        {true, true, true, true, true, {}},
        {true, true, false, false, true, {}},
        {false, true, true, false, false, {"GameTouchBan false"}},
        {false, true, false, false, true, {"GameTouchBan true"}},
        {false, false, true, false, false, {"GameTouchBan false"}},
    };
    for (const BanCase& c : cases) {
        const std::string action = std::string(R"({"type": "TGTouchBan", "IsGlobal": )") +
                                   (c.global ? "true" : "false") +
                                   ", \"Ban\": " + (c.ban ? "true" : "false") + "}";
        AddScene("Room", Scene(Box("Logic", 0, 0, OneState(action))));
        // Starts from an unlocked module whatever the case before did; the first row ends with it
        // locked.
        Vela::VLDirector::SP()->VLInputModule()->Ban(false);
        events->lines.clear();
        // Loaded without Open, so that the raycaster can be taken off the camera between the load
        // and the Step in which the machine acts.
        ASSERT_TRUE(engine::SceneManager::LoadScene("Room"));
        engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
        auto* raycaster = camera->GetComponent<Vela::VL2DRaycaster>();
        ASSERT_NE(raycaster, nullptr);
        if (!c.raycaster)
            engine::DestroyImmediate(raycaster);
        Step();
        EXPECT_EQ(Vela::VLDirector::SP()->VLInputModule()->Ban(), c.moduleBanned) << action;
        if (c.raycaster) {
            EXPECT_EQ(camera->GetComponent<Vela::VL2DRaycaster>()->Enabled(), c.raycasterEnabled)
                << action;
        }
        EXPECT_EQ(events->lines, c.raised) << action;
    }
}

TEST_F(Actions, GlobalLockEndsWithTheScene) {
    AddScene("Room",
             Scene(Box("Logic", 0, 0,
                       OneState(R"({"type": "TGTouchBan", "IsGlobal": true, "Ban": true})"))));
    AddScene("Next", Scene(""));
    Open("Room");
    // Fatal, because if Room had taken no lock, the check after Next would pass without proving
    // anything.
    ASSERT_TRUE(Vela::VLDirector::SP()->VLInputModule()->Ban());
    Open("Next");
    EXPECT_FALSE(Vela::VLDirector::SP()->VLInputModule()->Ban());
}

// Over x and y the offsets are 3 and 4, so the distance is 5; with z going from 5 to -7 it would
// be the root of 9 + 16 + 144, which is 13. The variable d starts at 0, so the 5 was written by
// the action.
TEST_F(Actions, DistanceIgnoresZ) {
    AddScene("Room",
             Scene(Box("Logic", 0, 0,
                       OneState(R"({"type": "TGVector2Distance", "oneVariable": {"var": "a"},
                     "towVariable": {"var": "b"}, "storeDistance": {"var": "d"}})",
                                R"(, "variables": {"vector3": {"a": [0, 0, 5], "b": [3, 4, -7]},
                                    "float": {"d": 0}})"))));
    Open("Room");
    auto d = FsmOf("Logic")->Machine().Variables().Find("d", fsm::VariableType::Float);
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->Float(), 5.0f);
}

TEST_F(Actions, ChangeStateBeforeStartMakesTheMachineStartThere) {
    const std::string door = R"({"id": 10, "name": "Door", "active": false, "components": [)" +
                             Machine("Door", "", R"({"name": "Closed"}, {"name": "Open"})") + "]}";
    const std::string logic = Box("Logic", 2, 0, OneState(R"({"type": "TGFsmChangeState",
                     "FsmComponent": {"object": {"ref": 10}, "fsmName": "Door"},
                     "StateName": "Open"})"));
    AddScene("Room", Scene(door + ", " + logic));
    Open("Room");
    engine::GameObject* go = Object("Door");
    ASSERT_NE(go, nullptr);
    fsm::Fsm* machine = go->GetComponent<fsm::Fsm>();
    // The logic machine has asked for Open by now, yet the inactive door's machine has not
    // started. Once active, it starts in Open instead of Closed, its first state.
    EXPECT_FALSE(machine->IsInitialised());
    go->SetActive(true);
    Step();
    EXPECT_EQ(machine->Machine().ActiveStateName(), "Open");
}

TEST_F(Actions, InitStateKeepsTheStateAcrossDeactivation) {
    for (bool withInit : {true, false}) {
        // With the empty list Armed has no TGInitState, and the machine starts over in Idle once
        // the chest is active again.
        const std::string armed = withInit ? R"([{"type": "TGInitState"}])" : "[]";
        AddScene("Room", Scene(Box("Chest", 0, 0,
                                   Machine("Chest", R"("GO")",
                                           R"({"name": "Idle", "transitions": {"GO": "Armed"}},
                                              {"name": "Armed", "actions": )" +
                                               armed + "}"))));
        Open("Room");
        FsmOf("Chest")->SendEvent("GO");
        ASSERT_EQ(StateOf("Chest"), "Armed");
        engine::GameObject* chest = Object("Chest");
        chest->SetActive(false);
        Step();
        chest->SetActive(true);
        Step();
        EXPECT_EQ(StateOf("Chest"), withInit ? "Armed" : "Idle") << "TGInitState " << withInit;
    }
}

// Both states listen for CLICK. If the tap that switches the lamp on were also heard by the state
// just entered, the lamp would be back at Off after one tap. The second tap shows that On does
// answer to a new one.
TEST_F(Actions, AToggleTappedOnceSwitchesOnce) {
    AddScene("Room",
             Scene(Box(
                 "Lamp", 0, 0,
                 Machine("Lamp", R"("CLICK")",
                         R"({"name": "Off", "actions": [{"type": "TGClickEvent", "Event": "CLICK"}],
                    "transitions": {"CLICK": "On"}},
                   {"name": "On", "actions": [{"type": "TGClickEvent", "Event": "CLICK"}],
                    "transitions": {"CLICK": "Off"}})"))));
    Open("Room");
    Press(ScreenOf("Lamp"));
    Step();
    Release(ScreenOf("Lamp"));
    Step();
    EXPECT_EQ(StateOf("Lamp"), "On");
    Press(ScreenOf("Lamp"));
    Step();
    Release(ScreenOf("Lamp"));
    Step();
    EXPECT_EQ(StateOf("Lamp"), "Off");
}

}  // namespace
}  // namespace interact_test

namespace interact_test {
namespace {

TEST_F(Actions, AnAnimationEventForwardsANamedEventToItsMachine) {
    const std::string box =
        R"({"id": 10, "name": "Box", "components": [)" +
        InteractFixture::Machine("Box", R"("OPEN")",
                                 R"({"name": "Shut", "transitions": {"OPEN": "Open"}},
                                    {"name": "Open"})") +
        "]}";
    AddScene("Room", Scene(box + R"(, {"name": "Lid", "components": [
        {"type": "TGFsmBroadcastEvent", "m_TargetFsm": {"ref": 10}}]})"));
    Open("Room");
    // The method is called by its name with a string argument. No Step follows, so Lid has to pass
    // OPEN on to Box's machine, and the transition has to be taken, within this call.
    Object("Lid")->SendMessage("SendEvent", engine::MessageArg(std::string("OPEN")));
    EXPECT_EQ(StateOf("Box"), "Open");
}

}  // namespace
}  // namespace interact_test
