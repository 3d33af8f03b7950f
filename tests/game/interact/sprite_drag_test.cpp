// Dragging a scene sprite onto another scene object: the copy that follows
// the finger, the source hidden and shown again, FsmSpriteDrop's side, a
// drag whose level ends under it, and the desktop's mouse.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_variables.h"
#include "fsm/state_machine.h"
#include "game/drag/kiva_drag_item.h"
#include "game/drag/sprite_drog_manager.h"
#include "game/interact/interact_fixture.h"

namespace interact_test {
namespace {

// Each test drags Apple and reads the outcome from three places: Door's state, whether Apple is
// active, and whether SpriteDrogManager still holds a drag item. The manager is a singleton, so an
// item left behind would reach into the next scene.
class SpriteDrag : public InteractFixture {
protected:
    /// "Apple" stands for item `item` and can be dragged while "Lying";
    /// "Door" takes it while "Open".
    void Room(const std::string& drog, const std::string& more = "") {
        // The drag action and the click action share the state Lying. A release wrongly taken for
        // a tap would therefore show as Clicked, and STOP switches both off by leaving the state.
        const std::string apple =
            Box("Apple", -2, 0,
                Machine("Apple", R"("CLICK", "STOP")",
                        R"({"name": "Lying", "actions": [{"type": "TGInitState"}, )" + drog +
                            R"(, {"type": "TGClickEvent", "Event": "CLICK"}],
                        "transitions": {"CLICK": "Clicked", "STOP": "Still"}},
                       {"name": "Clicked"}, {"name": "Still"})"));
        // The variable starts at 0, so a 1 after a drop can only be the id handed over. The drop
        // action lives in Open alone: once Door is Used or Shut it takes nothing more.
        const std::string door =
            Box("Door", 2, 0,
                Machine("Door", R"("DROP", "SHUT")",
                        R"({"name": "Open", "actions": [{"type": "FsmSpriteDrop", "fsmName": "Door",
                         "variableName": "got", "Event": "DROP"}],
                        "transitions": {"DROP": "Used", "SHUT": "Shut"}},
                       {"name": "Used"}, {"name": "Shut"})",
                        R"(, "variables": {"int": {"got": 0}})"),
                5);
        // The comma is added only with extra objects, as a trailing one would break the JSON.
        AddScene("Room", Scene(apple + ", " + door + (more.empty() ? "" : ", " + more)));
        Open("Room");
    }
    void Drag(engine::Vector2 to) { DragTo(ScreenOf("Apple"), to); }
    bool AppleShown() { return Object("Apple")->ActiveSelf(); }
};

// IsHide is left out here, which hides the source after a successful drop; the second version
// turns that off.
const char* kDrog = R"({"type": "FsmSpriteDrog", "ItemID": 1})";
const char* kDrogShown = R"({"type": "FsmSpriteDrog", "ItemID": 1, "IsHide": false})";

TEST_F(SpriteDrag, ADropOnAUseTargetHandsTheIdOverAndHidesTheSourceWhenAsked) {
    for (const char* drog : {kDrog, kDrogShown}) {
        Room(drog);
        Drag(ScreenOf("Door"));
        EXPECT_EQ(StateOf("Door"), "Used") << drog;
        EXPECT_EQ(FsmOf("Door")->IntVariable("got")->Int(), 1) << drog;
        // Compares pointers, not text. That works because the loop takes its values from these
        // same two variables.
        EXPECT_EQ(AppleShown(), drog == kDrogShown) << drog;
        EXPECT_FALSE(SpriteDrogManager::Instance().DragItem());
    }
}

TEST_F(SpriteDrag, TheCopyFollowsTheFingerAboveTheTemplatesOrderWhileTheSourceHides) {
    Room(kDrog);
    const engine::Vector2 from = ScreenOf("Apple");
    Press(from);
    Step();
    // This first move gets past the drag threshold and lifts the copy; the next one carries it to
    // its place.
    Move(from + engine::Vector2{40, 0});
    Step();
    Move(ScreenAt(0, 1));
    Step();
    const auto& item = SpriteDrogManager::Instance().DragItem();
    // Ends the test if no drag began, since the item is used right below.
    ASSERT_TRUE(item);
    engine::GameObject* copy = item->drogGo.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 110);
    EXPECT_NEAR(copy->GetTransform()->Position().x, 0.01f, 0.02f);
    EXPECT_NEAR(copy->GetTransform()->Position().y, 1.0f, 0.02f);
    EXPECT_FALSE(AppleShown());
    EXPECT_EQ(item->itemID, 1);
    // A Ref turns false once its object is destroyed, while the plain pointer above would be left
    // dangling.
    engine::Ref<engine::GameObject> kept = copy;
    Release(ScreenAt(0, 1));
    Step();
    EXPECT_FALSE(kept) << "the copy goes at the end";
}

// All three drags happen in one scene without a reset, so each miss must leave Apple visible and
// ready to be dragged again.
TEST_F(SpriteDrag, AFailedDropShowsTheSourceInItsStateAndCanBeRetried) {
    Room(kDrog, Box("Wall", 0, 3));
    Drag(ScreenAt(0, -3));  // nothing there
    EXPECT_TRUE(AppleShown());
    EXPECT_EQ(StateOf("Apple"), "Lying");
    Drag(ScreenOf("Wall"));  // no drop target
    EXPECT_TRUE(AppleShown());
    EXPECT_EQ(StateOf("Door"), "Open");
    Drag(ScreenOf("Door"));
    EXPECT_EQ(StateOf("Door"), "Used");
    EXPECT_FALSE(AppleShown());
    EXPECT_NE(StateOf("Apple"), "Clicked") << "a drag's release is no tap on the source";
}

TEST_F(SpriteDrag, ACancelledTouchOrADisarmedTargetIsAMiss) {
    Room(kDrog);
    const engine::Vector2 from = ScreenOf("Apple");
    Press(from);
    Step();
    Move(ScreenOf("Door"));
    Step();
    // The finger is over Door at this point, so a plain release would have dropped the item. A
    // cancel must not.
    Feed([](engine::InputState& s) { s.TouchCancel(0); });
    Step();
    EXPECT_TRUE(AppleShown());
    EXPECT_EQ(StateOf("Door"), "Open");

    // Door leaves Open and with it the drop action. Shut can't react to a drop anyway, so it is
    // Apple's return that shows the miss.
    FsmOf("Door")->SendEvent("SHUT");
    Drag(ScreenOf("Door"));
    EXPECT_TRUE(AppleShown());
    EXPECT_EQ(StateOf("Door"), "Shut");
}

TEST_F(SpriteDrag, LeavingTheDragStateStopsNewDrags) {
    Room(kDrog);
    // Still has no actions, so the same gesture that works from Lying finds nothing to start.
    FsmOf("Apple")->SendEvent("STOP");
    Drag(ScreenOf("Door"));
    EXPECT_TRUE(AppleShown());
    EXPECT_EQ(StateOf("Door"), "Open");
}

TEST_F(SpriteDrag, ADragWhoseLevelEndsUnderItEndsQuietly) {
    AddScene("Next", Scene(""));
    Room(kDrog);
    // Kept now, because Apple no longer exists to be asked once the next scene is open.
    const engine::Vector2 from = ScreenOf("Apple");
    Press(from);
    Step();
    Move(from + engine::Vector2{60, 0});
    Step();
    // Makes sure a drag is really under way; without one the checks after the scene change would
    // prove nothing.
    ASSERT_TRUE(SpriteDrogManager::Instance().DragItem());
    Open("Next");  // the level is cleared while the finger is down
    Release(from);
    Step();
    EXPECT_FALSE(SpriteDrogManager::Instance().DragItem());

    // A source destroyed mid-drag in the same scene.
    Room(kDrog);
    Press(ScreenOf("Apple"));
    Step();
    Move(ScreenOf("Apple") + engine::Vector2{60, 0});
    Step();
    ASSERT_TRUE(SpriteDrogManager::Instance().DragItem());
    // Held separately, as the manager's item is expected to be gone by the time the copy is
    // checked.
    engine::Ref<engine::GameObject> copy = SpriteDrogManager::Instance().DragItem()->drogGo;
    engine::Destroy(Object("Apple"));
    Step();
    // Released right over an open Door, where a drag that was still alive would have been
    // accepted.
    Release(ScreenOf("Door"));
    Step();
    EXPECT_FALSE(SpriteDrogManager::Instance().DragItem());
    EXPECT_FALSE(copy);
    EXPECT_EQ(StateOf("Door"), "Open");
}

// Three causes, each with its own warning: an id not in the bag, an item without a use target, and
// a drag template that has no SpriteRenderer. In each case Apple must stay visible.
TEST_F(SpriteDrag, BadInputWarnsAndDragsNothing) {
    Room(R"({"type": "FsmSpriteDrog", "ItemID": 99})");
    Drag(ScreenOf("Door"));
    EXPECT_FALSE(Logged("no bag item 99").empty());
    EXPECT_TRUE(AppleShown());

    Room(R"({"type": "FsmSpriteDrog", "ItemID": 3})");  // an item used nowhere
    Drag(ScreenOf("Door"));
    EXPECT_FALSE(Logged("bag item 3 has no UseTarget").empty());
    EXPECT_TRUE(AppleShown());
    EXPECT_EQ(StateOf("Door"), "Open");

    // Replaces the drag template for the rest of this test, so this case comes last.
    WriteAsset("Prefabs/sprite_drop.json", R"({"objects": [{"name": "sprite_drop"}]})");
    Room(kDrog);
    Drag(ScreenOf("Door"));
    EXPECT_FALSE(Logged("has no SpriteRenderer").empty());
    EXPECT_TRUE(AppleShown());
    EXPECT_EQ(StateOf("Door"), "Open");
}

TEST_F(SpriteDrag, DesktopLeftReleaseDropsARightButtonDragLiftsNothing) {
    MouseMode();
    Room(kDrog);
    const engine::Vector2 from = ScreenOf("Apple");
    // Button 1 is the right one. It makes the same movement that lifts Apple with the left button
    // at the end of the test.
    Feed([from](engine::InputState& s) {
        s.MouseMove(from);
        s.MouseButtonDown(1);
    });
    Step();
    Move(ScreenOf("Door"));
    Step();
    EXPECT_FALSE(SpriteDrogManager::Instance().DragItem());
    // Let go before the second half, so that the left-button drag starts with no button held.
    Feed([](engine::InputState& s) { s.MouseButtonUp(1); });
    Step();
    EXPECT_TRUE(AppleShown());

    Drag(ScreenOf("Door"));
    EXPECT_EQ(StateOf("Door"), "Used");
    EXPECT_FALSE(AppleShown());
}

}  // namespace
}  // namespace interact_test
