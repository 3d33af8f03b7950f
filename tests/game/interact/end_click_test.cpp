// Ending a level (win and lose) and tapping scene objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "framework/director/director.h"
#include "framework/input/vl_2d_raycaster.h"
#include "framework/input/vl_input_module.h"
#include "fsm/fsm_component.h"
#include "fsm/state_machine.h"
#include "game/core/level_manager.h"
#include "game/drag/drag_manager.h"
#include "game/interact/interact_fixture.h"

namespace interact_test {
namespace {

using LevelEnd = InteractFixture;
using Taps = InteractFixture;

/// A machine that waits for "END" and then runs `ending`.
std::string Ender(const std::string& name, const std::string& ending, float x = 0) {
    // The box sits at y = 3, clear of the origin where the tests press, so a pointer there does
    // not hit it. The ending may be several actions separated by commas, since it is pasted into
    // the action list of the "End" state.
    return InteractFixture::Box(
        name, x, 3,
        InteractFixture::Machine(name, R"("END")",
                                 R"({"name": "Wait", "transitions": {"END": "End"}},
                                    {"name": "End", "actions": [)" +
                                     ending + "]}"));
}

// Counts matches in the machine's trace of recent events, so an event is found even when it caused
// no transition. The cast is there because the machine is reached through a non-const pointer.
int CountEvent(const fsm::Fsm* machine, const std::string& event) {
    int n = 0;
    for (const fsm::FsmTraceEntry& e : const_cast<fsm::Fsm*>(machine)->Machine().RecentEvents())
        n += e.event == event ? 1 : 0;
    return n;
}

TEST_F(LevelEnd, WinWhileDraggingCallsTheDragOffAndShowsThePanel) {
    AddScene("Room", Scene(Ender("Judge", R"({"type": "TGGameWin"})")));
    Open("Room");
    // The Ref tests false once its object is destroyed, which is how the end of the test can ask
    // about the image without touching a dead pointer.
    engine::Ref<engine::GameObject> image = LiftItem(1);
    ASSERT_TRUE(image);
    Press(ScreenAt(0, 0));
    Step();
    FsmOf("Judge")->SendEvent("END");
    // Checked before any further frame runs: the drag has to be off by the time SendEvent returns,
    // not at the next update.
    EXPECT_FALSE(DragManager::SP().IsDragging());
    Release(ScreenAt(0, 0));
    Step();
    EXPECT_FALSE(image) << "the drag image is destroyed";
    // The release above comes after the drag was called off, so it must count neither as a drop
    // nor as a miss.
    EXPECT_EQ(Count("BagItemDrop true") + Count("BagItemDrop false"), 0);
    auto* raycaster =
        engine::GameObject::FindWithTag("MainCamera")->GetComponent<Vela::VL2DRaycaster>();
    EXPECT_FALSE(raycaster->Enabled());
    // No level is being played in "Room": nothing is recorded or reported.
    EXPECT_EQ(events->lines,
              (std::vector<std::string>{"GameTouchBan false", "VLUIShow 3", "GameOver"}));
    EXPECT_TRUE(analytics.empty());
    EXPECT_EQ(interstitials, 1);
}

TEST_F(LevelEnd, ThePanelGetsTheSpriteWhenOneIsGiven) {
    AddScene("Room",
             Scene(Ender("Judge", R"({"type": "TGGameLose", "sprite": "Sprites/Items/gem"})")));
    Open("Room");
    // The sprite must be handed over before the panel is shown, so the VLUIUserData line is
    // expected ahead of VLUIShow for the same panel, 4.
    FsmOf("Judge")->SendEvent("END");
    EXPECT_EQ(events->lines, (std::vector<std::string>{"GameTouchBan false", "VLUIUserData 4 <gem>",
                                                       "VLUIShow 4", "GameOver"}));
}

TEST_F(LevelEnd, ALevelBeingPlayedIsRecordedAndReportedWithoutSeparator) {
    // Both rounds use the name "Level12". AddScene replaces the stored text, so the second
    // CreateLevel loads the losing machine.
    for (bool win : {true, false}) {
        AddScene("Level12", Scene(Ender("Judge", win ? R"({"type": "TGGameWin"})"
                                                     : R"({"type": "TGGameLose"})")));
        LevelManager::SP().CreateLevel("12");
        Step();
        ASSERT_EQ(StateOf("Judge"), "Wait");
        // Loading the level may leave lines of its own, and the second round would still see
        // "LevelWin" from the first, so both logs start empty here.
        analytics.clear();
        events->lines.clear();
        FsmOf("Judge")->SendEvent("END");
        if (win) {
            EXPECT_EQ(analytics, (std::vector<std::string>{"completed 关卡12"}));
            EXPECT_TRUE(Raised("LevelWin"));
        } else {
            EXPECT_EQ(analytics, (std::vector<std::string>{"failed 关卡12 游戏失败"}));
            EXPECT_FALSE(Raised("LevelWin"));
        }
    }
}

TEST_F(LevelEnd, ADropThatWinsTellsTheBagOnceAndDestroysTheImageOnce) {
    AddScene("Room",
             Scene(Box(
                 "Door", 0, 0,
                 Machine("Door", R"("DROP")",
                         R"({"name": "Locked", "actions": [{"type": "TGItemDrop", "Event": "DROP"}],
                                   "transitions": {"DROP": "Won"}},
                                  {"name": "Won", "actions": [{"type": "TGGameWin"}]})"))));
    Open("Room");
    engine::Ref<engine::GameObject> image = LiftItem(1);
    // The press lands three units below the door, whose box reaches only half a unit from its
    // centre. The pointer therefore enters the door by the move, as in a real drag.
    Press(ScreenAt(0, -3));
    Step();
    Move(ScreenOf("Door"));
    Step();
    Release(ScreenOf("Door"));
    Step();
    EXPECT_EQ(StateOf("Door"), "Won");
    // The drop itself ends the level through the "Won" state, so two paths could finish the same
    // drag: the release and the win. One true, no false and a dead image show that only the drop
    // was reported.
    EXPECT_EQ(Count("BagItemDrop true"), 1);
    EXPECT_EQ(Count("BagItemDrop false"), 0);
    EXPECT_EQ(Count("GameOver"), 1);
    EXPECT_FALSE(image);
    EXPECT_FALSE(DragManager::SP().IsDragging());
}

TEST_F(LevelEnd, TwoEndsInOneFrameCountOnce) {
    // B stands at x = 2 so that the two unit boxes do not overlap. No Step runs between the two
    // events below, which puts both ends in the same frame.
    AddScene("Room", Scene(Ender("A", R"({"type": "TGGameWin"})") + ", " +
                           Ender("B", R"({"type": "TGGameLose"})", 2)));
    Open("Room");
    FsmOf("A")->SendEvent("END");
    FsmOf("B")->SendEvent("END");
    EXPECT_EQ(StateOf("B"), "End") << "the second end still finishes its state";
    EXPECT_EQ(Count("GameOver"), 1);
    EXPECT_EQ(Count("VLUIShow 3"), 1);
    EXPECT_EQ(Count("VLUIShow 4"), 0);
    EXPECT_EQ(interstitials, 1);
    EXPECT_EQ(Logged("the level has already ended").size(), 1u);

    // The next scene's level may end again.
    Open("Room");
    FsmOf("B")->SendEvent("END");
    // The event log is not cleared on Open. The count was 0 before the reload, so the 1 comes from
    // this second ending.
    EXPECT_EQ(Count("VLUIShow 4"), 1);
}

TEST_F(LevelEnd, AGlobalLockEndsWithTheLevel) {
    // The ban action comes first in the list, so the global lock is already held when the win
    // action runs in the same state.
    AddScene("Room", Scene(Ender("Judge", R"({"type": "TGTouchBan", "IsGlobal": true, "Ban": true},
                                     {"type": "TGGameWin"})")));
    Open("Room");
    FsmOf("Judge")->SendEvent("END");
    EXPECT_FALSE(Vela::VLDirector::SP()->VLInputModule()->Ban());
}

TEST_F(Taps, ADisarmedObjectLetsTheTapThrough) {
    // Both boxes cover the origin and differ only in sorting order, 5 against 1, so the front one
    // is hit first for as long as it takes clicks.
    const std::string front =
        Box("Front", 0, 0,
            Machine("Front", R"("CLICK")",
                    R"({"name": "Armed", "actions": [{"type": "TGClickEvent", "Event": "CLICK"}],
                        "transitions": {"CLICK": "Done"}},
                       {"name": "Done"})"),
            5);
    const std::string back =
        Box("Back", 0, 0,
            Machine("Back", R"("CLICK")",
                    R"({"name": "Armed", "actions": [{"type": "TGClickEvent", "Event": "CLICK"}],
                        "transitions": {"CLICK": "Done"}},
                       {"name": "Done"})"),
            1);
    AddScene("Room", Scene(front + ", " + back));
    Open("Room");
    for (int tap = 0; tap < 2; ++tap) {
        Press(ScreenAt(0, 0));
        Step();
        Release(ScreenAt(0, 0));
        Step();
        EXPECT_EQ(StateOf("Front"), "Done") << "tap " << tap;
        // Tap 0 moves Front to "Done" and must leave Back "Armed". "Done" has no click action, so
        // tap 1 passes through Front and moves Back.
        EXPECT_EQ(StateOf("Back"), tap == 0 ? "Armed" : "Done") << "tap " << tap;
    }
}

TEST_F(Taps, PickUpTappedTwiceGivesTwoItemsAndTwoEvents) {
    // "Lying" has no transition for "GOT", so the machine stays there with its action still armed
    // and the second tap picks up again.
    AddScene("Room", Scene(Box("Coin", 0, 0,
                               Machine("Coin", R"("GOT")",
                                       R"({"name": "Lying", "actions": [
                                            {"type": "TGPickUpItem", "ItemID": 2, "PickUpEvent": "GOT"}]})"))));
    Open("Room");
    for (int tap = 0; tap < 2; ++tap) {
        Press(ScreenOf("Coin"));
        Step();
        Release(ScreenOf("Coin"));
        Step();
    }
    EXPECT_EQ(Count("PickUpItem 2"), 2);
    EXPECT_EQ(CountEvent(FsmOf("Coin"), "GOT"), 2);
}

}  // namespace
}  // namespace interact_test
