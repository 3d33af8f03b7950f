/*
 * Pairs the column names of two achievement tables with record members and keeps an ordered list
 * beside each keyed table. Each Init loads through the base template first and replaces the list
 * only on success, so a failed load leaves the former list in place.
 */
#include "game/core/achievement_vo.h"

#include <algorithm>

const Vela::VLFieldList<KivaAchievementVo>& KivaAchievementVo::Fields() {
    static const Vela::VLFieldList<KivaAchievementVo> fields{{"ID", &KivaAchievementVo::ID},
                                                             {"Path", &KivaAchievementVo::Path},
                                                             {"Level", &KivaAchievementVo::Level},
                                                             {"Grade", &KivaAchievementVo::Grade}};
    return fields;
}

bool KivaAchievementVoCfgMgr::Init(std::optional<std::string_view> text) {
    if (!CCfg1KeyMgrTemplate::Init(text)) {
        return false;
    }
    m_AchievementVoLists = ItemsInKeyOrder();
    // The sort must be stable so that records of one level stay in key order: IDs 1, 2, 3 with
    // levels 2, 1, 2 become 2, 1, 3.
    std::stable_sort(m_AchievementVoLists.begin(), m_AchievementVoLists.end(),
                     [](const ItemPtr& a, const ItemPtr& b) { return a->Level < b->Level; });
    return true;
}

const Vela::VLFieldList<AchievementVo>& AchievementVo::Fields() {
    static const Vela::VLFieldList<AchievementVo> fields{{"ID", &AchievementVo::ID},
                                                         {"Path", &AchievementVo::Path}};
    return fields;
}

bool AchievementVoCfgMgr::Init(std::optional<std::string_view> text) {
    if (!CCfg1KeyMgrTemplate::Init(text)) {
        return false;
    }
    // The table is keyed by ID, so its own order is already ascending ID.
    m_AchievementVoLists = ItemsInKeyOrder();
    return true;
}
