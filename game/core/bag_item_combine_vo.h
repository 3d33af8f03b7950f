#pragma once

#include <vector>

#include "framework/config/tab_manager.h"

/// A recipe that turns bag items into another, from "Configs/BagItemCombineCfg".
class BagItemCombineVo : public Vela::ITabItemWith1Key<int> {
public:
    /// Named by BagItemVo::CombineItemID.
    int ID = 0;
    /// The item produced.
    int ItemID = 0;
    /// The ingredient items.
    std::vector<int> Items;
    /// Units needed of each ingredient, index for index with Items.
    std::vector<int> ItemNums;

    int GetKey1() const override { return ID; }

    static const Vela::VLFieldList<BagItemCombineVo>& Fields();
};

class BagItemCombineVoCfgMgr
    : public Vela::CCfg1KeyMgrTemplate<BagItemCombineVoCfgMgr, int, BagItemCombineVo> {
public:
    BagItemCombineVoCfgMgr() = default;
};
