// The calendar's and other screens' cell kinds on their own.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/events/event_data.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "game/stages/stage_items.h"
#include "stage_fixture.h"

namespace stages_test {
namespace {

// Collects the chosen items in order, in the role of the screen that owns the cells. It is a
// component, so `Bind` can take it as the handler's target.
struct Chosen : engine::Behaviour {
    void On(StageItem* item) { items.push_back(item); }
    std::vector<StageItem*> items;
};

class CellsTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        Start();
        chooser = engine::GameObject::Create("Chooser")->AddComponent<Chosen>();
    }
    template <class T>
    T* Make(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, nullptr, true);
        go->AddComponent<engine::Image>();
        T* cell = go->AddComponent<T>();
        cell->OnSelectedHanld = StageItem::ItemHandler::Bind(chooser, &Chosen::On);
        return cell;
    }
    static engine::Text* AddText(engine::Component* cell) {
        engine::GameObject* go = engine::GameObject::Create("Number", cell->GetTransform(), true);
        return go->AddComponent<engine::Text>();
    }
    Chosen* chooser = nullptr;
};

TEST_F(CellsTest, ABookmarkIgnoresTapsWhileLockedOrReserved) {
    Bookmark* cell = Make<Bookmark>("Bookmark");
    cell->m_NumTxt = AddText(cell);
    cell->m_Listener = Vela::VLEventTriggerListener::Get(cell->GetGameObject());
    Frames(1);  // its start joins the listener
    engine::PointerEventData tap;
    struct Case {
        int lock;
        bool chosen;
    };
    // Locks 0, 11 and 12 refuse the tap, 1 and 2 let it through. InitData may run again on the
    // same cell, so one cell serves all the cases and only the chooser's list is cleared.
    for (const Case c :
         {Case{0, false}, Case{11, false}, Case{12, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.lock);
        chooser->items.clear();
        cell->InitData("L5", 5, c.lock);
        cell->m_Listener->OnPointerClick(tap);
        EXPECT_EQ(chooser->items.size(), c.chosen ? 1u : 0u);
    }
    EXPECT_EQ(cell->m_NumTxt->GetText(), "5");
    EXPECT_EQ(cell->LevelID(), "L5");
}

TEST_F(CellsTest, ANumberCellColoursItsNumberAndEndsInitWithTheSelectionOff) {
    NumStageItem* cell = Make<NumStageItem>("Number");
    cell->m_NumTxt = AddText(cell);
    engine::GameObject* ring = engine::GameObject::Create("Ring", cell->GetTransform(), true);
    cell->m_SelectedImg = ring->AddComponent<engine::Image>();
    cell->m_NormaledColor = engine::Color{0, 0, 1, 1};
    cell->m_SelectedColor = engine::Color{1, 0, 0, 1};
    cell->m_DisableColor = engine::Color{0.5f, 0.5f, 0.5f, 1};

    cell->SelectType(1);
    EXPECT_TRUE(cell->m_SelectedImg->Enabled());
    // The cell was selected just before, yet filling it gives the normal colour and hides the
    // ring.
    cell->InitData("L7", 7, 1);
    EXPECT_FALSE(cell->m_SelectedImg->Enabled()) << "even while selected";
    EXPECT_EQ(cell->m_NumTxt->GetText(), "7");
    EXPECT_EQ(cell->m_NumTxt->GetColor(), cell->m_NormaledColor);

    // Goes through 0 first, so that the following 1 is a change and not a repeat of the value set
    // before the fill.
    cell->SelectType(0);
    cell->SelectType(1);
    EXPECT_EQ(cell->m_NumTxt->GetColor(), cell->m_SelectedColor);
    EXPECT_TRUE(cell->m_SelectedImg->Enabled());
    // A lock outranks the selection: the cell is still selected, but the ring goes off and the
    // number takes the disabled colour.
    cell->LockType(0);
    EXPECT_EQ(cell->m_NumTxt->GetColor(), cell->m_DisableColor);
    EXPECT_FALSE(cell->m_SelectedImg->Enabled());

    engine::PointerEventData tap;
    cell->OnPointerClick(tap);
    EXPECT_TRUE(chooser->items.empty()) << "locked";
    // Lock value 2 accepts taps, so the same tap that was just ignored now reaches the chooser.
    cell->LockType(2);
    cell->OnPointerClick(tap);
    EXPECT_EQ(chooser->items.size(), 1u);
}

// The marks follow the lock value: 2 shows the pass mark, 0 the lock, 1 neither. The video button
// joins the lock only on a Sunday.
TEST_F(CellsTest, ACalendarCellShowsItsDayAndItsMarks) {
    QDStageBookmark* cell = Make<QDStageBookmark>("Day");
    cell->m_LevelIDText = AddText(cell);
    auto mark = [&](const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name, cell->GetTransform(), true);
        return go->AddComponent<engine::Image>();
    };
    cell->m_lockImg = mark("lock");
    cell->m_passImg = mark("pass");
    engine::GameObject* ad = engine::GameObject::Create("ad", cell->GetTransform(), true);
    cell->m_adImg = ad->AddComponent<Vela::VLEventTriggerListener>();
    Frames(1);

    // Day 32 less the 31 days of January gives the 1 that is shown.
    cell->InitData("L32", 32, 2);
    EXPECT_EQ(cell->m_LevelIDText->GetText(), "1");
    EXPECT_TRUE(cell->m_passImg->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(cell->m_lockImg->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ad->ActiveSelf());
    cell->InitData("L32", 32, 2);
    EXPECT_EQ(cell->m_adImg->OnClick.Count(), 1u) << "filled twice, one handler";

    cell->LockType(0);  // 1 February 2021 was a Monday
    EXPECT_TRUE(cell->m_lockImg->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(ad->ActiveSelf());
    // The lock value is 0 as before; only the weekday differs, and that alone brings up the video
    // button.
    cell->InitData("L31", 31, 0);  // 31 January, a Sunday
    EXPECT_TRUE(ad->ActiveSelf());
    EXPECT_TRUE(cell->m_adImg->RaycasetValid);
    // Opening the day hides the lock and the button, and also turns off the button's
    // `RaycasetValid` flag.
    cell->LockType(1);
    EXPECT_FALSE(ad->ActiveSelf());
    EXPECT_FALSE(cell->m_adImg->RaycasetValid);
    EXPECT_FALSE(cell->m_lockImg->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(cell->m_passImg->GetGameObject()->ActiveSelf());
    // The cell keeps the look of value 1, with both marks hidden.
    cell->LockType(7);
    EXPECT_FALSE(cell->m_lockImg->GetGameObject()->ActiveSelf()) << "other values change nothing";
}

}  // namespace
}  // namespace stages_test
