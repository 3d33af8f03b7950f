/*
 * Keeps the player's bag: a queue of items about to enter and one cell per item id in m_Items. A
 * pick-up is queued and, a frame later, presented in the pop-up; its OK raises BagAddItem, which
 * moves the queue's head into a cell, tries a combination and restarts the queue. QDAddItem skips
 * the pop-up when nothing else is queued. During a drag m_DragItem holds the source cell, whose
 * count is already one lower, until the drop or a deletion settles that unit.
 */
#include "game/panels/bag_panel_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/scene/scene_builder.h"
#include "engine/ui/scroll_rect.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_event.h"
#include "game/core/bag_item_combine_vo.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/panels/panel_common.h"

namespace {
constexpr std::string_view kPanel = "BagPanel";

// A cell shows exactly while it holds units.
void showByCount(BagItem* item) {
    if (item != nullptr)
        item->GetGameObject()->SetActive(item->PileNum() > 0);
}
}  // namespace

// Subscribes for the controller's whole life rather than the view's, so events can arrive with no
// bag on screen; enqueue checks for that.
BagPanelCtrl::BagPanelCtrl(Vela::VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {
    Vela::VLEventManager* events = Vela::VLEventManager::SP();
    if (events == nullptr) {
        engine::Log::Error("BagPanel: no event manager; the bag hears nothing");
        return;
    }
    auto self = m_life.Of(this);
    Vela::VLObjectRef target(self);
    using H = Vela::VLEventHandler;
    events->AddEvent(TGEvent::PickUpItem, H::Bind(self, &BagPanelCtrl::onPickUpItem), target);
    events->AddEvent(TGEvent::QDAddItem, H::Bind(self, &BagPanelCtrl::onQDAddItem), target);
    events->AddEvent(TGEvent::BagAddItem, H::Bind(self, &BagPanelCtrl::onBagAddItem), target);
    events->AddEvent(TGEvent::BagDragItem, H::Bind(self, &BagPanelCtrl::onBagDragItem), target);
    events->AddEvent(TGEvent::BagItemDrop, H::Bind(self, &BagPanelCtrl::onBagItemDrop), target);
    events->AddEvent(TGEvent::DeleteItem, H::Bind(self, &BagPanelCtrl::onDeleteItem), target);
}

BagPanelCtrl::~BagPanelCtrl() {
    // Uses the same object the handlers were added with, which removes them all at once.
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveAllEvent(Vela::VLObjectRef(m_life.Of(this)));
}

BagItem* BagPanelCtrl::Item(int id) const {
    auto it = m_Items.find(id);
    return it == m_Items.end() ? nullptr : it->second.Get();
}

// Drops the contents and the flags together with the view. A flag left set would keep startQueue
// or onPickUpItem from presenting anything in the next view.
void BagPanelCtrl::destoryed() {
    m_DragItem = nullptr;
    m_IsShowing = false;
    m_routineWaiting = false;
    m_Items.clear();
    m_queue.clear();
}

// Returns true only if the item was really queued, so callers go on only then. The tag serves just
// the log line.
bool BagPanelCtrl::enqueue(int id, std::string_view tag) {
    if (!m_view) {
        engine::Log::Error("BagPanel: \"" + std::string(tag) + "\" for item " + std::to_string(id) +
                           " without a bag on screen; the item is dropped");
        return false;
    }
    std::shared_ptr<const BagItemVo> vo = BagItemVoCfgMgr::SP().GetConfig(id);
    if (vo == nullptr) {
        engine::Log::Error("BagPanel: no bag item record for id " + std::to_string(id) +
                           "; the item is dropped");
        return false;
    }
    m_queue.push_back(vo->Clone());
    return true;
}

void BagPanelCtrl::onPickUpItem(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<int> id = args.GetInt(0);
    if (!id) {
        panels::BadArgs(kPanel, tag, "an int item id");
        return;
    }
    // While something is being presented the new item just waits; onBagAddItem restarts the queue
    // after each add.
    if (enqueue(*id, tag) && !m_IsShowing)
        startQueue();
}

void BagPanelCtrl::onQDAddItem(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<int> id = args.GetInt(0);
    if (!id) {
        panels::BadArgs(kPanel, tag, "an int item id");
        return;
    }
    // Silent only when it is next in line: an item already waiting (a pick-up
    // whose pop-up is a frame away) goes first, and this one follows in the pop-up.
    const bool next = m_queue.empty();
    // With the queue empty beforehand, the head that BagAddItem takes is this very item. An item
    // on show stays queued until its OK, so an open pop-up also makes this one wait.
    if (enqueue(*id, tag) && next)
        panels::Raise(TGEvent::BagAddItem);
}

// Also called when the queue may be empty: presentHead then clears m_IsShowing. At most one
// routine waits at a time.
void BagPanelCtrl::startQueue() {
    if (m_routineWaiting)
        return;
    BagPanel* view = m_view.Get();
    if (view == nullptr)
        return;
    // Presenting from the start: a second add in this frame waits its turn.
    m_IsShowing = true;
    m_routineWaiting = true;
    engine::RoutineHandle handle = view->StartRoutine(queueRoutine(m_life.Of(this)), "BagQueue");
    // Both flags are taken back so that a later pick-up can try again; the queued items stay.
    if (!handle) {
        engine::Log::Error("BagPanel: the bag's object is inactive; the queue waits");
        m_routineWaiting = false;
        m_IsShowing = false;
    }
}

// Takes a weak pointer because the controller may be gone by the next frame; the routine then ends
// without touching it.
engine::Routine BagPanelCtrl::queueRoutine(std::weak_ptr<BagPanelCtrl> weak) {
    co_await engine::NextFrame{};
    if (std::shared_ptr<BagPanelCtrl> self = weak.lock()) {
        self->m_routineWaiting = false;
        self->presentHead();
    }
}

// Leaves the head in the queue: it is removed only when onBagAddItem takes it.
void BagPanelCtrl::presentHead() {
    if (m_queue.empty()) {
        m_IsShowing = false;
        return;
    }
    m_IsShowing = true;
    // Must come before the show, since the pop-up reads its user data while being shown. It gets a
    // copy, independent of the queue.
    panels::Raise(Vela::VLUIEvent::UIUserData,
                  {TGUIConfig::BagItemPanel, std::make_shared<BagItemVo>(m_queue.front())});
    panels::Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::BagItemPanel});
}

void BagPanelCtrl::onBagAddItem(const std::string&, const Vela::VLEventArgs&) {
    if (m_queue.empty())
        return;
    BagItemVo vo = std::move(m_queue.front());
    // Removed before the add and the combination, so a product goes behind the items still
    // waiting.
    m_queue.pop_front();
    addItem(vo);
    if (vo.IsCanCombine)
        checkCombine(vo);
    startQueue();
}

void BagPanelCtrl::addItem(const BagItemVo& vo) {
    if (BagItem* item = Item(vo.ID)) {
        // With NumPile at 3, a cell holding 2 grows to 3, and one holding 3 stays as it is. An
        // item that does not pile never grows beyond its existing cell.
        if (vo.IsPile && item->PileNum() + 1 <= vo.NumPile) {
            item->PileNum(item->PileNum() + 1);
            showByCount(item);
        }
        return;
    }
    BagPanel* view = m_view.Get();
    BagItem* prefab = view ? view->BagItemPrefab.Get() : nullptr;
    engine::ScrollRect* scroll = view ? view->ScrollView.Get() : nullptr;
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (prefab == nullptr || content == nullptr) {
        engine::Log::Error("BagPanel: no cell template or strip content; item " +
                           std::to_string(vo.ID) + " is dropped");
        return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab->GetGameObject(), content);
    BagItem* item = go ? go->GetComponent<BagItem>() : nullptr;
    if (item == nullptr) {
        engine::Log::Error("BagPanel: the cell template has no BagItem");
        return;
    }
    // Named after its item, so solution scripts and the level checker can drag "BagItem 3".
    go->Name("BagItem " + std::to_string(vo.ID));
    go->GetTransform()->SetAsLastSibling();
    go->SetActive(true);
    item->Init(vo);
    m_Items[vo.ID] = item;
}

// Works in two passes, so a shortage of any ingredient leaves every count untouched. If items 1
// and 2 are needed 2 and 1 times and the cells hold 3 and 1, cell 1 drops to 1, cell 2 is removed
// and the product is queued.
void BagPanelCtrl::checkCombine(const BagItemVo& vo) {
    std::shared_ptr<const BagItemCombineVo> combine =
        BagItemCombineVoCfgMgr::SP().GetConfig(vo.CombineItemID);
    if (combine == nullptr) {
        engine::Log::Error("BagPanel: item " + std::to_string(vo.ID) + " names combination " +
                           std::to_string(vo.CombineItemID) + ", which has no record");
        return;
    }
    // Both lists are read with the same index, so unequal lengths would run past the shorter one.
    if (combine->Items.size() != combine->ItemNums.size()) {
        engine::Log::Error("BagPanel: combination " + std::to_string(combine->ID) + " lists " +
                           std::to_string(combine->Items.size()) + " items and " +
                           std::to_string(combine->ItemNums.size()) + " counts");
        return;
    }
    // Counts down on an unsigned index: the test comes before the decrement, so three entries
    // visit 2, 1, 0 and stop.
    for (std::size_t i = combine->Items.size(); i-- > 0;) {
        BagItem* item = Item(combine->Items[i]);
        // A unit being dragged does not count, as lifting it already lowered PileNum.
        if (item == nullptr || item->PileNum() < combine->ItemNums[i])
            return;
    }
    for (std::size_t i = combine->Items.size(); i-- > 0;) {
        BagItem* item = Item(combine->Items[i]);
        item->PileNum(item->PileNum() - combine->ItemNums[i]);
        // The dragged cell stays until its drop: the unit in the finger may come back.
        if (item == m_DragItem.Get())
            showByCount(item);
        else
            deleteStep(item);
    }
    std::shared_ptr<const BagItemVo> product = BagItemVoCfgMgr::SP().GetConfig(combine->ItemID);
    if (product == nullptr) {
        engine::Log::Error("BagPanel: combination " + std::to_string(combine->ID) + " makes item " +
                           std::to_string(combine->ItemID) + ", which has no record");
        return;
    }
    // The product takes the same way in as a pick-up, so it can in turn complete another
    // combination.
    m_queue.push_back(product->Clone());
}

void BagPanelCtrl::onBagDragItem(const std::string& tag, const Vela::VLEventArgs& args) {
    engine::Ref<BagItem> item = args.GetObject<BagItem>(0);
    if (!item) {
        panels::BadArgs(kPanel, tag, "the dragged bag cell");
        return;
    }
    m_DragItem = item;
    // Lifting takes the unit off at once: 3 becomes 2. At 0 the cell only hides and stays in
    // m_Items, so an unused drop can bring it back.
    item->PileNum(item->PileNum() - 1);
    item->State(1);
    showByCount(item.Get());
}

void BagPanelCtrl::onBagItemDrop(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<bool> used = args.GetBool(0);
    if (!used) {
        panels::BadArgs(kPanel, tag, "a bool");
        return;
    }
    BagItem* item = m_DragItem.Get();
    m_DragItem = nullptr;
    // Deleting the dragged item clears m_DragItem, so the drop that follows has nothing to settle.
    if (item == nullptr)
        return;
    if (*used) {
        item->State(0);
        // The unit left the count when it was lifted; what remains is to remove the cell if that
        // was the last one.
        deleteStep(item);
    } else {
        item->PileNum(item->PileNum() + 1);
        item->State(0);
        showByCount(item);
    }
}

void BagPanelCtrl::onDeleteItem(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<int> id = args.GetInt(0);
    std::optional<bool> whole = args.GetBool(1);
    if (!id || !whole) {
        panels::BadArgs(kPanel, tag, "an int item id and a bool");
        return;
    }
    BagItem* item = Item(*id);
    if (item == nullptr)
        return;
    const bool dragged = item == m_DragItem.Get();
    if (*whole) {
        item->PileNum(0);
        if (dragged)
            m_DragItem = nullptr;
    } else if (dragged) {
        // The unit in the finger is the one deleted.
        m_DragItem = nullptr;
    } else {
        item->PileNum(item->PileNum() - 1);
    }
    deleteStep(item);
}

// Does not change the count itself; callers lower it first. Units left mean the cell is just
// refreshed, none mean it is removed.
void BagPanelCtrl::deleteStep(BagItem* item) {
    if (item == nullptr)
        return;
    if (item->PileNum() > 0) {
        showByCount(item);
        return;
    }
    // Taken out of the map before the object is destroyed, so Item no longer finds the cell and a
    // later add of this id builds a new one.
    m_Items.erase(item->ID());
    item->Destroy();
}
