/*
 * Follows items from game events into the bag, through combination, and out again by drag or
 * deletion. A PickUpItem event queues an item for the pop-up, and it is counted once OkBtn is
 * tapped; QDAddItem puts it in at once unless a pick-up is still waiting. The fixture raises these
 * events, plays the part of the drag manager, and reads the results from the panel controller and
 * the recorded UIUserData events. A lift takes one unit out of its cell, and the drop that follows
 * either gives it back or uses it up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_event.h"
#include "game/core/bag_item_vo.h"
#include "game/core/tg_event.h"
#include "game/core/tg_help_utils.h"
#include "game/core/tg_ui_config.h"
#include "game/drag/drag_data_info.h"
#include "game/drag/drag_entry_component.h"
#include "game/drag/tg_item_drag_data_object.h"
#include "game/panels/bag_item.h"
#include "game/panels/bag_item_panel_ctrl.h"
#include "game/panels/bag_panel_ctrl.h"
#include "panel_fixture.h"

namespace panels_test {
namespace {

using Vela::VLUIEvent;

// The parameterised suites below derive from this class too, which is why the helpers are
// protected rather than private.
class BagTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        StartGame();
        EnterLevel("L1");
        // UIUserData is the event that hands the pop-up its item; Presented() reads what is
        // recorded from here on.
        Listen({VLUIEvent::UIUserData});
    }
    BagPanelCtrl& Bag() { return Ctrl<BagPanelCtrl>(TGUIConfig::BagPanel); }
    // Units in the cell of `id`; -1 without a cell.
    int Count(int id) {
        // -1 and 0 are different states: no cell at all, and a cell kept empty while its last unit
        // is being dragged.
        BagItem* item = Bag().Item(id);
        return item ? item->PileNum() : -1;
    }
    bool CellShown(int id) {
        // False both for a missing cell and for a hidden one; use Count to tell them apart.
        BagItem* item = Bag().Item(id);
        return item && item->GetGameObject()->ActiveInHierarchy();
    }
    // The items the pop-up was handed, in order.
    std::vector<int> Presented() const {
        std::vector<int> ids;
        // Tags and arguments are parallel lists, one entry per recorded event. Argument 0 names
        // the panel and argument 1 carries the item; an event for another panel, or with something
        // other than a BagItemVo, is left out.
        for (std::size_t i = 0; i < events.tags.size(); ++i) {
            const Vela::VLEventArgs& a = events.args[i];
            if (a.GetInt(0) == TGUIConfig::BagItemPanel) {
                if (auto vo = a.GetShared<BagItemVo>(1))
                    ids.push_back(vo->ID);
            }
        }
        return ids;
    }
    void PickUp(int id) { Raise(TGEvent::PickUpItem, {id}); }
    void AddSilently(int id) { Raise(TGEvent::QDAddItem, {id}); }
    // What the player does when the pop-up shows: waits for it, presses OK.
    void Confirm() {
        // The pop-up opens in the frame after the pick-up. A failed ASSERT leaves just this
        // helper, not the calling test, which then goes on to its own checks.
        Frames(1);
        ASSERT_TRUE(Shown("BagItemPanel"));
        Tap("OkBtn");
    }
    // Picks up and confirms, as often as asked.
    void Collect(int id, int times = 1) {
        // Each item is confirmed before the next is picked up, so repeats do not pile up in the
        // queue.
        for (int i = 0; i < times; ++i) {
            PickUp(id);
            Confirm();
        }
    }
    // Lifts one unit as the drag manager does; the result is what it keeps.
    std::shared_ptr<DragDataInfo> Lift(int id) {
        BagItem* item = Bag().Item(id);
        EXPECT_NE(item, nullptr);
        // Null when there is no cell, after the EXPECT has recorded the failure.
        return item ? item->StartDrag() : nullptr;
    }
    // Ends the drag as the drag image does on release.
    static void Drop(const std::shared_ptr<DragDataInfo>& drag, bool used) {
        // The drag must be non-null and carry a TGItemDragDataObject, as the cast is not checked.
        // IsDelete is set before OnDrop so that whoever handles the drop already sees the outcome.
        auto data = std::static_pointer_cast<TGItemDragDataObject>(drag->Data);
        data->IsDelete = used;
        drag->DragEntry->OnDrop(used, *drag);
    }
};

TEST_F(BagTest, PickedUpItemsArePresentedOneAtATimeInOrder) {
    PickUp(Items::Key);
    PickUp(Items::Box);
    Frames(1);
    // Both items are waiting, but the box must not be handed over while the key is still on
    // screen. Nothing is counted before OK is pressed.
    EXPECT_EQ(Presented(), std::vector<int>{Items::Key});
    EXPECT_EQ(Bag().ItemCount(), 0u);
    Tap("OkBtn", 0);
    // Checked right after the tap and before the two frames that bring up the box.
    EXPECT_EQ(Count(Items::Key), 1);
    Frames(2);
    EXPECT_EQ(Presented(), (std::vector<int>{Items::Key, Items::Box}));
    Confirm();
    EXPECT_EQ(Count(Items::Box), 1);
    EXPECT_FALSE(Bag().IsShowing());
    EXPECT_FALSE(Shown("BagItemPanel"));
}

TEST_F(BagTest, SilentAddWhilePickingUpWaitsForItsTurnInThePopUp) {
    PickUp(Items::Key);
    // Going straight in would let the box overtake the key, so it joins the queue and is presented
    // second.
    AddSilently(Items::Box);
    Frames(1);
    // One key and one box stay in the bag side by side, as the lamp needs two keys.
    EXPECT_EQ(Bag().ItemCount(), 0u);
    Confirm();
    Frames(1);
    EXPECT_EQ(Presented(), (std::vector<int>{Items::Key, Items::Box}));
    Confirm();
    EXPECT_EQ(Count(Items::Key), 1);
    EXPECT_EQ(Count(Items::Box), 1);
}

TEST_F(BagTest, SilentAddWithNoPopUpGoesStraightIn) {
    AddSilently(Items::Key);
    EXPECT_EQ(Count(Items::Key), 1);
    // The frames give a pop-up the chance to appear, so that its absence means something.
    Frames(2);
    EXPECT_TRUE(Presented().empty());
    EXPECT_FALSE(Bag().IsShowing());
    EXPECT_FALSE(Shown("BagItemPanel"));
}

TEST_F(BagTest, CellsLineUpInTheOrderTheyCame) {
    AddSilently(Items::Box);
    AddSilently(Items::Key);
    AddSilently(Items::Gem);
    engine::Transform* content = Bag().Item(Items::Box)->GetGameObject()->GetTransform()->Parent();
    // Compares neighbours instead of fixed positions, so other children in front of the cells do
    // not matter.
    EXPECT_EQ(Bag().Item(Items::Box)->GetGameObject()->GetTransform()->GetSiblingIndex() + 1,
              Bag().Item(Items::Key)->GetGameObject()->GetTransform()->GetSiblingIndex());
    EXPECT_EQ(content->GetChild(content->ChildCount() - 1),
              Bag().Item(Items::Gem)->GetGameObject()->GetTransform());
    // Scripts find a cell by its item: "BagItem 3".
    EXPECT_EQ(engine::GameObject::Find("BagItem " + std::to_string(Items::Key)),
              Bag().Item(Items::Key)->GetGameObject());
}

// Collecting `id` this many `times` must leave `count` units; `label` tells whether the number is
// visible on the cell.
struct PileCase {
    const char* name;
    int id;
    int times;
    int count;
    bool label;
};

class BagPileTest : public BagTest, public ::testing::WithParamInterface<PileCase> {};

TEST_P(BagPileTest, CountsUpToTheLimit) {
    const PileCase& c = GetParam();
    // Keys stop at 3 and boxes at 1. A fourth key still gets its pop-up, since Collect insists on
    // one, but the count stays at 3.
    Collect(c.id, c.times);
    // ItemCount counts cells, not units: three keys are one item.
    EXPECT_EQ(Bag().ItemCount(), 1u);
    EXPECT_EQ(Count(c.id), c.count);
    engine::Text* label = Bag().Item(c.id)->m_NumTxt.Get();
    // A single unit shows no number; from two on, the label gives the count.
    EXPECT_EQ(label->GetGameObject()->ActiveInHierarchy(), c.label);
    if (c.label) {
        EXPECT_EQ(label->GetText(), std::to_string(c.count));
    }
}

INSTANTIATE_TEST_SUITE_P(Items, BagPileTest,
                         ::testing::Values(PileCase{"OneKey", Items::Key, 1, 1, false},
                                           PileCase{"TwoKeys", Items::Key, 2, 2, true},
                                           PileCase{"FourKeysStopAtThree", Items::Key, 4, 3, true},
                                           PileCase{"SecondBoxLeavesTheBagAlone", Items::Box, 2, 1,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BagTest, CombinationConsumesItsIngredientsAndPresentsTheProduct) {
    // Two keys and one box make a lamp. The box completes the recipe, so both cells are gone as
    // soon as it is confirmed, while the lamp still has to pass through the pop-up like a
    // picked-up item.
    Collect(Items::Key, 2);
    Collect(Items::Box);
    EXPECT_EQ(Bag().Item(Items::Key), nullptr);
    EXPECT_EQ(Bag().Item(Items::Box), nullptr);
    Frames(1);
    EXPECT_EQ(Presented().back(), Items::Lamp);
    Confirm();
    EXPECT_EQ(Count(Items::Lamp), 1);
    EXPECT_EQ(Bag().ItemCount(), 1u);
}

TEST_F(BagTest, CombinationShortOfOneIngredientConsumesNothing) {
    // One key is missing, and a recipe takes all of its ingredients or none: neither cell changes
    // and the box remains the last item presented.
    Collect(Items::Key);
    Collect(Items::Box);
    EXPECT_EQ(Count(Items::Key), 1);
    EXPECT_EQ(Count(Items::Box), 1);
    Frames(2);
    EXPECT_EQ(Presented().back(), Items::Box);
    EXPECT_FALSE(Shown("BagItemPanel"));
}

TEST_F(BagTest, DraggingTheLastUnitHidesTheCellUntilItComesBack) {
    AddSilently(Items::Box);
    // Lifting the last unit brings the cell to 0. It is hidden rather than removed, because the
    // drop may still return the unit.
    auto drag = Lift(Items::Box);
    ASSERT_NE(drag, nullptr);
    // While dragged, the object hangs under the drag layer instead of in its cell.
    EXPECT_EQ(drag->DragEntry->GetGameObject()->GetTransform()->Parent(),
              TGHelpUtils::ItemDragLayer().Get());
    EXPECT_EQ(Bag().DragItem(), Bag().Item(Items::Box));
    EXPECT_EQ(Bag().Item(Items::Box)->State(), 1);
    EXPECT_FALSE(CellShown(Items::Box));
    Drop(drag, false);
    EXPECT_TRUE(CellShown(Items::Box));
    EXPECT_EQ(Count(Items::Box), 1);
    EXPECT_EQ(Bag().Item(Items::Box)->State(), 0);
    EXPECT_EQ(Bag().DragItem(), nullptr);
}

TEST_F(BagTest, AUnitUsedUpLeavesTheRestOfTheStack) {
    AddSilently(Items::Key);
    AddSilently(Items::Key);
    AddSilently(Items::Key);
    // The lift takes the stack from 3 to 2 and a used drop returns nothing. After the third round
    // the cell is removed, since no unit is left anywhere.
    Drop(Lift(Items::Key), true);
    EXPECT_EQ(Count(Items::Key), 2);
    Drop(Lift(Items::Key), true);
    Drop(Lift(Items::Key), true);
    EXPECT_EQ(Bag().Item(Items::Key), nullptr);
}

TEST_F(BagTest, DeletingItems) {
    for (int i = 0; i < 3; ++i)
        AddSilently(Items::Key);
    AddSilently(Items::Gem);
    // The second argument chooses between one unit (false) and the whole stack (true): 3 becomes
    // 2, then the cell goes.
    Raise(TGEvent::DeleteItem, {Items::Key, false});
    EXPECT_EQ(Count(Items::Key), 2);
    Raise(TGEvent::DeleteItem, {Items::Key, true});
    EXPECT_EQ(Bag().Item(Items::Key), nullptr);
    Raise(TGEvent::DeleteItem, {Items::Lamp, true});  // not in the bag
    EXPECT_EQ(Count(Items::Gem), 1);
    Frames(1);
    EXPECT_EQ(Bag().ItemCount(), 1u);
    EXPECT_TRUE(CellShown(Items::Gem));
}

TEST_F(BagTest, DeletingTheDraggedUnitLeavesNothingForTheDrop) {
    AddSilently(Items::Key);
    AddSilently(Items::Key);
    auto drag = Lift(Items::Key);
    // One key is in the cell and one in the finger. The deletion takes the one in the finger, so
    // the cell keeps its 1 and the drag is forgotten.
    Raise(TGEvent::DeleteItem, {Items::Key, false});
    EXPECT_EQ(Count(Items::Key), 1);
    EXPECT_EQ(Bag().DragItem(), nullptr);
    // A drop that gives back would normally make this 2; the deleted unit must not return.
    Drop(drag, false);
    EXPECT_EQ(Count(Items::Key), 1);

    // Now the last key is in the finger and the cell is empty. Deleting the whole stack removes
    // the cell, and the late drop must not bring it back.
    auto whole = Lift(Items::Key);
    Raise(TGEvent::DeleteItem, {Items::Key, true});
    EXPECT_EQ(Bag().Item(Items::Key), nullptr);
    Drop(whole, false);
    EXPECT_EQ(Bag().Item(Items::Key), nullptr);
}

// Three keys, one of them in the finger; a box arrives silently and the two
// keys left go into a lamp. The dragged cell stays (empty, hidden) until the
// drop decides about the key in the finger.
class DraggedCellTest : public BagTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DraggedCellTest, ACombinationKeepsItUntilTheDrop) {
    const bool used = GetParam();
    for (int i = 0; i < 3; ++i)
        AddSilently(Items::Key);
    auto drag = Lift(Items::Key);
    // The cell holds two keys after the lift, so the box completes the lamp recipe: 2 - 2 leaves 0
    // in the cell, and the key in the finger is not consumed.
    AddSilently(Items::Box);
    EXPECT_EQ(Bag().Item(Items::Box), nullptr);
    ASSERT_NE(Bag().Item(Items::Key), nullptr);
    EXPECT_EQ(Count(Items::Key), 0);
    EXPECT_FALSE(CellShown(Items::Key));
    Drop(drag, used);
    // A used key leaves no unit, so the cell goes (-1). A returned one makes the count 1 and shows
    // the cell again.
    EXPECT_EQ(Count(Items::Key), used ? -1 : 1);
    EXPECT_EQ(CellShown(Items::Key), !used);
    Frames(1);
    // The box came in silently, yet the lamp it made is presented in the pop-up.
    EXPECT_EQ(Presented().back(), Items::Lamp);
}

INSTANTIATE_TEST_SUITE_P(Drop, DraggedCellTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "UsesTheKey" : "GivesItBack");
                         });

TEST_F(BagTest, AUnitAddedToTheDraggedEmptyCellShowsIt) {
    AddSilently(Items::Key);
    auto drag = Lift(Items::Key);
    EXPECT_FALSE(CellShown(Items::Key));
    // The cell goes from 0 to 1 and has to reappear while the drag is still on; the returned unit
    // then makes it 2.
    AddSilently(Items::Key);
    EXPECT_TRUE(CellShown(Items::Key));
    EXPECT_EQ(Count(Items::Key), 1);
    Drop(drag, false);
    EXPECT_EQ(Count(Items::Key), 2);
}

// A finger presses the cell, goes up out of the strip and lets go over the
// target (which uses the item up) or over nothing that takes it.
class FingerDragTest : public BagTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FingerDragTest, LiftsOneUnitAndTheDropDecides) {
    const bool onTarget = GetParam();
    AddSilently(Items::Key);
    AddSilently(Items::Key);
    Frames(2);
    // The cell's name contains a space, so the script needs it in quotes.
    const std::string cell = "\"BagItem " + std::to_string(Items::Key) + "\"";
    const std::string over = onTarget ? "@Target" : "@Wall";
    Play("press " + cell + "\nwait 0.1\nmove 80 130\nwait 0.1\nmove 80 300\nwait 0.1\nmove " +
         over + "\nwait 0.1\n");
    // Of the two keys one is now in the finger. The drop then leaves 1 over the target or restores
    // 2 over the wall.
    EXPECT_EQ(Count(Items::Key), 1);
    EXPECT_NE(Bag().DragItem(), nullptr);
    EXPECT_TRUE(Shown("DragItem"));
    Play("release " + over + "\nwait 0.1\n");
    Frames(1);
    EXPECT_EQ(Count(Items::Key), onTarget ? 1 : 2);
    EXPECT_EQ(Bag().DragItem(), nullptr);
    EXPECT_FALSE(Shown("DragItem"));
}

INSTANTIATE_TEST_SUITE_P(Over, FingerDragTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "TheTarget" : "NothingUseful");
                         });

TEST_F(BagTest, DropWithoutADragChangesNothing) {
    AddSilently(Items::Box);
    // With no unit in the finger, true has nothing to use up and false nothing to give back.
    Raise(TGEvent::BagItemDrop, {true});
    Raise(TGEvent::BagItemDrop, {false});
    EXPECT_EQ(Count(Items::Box), 1);
}

TEST_F(BagTest, BadInputIsLoggedAndSkipped) {
    // Unknown ids come first, then wrong types and missing arguments for each event. An entry left
    // in the queue would hold up later items, hence the check that it is empty.
    PickUp(999);  // no record
    AddSilently(999);
    Raise(TGEvent::PickUpItem, {"key"});
    Raise(TGEvent::QDAddItem, {});
    Raise(TGEvent::DeleteItem, {Items::Key});
    Raise(TGEvent::BagDragItem, {5});
    Raise(TGEvent::BagItemDrop, {});
    EXPECT_EQ(Bag().QueueCount(), 0u);
    // A recipe that cannot be used must not keep the item itself out of the bag.
    AddSilently(Items::Gem);   // its recipe is missing
    AddSilently(Items::Coin);  // its recipe's lists differ in length
    EXPECT_EQ(Count(Items::Gem), 1);
    EXPECT_EQ(Count(Items::Coin), 1);
    EXPECT_EQ(Bag().QueueCount(), 0u);
    // Pop-up data that is not an item: the pop-up still opens and closes.
    Raise(VLUIEvent::UIUserData, {TGUIConfig::BagItemPanel, 7});
    Raise(VLUIEvent::UIShow, {TGUIConfig::BagItemPanel});
    EXPECT_TRUE(Shown("BagItemPanel"));
    Tap("OkBtn");
    EXPECT_FALSE(Shown("BagItemPanel"));
}

TEST_F(BagTest, NothingOfTheBagOutlivesItsLevel) {
    AddSilently(Items::Box);
    // Leaves the level with one item in the bag and another still waiting for its pop-up; both
    // must be gone.
    PickUp(Items::Key);
    EnterScene("StageScene");
    EXPECT_EQ(Bag().ItemCount(), 0u);
    EXPECT_EQ(Bag().QueueCount(), 0u);
    EXPECT_FALSE(Bag().IsShowing());
    // No bag on screen: a pick-up is dropped with a log line.
    PickUp(Items::Key);
    Frames(2);
    EXPECT_EQ(Bag().QueueCount(), 0u);
    EnterLevel("L1");
    // The new level's bag accepts items again and counts from 1.
    AddSilently(Items::Key);
    EXPECT_EQ(Count(Items::Key), 1);
}

TEST_F(BagTest, HiddenStripKeepsTheQueueGoing) {
    // Hiding the strip must not stop pick-ups: the key still gets its pop-up and is counted on OK.
    Raise("UpdateBagPanel", {false});
    PickUp(Items::Key);
    Confirm();
    EXPECT_EQ(Count(Items::Key), 1);
    EXPECT_FALSE(Bag().IsShowing());
}

}  // namespace
}  // namespace panels_test
