#pragma once

#include <string>
#include <vector>

#include "framework/config/tab_manager.h"

/// An item the player can carry, from the table "Configs/BagItemCfg".
class BagItemVo : public Vela::ITabItemWith1Key<int> {
public:
    int ID = 0;
    /// Sprite name in the item atlas.
    std::string IconUrl;
    bool IsUse = false;
    /// Names of the scene objects the item can be dropped on and used.
    std::vector<std::string> UseTarget;
    bool IsShow = false;
    std::string ShowUrl;
    /// Whether entering the bag checks the item's combination.
    bool IsCanCombine = false;
    /// Key of the combination record to check.
    int CombineItemID = 0;
    bool IsCanDecompose = false;
    int DecomposeItemID = 0;
    /// Several units share one bag cell.
    bool IsPile = false;
    /// Largest number of units in one cell.
    int NumPile = 0;
    std::string Sound;
    /// Template dragged for this item; empty means the default "DragItem".
    std::string CustomPrefab;
    /// Names of the scene colliders that play the dragged image's enter and exit animations.
    std::vector<std::string> Triggers;

    int GetKey1() const override { return ID; }
    /// A copy with lists of its own; the bag always works on clones.
    BagItemVo Clone() const { return *this; }

    static const Vela::VLFieldList<BagItemVo>& Fields();
};

class BagItemVoCfgMgr : public Vela::CCfg1KeyMgrTemplate<BagItemVoCfgMgr, int, BagItemVo> {
public:
    BagItemVoCfgMgr() = default;
};
