// Dragging a bag item out of the strip onto scene objects: the lift
// threshold, the release judged under the finger, TGItemDrop's side, the
// hover feedback, and the desktop's mouse.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_canvas.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_variables.h"
#include "fsm/state_machine.h"
#include "game/core/bag_item_vo.h"
#include "game/core/tg_event.h"
#include "game/drag/drag_data_info.h"
#include "game/drag/drag_manager.h"
#include "game/drag/i_drag.h"
#include "game/drag/tg_item_drag_data_object.h"
#include "game/drag/tg_item_drag_entry.h"
#include "game/drag/tg_item_drag_trigger.h"
#include "game/interact/interact_fixture.h"

namespace interact_test {
namespace {

/// A bag cell standing in for the bag: lifts its item as the bag does.
class TestBagItem : public engine::Behaviour, public IDrag {
public:
    int itemID = 1;
    int lifted = 0;

    // Builds a DragItem under the UI canvas, gives it the item's config and returns its entry
    // together with the item's data object. The event carries this cell and shows up in the
    // recorder as BagDragItem <Cell>. Without a config for itemID, or without a TGItemDragEntry on
    // the built object, it returns null and raises nothing.
    std::shared_ptr<DragDataInfo> StartDrag() override {
        std::shared_ptr<const BagItemVo> vo = BagItemVoCfgMgr::SP().GetConfig(itemID);
        engine::GameObject* go =
            engine::Instantiate("DragItem", Vela::VLDirector::SP()->UICanvas()->GetTransform());
        auto* entry = go ? go->GetComponent<TGItemDragEntry>() : nullptr;
        if (!vo || !entry)
            return nullptr;
        ++lifted;
        entry->BeginDrag(vo);
        auto info = std::make_shared<DragDataInfo>();
        info->DragEntry = entry;
        info->Data = std::make_shared<TGItemDragDataObject>(vo);
        Vela::VLEventManager::SP()->ExecuteEvent(TGEvent::BagDragItem, {this});
        return info;
    }
};

// The strip at the bottom of the screen with one cell.
const char* kStrip = R"(
  {"name": "Canvas", "components": [
     {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "worldCamera": {"ref": 1}},
     {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 1136]},
     {"type": "GraphicRaycaster"}],
   "children": [
     {"id": 20, "name": "Strip", "anchoredPosition": [0, -470], "sizeDelta": [600, 140],
      "components": [
        {"type": "Image", "color": "#30243C"},
        {"type": "ScrollRect", "content": {"ref": 22}, "viewport": {"ref": 21},
         "horizontal": true, "vertical": false}],
      "children": [
        {"id": 21, "name": "Viewport", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
         "children": [
           {"id": 22, "name": "Content", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
            "children": [
              {"name": "Cell", "sizeDelta": [120, 120],
               "components": [{"type": "Image", "color": "#F2B84B"}, {"type": "TestBagItem"},
                              {"type": "ScrollRectDragComponent"}]}]}]}]}]})";

// A typical test builds a room, lifts the item out of the strip and lets go of it somewhere. It
// then looks at the target's state, at the variable got and at the last event, where BagItemDrop
// true means the item is used up and false that it goes back.
class BagDrag : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        // The strip's JSON names TestBagItem, so the type has to be registered before Room builds
        // a scene. The strip sets no itemID, so the cell keeps the default 1.
        engine::TypeRegistry::Main()
            .Register<TestBagItem>("TestBagItem")
            .Field("itemID", &TestBagItem::itemID);
    }
    /// A scene with the strip and the given scene objects.
    void Room(const std::string& objects) {
        AddScene("Room", Scene(std::string(kStrip) + (objects.empty() ? "" : ", " + objects)));
        Open("Room");
    }
    std::string LastEvent() const { return events->lines.empty() ? "" : events->lines.back(); }
    TestBagItem* Cell() { return Object("Cell")->GetComponent<TestBagItem>(); }
    /// Presses the cell and moves the finger up and out of the strip.
    void LiftFromStrip() {
        const engine::Vector2 cell = ScreenOfUI("Cell");
        Press(cell);
        Step();
        // The finger rises 30, 60, 90 and 120 pixels above the cell's centre. The second move
        // passes the 55 needed to lift. On a screen of the reference size the last one ends 50
        // above the strip, whose top edge is 70 above that centre.
        for (int i = 1; i <= 4; ++i) {
            Move(cell + engine::Vector2{0, 30.0f * i});
            Step();
        }
    }
    // The move gets a step of its own, so the item can hover over the target before the finger
    // lifts at the same point.
    void DropAt(engine::Vector2 at) {
        Move(at);
        Step();
        Release(at);
        Step();
    }
};

/// A door that takes item drops while "Open", writing the ID into "got".
std::string Door(const std::string& drop, float x = 0, float y = 1, int order = 5) {
    // The drop action sits in Open alone, so the door takes no items in Used or Shut. The variable
    // got starts at 0, an ID that no item in these tests has, so 0 means nothing was written. SHUT
    // lets a test disarm the door without a drop.
    return InteractFixture::Box(
        "Door", x, y,
        InteractFixture::Machine("Door", R"("DROP", "SHUT")",
                                 R"({"name": "Open", "actions": [)" + drop +
                                     R"(], "transitions": {"DROP": "Used", "SHUT": "Shut"}},
               {"name": "Used"}, {"name": "Shut"})",
                                 R"(, "variables": {"int": {"got": 0}})"),
        order);
}

const char* kDrop =
    R"({"type": "TGItemDrop", "fsmName": "Door", "variableName": "got", "Event": "DROP"})";

int Got(fsm::Fsm* door) {
    return door->IntVariable("got")->Int();
}

// Height counts, not distance: at (200, 54) the finger is some 207 pixels from the cell and the
// item stays put, while one pixel higher it is lifted. Moving sideways first shows that a strip
// already scrolling still gives up its item.
TEST_F(BagDrag, ThePressLiftsTheItemOnlyAfter55PixelsUp) {
    Room("");
    const engine::Vector2 cell = ScreenOfUI("Cell");
    Press(cell);
    Step();
    Move(cell + engine::Vector2{100, 0});  // the strip starts scrolling here
    Step();
    Move(cell + engine::Vector2{200, 54});
    Step();
    EXPECT_EQ(Cell()->lifted, 0);
    EXPECT_FALSE(DragManager::SP().IsDragging());
    Move(cell + engine::Vector2{200, 55});
    Step();
    EXPECT_EQ(Cell()->lifted, 1);
    EXPECT_TRUE(DragManager::SP().IsDragging());
    EXPECT_TRUE(Raised("BagDragItem <Cell>"));
    Move(cell + engine::Vector2{200, 120});
    Step();
    EXPECT_EQ(Cell()->lifted, 1) << "the press lifts once";
}

TEST_F(BagDrag, AnAcceptedDropWritesTheIdSendsTheEventAndUsesTheItemUp) {
    Room(Door(kDrop));
    LiftFromStrip();
    DropAt(ScreenOf("Door"));
    EXPECT_EQ(StateOf("Door"), "Used");
    EXPECT_EQ(Got(FsmOf("Door")), 1);
    EXPECT_EQ(LastEvent(), "BagItemDrop true");
    EXPECT_FALSE(DragManager::SP().IsDragging());
    // Object finds inactive objects too, so this asks for the dragged copy to be gone, not just
    // switched off.
    EXPECT_EQ(Object("DragItem(Clone)") ? 1 : 0, 0);
}

TEST_F(BagDrag, WhatTheDropHandlerDecidesIsWhatTheBagHears) {
    struct Case {
        const char* drop;
        const char* state;
        int got;
        const char* heard;
    };
    // The state and got tell what the door did, heard what the bag is told, and the two can
    // differ: in the first row the door goes to Used with got at 1, yet the bag hears false.
    const Case cases[] = {
        // kept: the unit goes back although the door took it
        {R"({"type": "TGItemDrop", "fsmName": "Door", "variableName": "got", "isDeleteItem": false,
             "Event": "DROP"})",
         "Used", 1, "BagItemDrop false"},
        // no machine named: nothing written, the event all the same
        {R"({"type": "TGItemDrop", "Event": "DROP"})", "Used", 0, "BagItemDrop true"},
        // a wrong machine: no event, the unit goes back
        {R"({"type": "TGItemDrop", "fsmName": "Nope", "variableName": "got", "Event": "DROP"})",
         "Open", 0, "BagItemDrop false"},
        // a wrong variable: only a warning
        {R"({"type": "TGItemDrop", "fsmName": "Door", "variableName": "nope", "Event": "DROP"})",
         "Used", 0, "BagItemDrop true"},
    };
    for (const Case& c : cases) {
        events->lines.clear();
        // The room is built anew for each case, so Door is back in Open with got at 0.
        Room(Door(c.drop));
        LiftFromStrip();
        DropAt(ScreenOf("Door"));
        EXPECT_EQ(StateOf("Door"), c.state) << c.drop;
        EXPECT_EQ(Got(FsmOf("Door")), c.got) << c.drop;
        EXPECT_EQ(LastEvent(), c.heard) << c.drop;
    }
    // Counted over all the cases: the rows with Nope and nope log one message each, and the row
    // that names no machine logs neither.
    EXPECT_EQ(Logged("Could not find FSM: Nope").size(), 1u);
    EXPECT_EQ(Logged("Could not find variable: nope").size(), 1u);
}

TEST_F(BagDrag, MissesReturnTheUnit) {
    Room(Door(kDrop) + ", " + Box("Wall", 2, 1));
    // The first target is an empty spot, the second an object without a machine. One room serves
    // all the drops in this test, so a door wrongly opened by one would show in the next.
    const engine::Vector2 targets[] = {ScreenAt(-2, 1), ScreenOf("Wall")};
    for (engine::Vector2 at : targets) {
        events->lines.clear();
        LiftFromStrip();
        DropAt(at);
        EXPECT_EQ(LastEvent(), "BagItemDrop false");
        EXPECT_EQ(StateOf("Door"), "Open");
    }
    // An item that is not for the door.
    events->lines.clear();
    // The door and its drop action are the same that take item 1, so the refusal is down to the
    // item.
    Cell()->itemID = 3;
    LiftFromStrip();
    DropAt(ScreenOf("Door"));
    EXPECT_EQ(LastEvent(), "BagItemDrop false");
    EXPECT_EQ(StateOf("Door"), "Open");
}

TEST_F(BagDrag, ACancelledTouchDropsNowhere) {
    Room(Door(kDrop));
    LiftFromStrip();
    // The finger is right over a door that would take the item, so the cancel alone prevents the
    // drop.
    Move(ScreenOf("Door"));
    Step();
    Feed([](engine::InputState& s) { s.TouchCancel(0); });
    Step();
    EXPECT_EQ(LastEvent(), "BagItemDrop false");
    EXPECT_EQ(StateOf("Door"), "Open");
    EXPECT_FALSE(DragManager::SP().IsDragging());
}

TEST_F(BagDrag, ADisarmedTargetLetsTheDropThroughToWhatIsBehind) {
    const std::string box =
        Box("Box", 0, 1,
            Machine("Box", R"("DROP")",
                    R"({"name": "Open", "actions": [{"type": "TGItemDrop", "Event": "DROP"}],
                    "transitions": {"DROP": "Used"}}, {"name": "Used"})"),
            1);
    Room(Door(kDrop) + ", " + box);
    // Door and Box share one place, with order 5 against 1, so Door is in front. In Shut it has no
    // TGItemDrop but is still there, and the drop has to reach Box behind it.
    FsmOf("Door")->SendEvent("SHUT");
    LiftFromStrip();
    DropAt(ScreenOf("Door"));
    EXPECT_EQ(StateOf("Door"), "Shut");
    EXPECT_EQ(StateOf("Box"), "Used");
}

TEST_F(BagDrag, HoverGrowsOverUseTargetsAndShrinksOffThemAll) {
    // A TGItemDrop that names neither a machine nor an event still counts as a target to hover
    // over.
    const std::string box =
        Box("Box", 1, 1,
            Machine("Box", "", R"({"name": "Open", "actions": [{"type": "TGItemDrop"}]})"));
    Room(Door(kDrop, 0, 1) + ", " + box + ", " + Box("Wall", 3, 1));
    LiftFromStrip();
    engine::GameObject* image = Object("DragItem(Clone)");
    if (!image)
        image = Object("DragItem");
    ASSERT_NE(image, nullptr);
    auto* hover = image->GetComponent<TGItemDragTriggerAnimate>();
    auto* animator = image->GetComponent<engine::Animator>();
    ASSERT_NE(hover, nullptr);
    ASSERT_NE(animator, nullptr);

    struct Stop {
        float x;
        const char* state;
        int count;
    };
    // Door, straight onto the box, then off, then a gap between two targets.
    const Stop path[] = {{0, "enter", 1}, {1, "enter", 1}, {3, "exit", 0},
                         {0, "enter", 1}, {2, "exit", 0},  {1, "enter", 1}};
    // Door is at x 0, Box at 1 and Wall at 3, with nothing at 2. Going straight from Door to Box
    // has to leave the count at 1, so leaving one and entering the other must balance. Wall has no
    // TGItemDrop and counts like the gap.
    for (const Stop& stop : path) {
        Move(ScreenAt(stop.x, 1));
        Step();
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, stop.state) << "at x " << stop.x;
        EXPECT_EQ(hover->m_Count, stop.count) << "at x " << stop.x;
    }
    // The path ends over Box in the state enter, and these steps give its animation time to grow
    // the image.
    Step(20);
    EXPECT_GT(image->GetTransform()->LocalScale().x, 1.1f) << "grown while over a target";
}

TEST_F(BagDrag, DesktopLeftReleaseDropsARightButtonDragLiftsNothing) {
    MouseMode();
    Room(Door(kDrop));
    const engine::Vector2 cell = ScreenOfUI("Cell");
    // The right button scrolls nothing up and lifts nothing.
    Feed([cell](engine::InputState& s) {
        s.MouseMove(cell);
        s.MouseButtonDown(1);
    });
    Step();
    for (int i = 1; i <= 4; ++i) {
        // Rises to 160 pixels, well past the 55 that lift the item with the left button.
        Move(cell + engine::Vector2{0, 40.0f * i});
        Step();
    }
    Feed([](engine::InputState& s) { s.MouseButtonUp(1); });
    Step();
    EXPECT_EQ(Cell()->lifted, 0);

    LiftFromStrip();
    ASSERT_TRUE(DragManager::SP().IsDragging());
    Move(ScreenOf("Door"));
    Step();
    engine::GameObject* image =
        Object("DragItem(Clone)") ? Object("DragItem(Clone)") : Object("DragItem");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo().name, "enter")
        << "hover follows the held left button";
    DropAt(ScreenOf("Door"));
    EXPECT_EQ(StateOf("Door"), "Used");
    EXPECT_EQ(LastEvent(), "BagItemDrop true");
}

}  // namespace
}  // namespace interact_test
