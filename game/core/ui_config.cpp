/*
 * Fills a static map from panel id to panel record and looks records up in it. Init has to run
 * before the first lookup, or GetVLUIVo logs an error and answers with a record that carries just
 * the id.
 */
#include "game/core/ui_config.h"

#include <string>

#include "engine/core/log.h"
#include "game/core/tg_ui_config.h"

std::map<int, Vela::VLUIVo> UIConfig::m_UIMaps;

void UIConfig::Init() {
    using Vela::VLUIVo;
    // Clearing first lets Init run again: emplace does not replace an existing key, so old records
    // would otherwise stay. For the same reason, the first of two adds with one id wins.
    m_UIMaps.clear();
    auto add = [](VLUIVo vo) { m_UIMaps.emplace(vo.UIID, std::move(vo)); };
    add(VLUIVo::Create(TGUIConfig::GameUI, "GameUI", 0, false));
    add(VLUIVo::Create(TGUIConfig::GameWinPanel, "GameWinPanel", 10, false));
    add(VLUIVo::Create(TGUIConfig::GameLosePanel, "GameLosePanel", 10, false));
    add(VLUIVo::Create(TGUIConfig::BagItemPanel, "BagItemPanel", 0, false));
    add(VLUIVo::Create(TGUIConfig::SetUpPanel, "SetUpPanel", 0, false));
    add(VLUIVo::Create(TGUIConfig::AnswerPanel, "AnswerPanel", 0, false));
    add(VLUIVo::Create(TGUIConfig::TipPanel, "TipPanel", 0, false));
    add(VLUIVo::Create(TGUIConfig::BagPanel, "BagPanel", 0, true));
    add(VLUIVo::Create(TGUIConfig::GuidePanel, "GuidePanel", 1, false));
}

Vela::VLUIVo UIConfig::GetVLUIVo(int uiid) {
    auto it = m_UIMaps.find(uiid);
    if (it != m_UIMaps.end())
        return it->second;
    engine::Log::Error("UIConfig: no panel with id " + std::to_string(uiid) +
                       (m_UIMaps.empty() ? " (UIConfig::Init has not run)" : ""));
    Vela::VLUIVo vo;
    vo.UIID = uiid;
    return vo;
}
