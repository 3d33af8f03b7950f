/*
 * Pairs the column names of a bag item with its members; a new column needs an entry here besides
 * its member.
 */
#include "game/core/bag_item_vo.h"

const Vela::VLFieldList<BagItemVo>& BagItemVo::Fields() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between calls.
    static const Vela::VLFieldList<BagItemVo> fields{
        {"ID", &BagItemVo::ID},
        {"IconUrl", &BagItemVo::IconUrl},
        {"IsUse", &BagItemVo::IsUse},
        {"UseTarget", &BagItemVo::UseTarget},
        {"IsShow", &BagItemVo::IsShow},
        {"ShowUrl", &BagItemVo::ShowUrl},
        {"IsCanCombine", &BagItemVo::IsCanCombine},
        {"CombineItemID", &BagItemVo::CombineItemID},
        {"IsCanDecompose", &BagItemVo::IsCanDecompose},
        {"DecomposeItemID", &BagItemVo::DecomposeItemID},
        {"IsPile", &BagItemVo::IsPile},
        {"NumPile", &BagItemVo::NumPile},
        {"Sound", &BagItemVo::Sound},
        {"CustomPrefab", &BagItemVo::CustomPrefab},
        {"Triggers", &BagItemVo::Triggers}};
    return fields;
}
