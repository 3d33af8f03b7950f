/*
 * Pairs the column names of a combine recipe with its members, in one list built on first call.
 */
#include "game/core/bag_item_combine_vo.h"

const Vela::VLFieldList<BagItemCombineVo>& BagItemCombineVo::Fields() {
    static const Vela::VLFieldList<BagItemCombineVo> fields{
        {"ID", &BagItemCombineVo::ID},
        {"ItemID", &BagItemCombineVo::ItemID},
        {"Items", &BagItemCombineVo::Items},
        {"ItemNums", &BagItemCombineVo::ItemNums}};
    return fields;
}
