#pragma once

#include <map>
#include <string>

#include "framework/config/tab_manager.h"

/// One page of a level's answer, from the table "Configs/AnswerCfg"; the pages
/// of one level are the records of its key, in file order.
class AnswerVo : public Vela::ITabItemWith1Key<int> {
public:
    /// The AnswerID of the level.
    int LevelID = 0;
    /// Resource path of the page's picture.
    std::string TipImg;
    /// The page's text per language code.
    std::map<std::string, std::string> LangTxt;

    int GetKey1() const override { return LevelID; }
    /// The text for `lang`, falling back to "en".
    std::string GetLang(const std::string& lang) const;

    static const Vela::VLFieldList<AnswerVo>& Fields();
};

class AnswerVoCfgMgr : public Vela::CCfg1GroupMgrTemplate<AnswerVoCfgMgr, int, AnswerVo> {
public:
    AnswerVoCfgMgr() = default;
};
