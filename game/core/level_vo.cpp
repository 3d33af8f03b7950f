/*
 * Binds the level table's column names to fields and, once the base class has loaded the records,
 * builds a second list of them in play order.
 */
#include "game/core/level_vo.h"

#include <algorithm>

const Vela::VLFieldList<LevelVo>& LevelVo::Fields() {
    static const Vela::VLFieldList<LevelVo> fields{
        {"ID", &LevelVo::ID},         {"Path", &LevelVo::Path},
        {"Order", &LevelVo::Order},   {"AnswerID", &LevelVo::AnswerID},
        {"NextID", &LevelVo::NextID}, {"LockType", &LevelVo::LockType},
        {"Img", &LevelVo::Img}};
    return fields;
}

bool LevelVoCfgMgr::Init(std::optional<std::string_view> text) {
    if (!CCfg1KeyMgrTemplate::Init(text)) {
        return false;
    }
    // Records with equal Order stay in key order, because the list starts that way and the sort is
    // stable.
    m_LevelVoLists = ItemsInKeyOrder();
    std::stable_sort(m_LevelVoLists.begin(), m_LevelVoLists.end(),
                     [](const ItemPtr& a, const ItemPtr& b) { return a->Order < b->Order; });
    return true;
}
