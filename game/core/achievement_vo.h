#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/tab_manager.h"

/// An achievement of the level FSMs, from the table "Configs/AchievementCfg".
class KivaAchievementVo : public Vela::ITabItemWith1Key<int> {
public:
    int ID = 0;
    /// Picture name under "AchievementImg/".
    std::string Path;
    /// Level number (from 1) the achievement belongs to.
    int Level = 0;
    /// "A", "B" or "C": the frame of the achievement's cell.
    std::string Grade;

    int GetKey1() const override { return ID; }

    static const Vela::VLFieldList<KivaAchievementVo>& Fields();
};

/// The achievement table with its records by ascending Level.
class KivaAchievementVoCfgMgr
    : public Vela::CCfg1KeyMgrTemplate<KivaAchievementVoCfgMgr, int, KivaAchievementVo> {
public:
    KivaAchievementVoCfgMgr() = default;

    bool Init(std::optional<std::string_view> text) override;
    /// Every achievement by ascending Level; empty until a successful Init.
    const std::vector<ItemPtr>& AchievementVoLists() const { return m_AchievementVoLists; }

private:
    std::vector<ItemPtr> m_AchievementVoLists;
};

/// A plain achievement of the paged achievement screen.
class AchievementVo : public Vela::ITabItemWith1Key<int> {
public:
    int ID = 0;
    std::string Path;

    int GetKey1() const override { return ID; }

    static const Vela::VLFieldList<AchievementVo>& Fields();
};

/// The plain achievement table with its records by ascending ID.
class AchievementVoCfgMgr
    : public Vela::CCfg1KeyMgrTemplate<AchievementVoCfgMgr, int, AchievementVo> {
public:
    AchievementVoCfgMgr() = default;

    bool Init(std::optional<std::string_view> text) override;
    /// Every achievement by ascending ID; empty until a successful Init.
    const std::vector<ItemPtr>& AchievementVoLists() const { return m_AchievementVoLists; }

private:
    std::vector<ItemPtr> m_AchievementVoLists;
};
