#pragma once

#include <string>

#include "framework/core/object_ref.h"
#include "framework/ui/ui_ctrl_template.h"
#include "game/panels/tip_panel.h"

/// Buys the current level's tip, then its answer, with rewarded videos, and
/// opens the owned answer. A reward may come after the panel or the level is
/// gone: it is booked to the level it was asked for.
class TipPanelCtrl : public Vela::VLUICtrlTemplate<TipPanel> {
public:
    explicit TipPanelCtrl(Vela::VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {}

    /// Reward handlers (true: the video was watched to the end).
    void onTipHandle(bool watched);
    void onAnswerHandle(bool watched);
    void onHotspotHandle(bool watched);
    /// The same, as the ad facade calls them ([bool watched]).
    void onTipVideo(const std::string& tag, const Vela::VLEventArgs& args);
    void onAnswerVideo(const std::string& tag, const Vela::VLEventArgs& args);
    void onHotspotVideo(const std::string& tag, const Vela::VLEventArgs& args);

protected:
    void created() override;
    void showed() override;

private:
    void updateTip(bool isTip, int answerID);
    void banAnswerBtn(bool isTip);
    void updateAnswer(bool isAnswer);
    void onClickGetTip();
    void onClickGetAnswer();
    void onShowAnswer();
    void onClickHotspots();

    // Level the pending video was asked for; empty without a current level.
    std::string m_tipRequestLevel;
    std::string m_answerRequestLevel;
    std::string m_hotspotRequestLevel;
    int m_tipRequestAnswerID = 0;
    Vela::VLLifetime m_life;
};
