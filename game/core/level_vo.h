#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/tab_manager.h"

/// One level of the game, from the table "Configs/LevelCfg".
class LevelVo : public Vela::ITabItemWith1Key<std::string> {
public:
    /// One character followed by the level's number ("L12"); the progress key.
    std::string ID;
    /// Name of the level's scene.
    std::string Path;
    /// Position in the level sequence, from 0.
    int Order = 0;
    /// Key of the level's tip and of its answer pages.
    int AnswerID = 0;
    /// Id of the level after this one; empty for the last.
    std::string NextID;
    /// 0 for an ordinary level; any other value marks a specially locked one.
    int LockType = 0;
    std::string Img;

    std::string GetKey1() const override { return ID; }
    LevelVo Clone() const { return *this; }

    static const Vela::VLFieldList<LevelVo>& Fields();
};

/// The level table, keyed by level id, with the levels in play order.
class LevelVoCfgMgr : public Vela::CCfg1KeyMgrTemplate<LevelVoCfgMgr, std::string, LevelVo> {
public:
    /// The game uses SP(); tests may build their own table.
    LevelVoCfgMgr() = default;

    /// Loads the table, then lists its records by ascending Order.
    bool Init(std::optional<std::string_view> text) override;

    /// Every level by ascending Order: the game's level order. Empty until a
    /// successful Init.
    const std::vector<ItemPtr>& LevelVoLists() const { return m_LevelVoLists; }

private:
    std::vector<ItemPtr> m_LevelVoLists;
};
