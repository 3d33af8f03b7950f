#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "game/core/bag_item_vo.h"
#include "game/drag/i_drag.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// One cell of the bag: one kind of item and how many units of it are held.
/// It is the drag source of its item: a drag lifts one unit.
class BagItem : public engine::Behaviour, public IDrag {
public:
    /// Template of the dragged image when the item names none.
    static inline const std::string DragItemPrefabPath = "DragItem";

    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Text> m_NumTxt;

    /// Keeps the record, shows its picture, holds one unit.
    void Init(BagItemVo vo);
    int PileNum() const { return m_PileNum; }
    /// Negative counts as 0; the count label shows only above 1.
    void PileNum(int v);
    int State() const { return m_State; }
    void State(int v) { m_State = v; }
    int ID() const { return m_Vo.ID; }
    const BagItemVo& Vo() const { return m_Vo; }
    void Destroy();

    /// Lifts one unit: builds the drag image under the drag layer and tells the
    /// bag ("BagDragItem"). Null, with a log line, when no image can be made.
    std::shared_ptr<DragDataInfo> StartDrag() override;

private:
    BagItemVo m_Vo;
    int m_PileNum = 0;
    int m_State = 0;
};
