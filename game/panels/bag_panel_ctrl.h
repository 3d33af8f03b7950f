#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "framework/core/event_args.h"
#include "framework/core/object_ref.h"
#include "framework/ui/ui_ctrl_template.h"
#include "game/core/bag_item_vo.h"
#include "game/panels/bag_item.h"
#include "game/panels/bag_panel.h"

/// The bag: a queue of items waiting to be shown in the item pop-up, the cells
/// they enter, combinations, and the unit lifted by a drag. Subscribed for the
/// whole run; everything it holds belongs to one level's HUD.
class BagPanelCtrl : public Vela::VLUICtrlTemplate<BagPanel> {
public:
    explicit BagPanelCtrl(Vela::VLUIVo vo);
    ~BagPanelCtrl() override;

    /// The cell of an item id, or null.
    BagItem* Item(int id) const;
    std::size_t ItemCount() const { return m_Items.size(); }
    std::size_t QueueCount() const { return m_queue.size(); }
    bool IsShowing() const { return m_IsShowing; }
    BagItem* DragItem() const { return m_DragItem.Get(); }

protected:
    void destoryed() override;

private:
    void onPickUpItem(const std::string& tag, const Vela::VLEventArgs& args);
    void onQDAddItem(const std::string& tag, const Vela::VLEventArgs& args);
    void onBagAddItem(const std::string& tag, const Vela::VLEventArgs& args);
    void onBagDragItem(const std::string& tag, const Vela::VLEventArgs& args);
    void onBagItemDrop(const std::string& tag, const Vela::VLEventArgs& args);
    void onDeleteItem(const std::string& tag, const Vela::VLEventArgs& args);

    bool enqueue(int id, std::string_view tag);
    void startQueue();
    static engine::Routine queueRoutine(std::weak_ptr<BagPanelCtrl> weak);
    void presentHead();
    void addItem(const BagItemVo& vo);
    void checkCombine(const BagItemVo& vo);
    void deleteStep(BagItem* item);

    std::map<int, engine::Ref<BagItem>> m_Items;
    std::deque<BagItemVo> m_queue;
    engine::Ref<BagItem> m_DragItem;
    bool m_IsShowing = false;
    // A queue routine has started and not yet looked at the queue.
    bool m_routineWaiting = false;
    Vela::VLLifetime m_life;
};
