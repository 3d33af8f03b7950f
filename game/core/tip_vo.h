#pragma once

#include <map>
#include <string>

#include "framework/config/tab_manager.h"

/// The tip of a level, from the table "Configs/TipCfg".
class TipVo : public Vela::ITabItemWith1Key<int> {
public:
    /// The AnswerID of the level(s) that show this tip.
    int LevelID = 0;
    /// The tip text per language code ("en", "zh-cn", ...).
    std::map<std::string, std::string> LangTxt;

    int GetKey1() const override { return LevelID; }
    /// The text for `lang`, falling back to "en".
    std::string GetLang(const std::string& lang) const;

    static const Vela::VLFieldList<TipVo>& Fields();
};

class TipVoCfgMgr : public Vela::CCfg1KeyMgrTemplate<TipVoCfgMgr, int, TipVo> {
public:
    TipVoCfgMgr() = default;
};
