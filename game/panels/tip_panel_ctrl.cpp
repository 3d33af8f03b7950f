/*
 * Decides what the tip panel offers for the current level and turns finished rewarded videos into
 * stored tips, stored answers or a hotspot hint. showed picks the state from the saved level data.
 * A click notes the level and asks for a video; the matching video method later unpacks the bool
 * and hands it to the handler, which gives the reward. The request fields carry the level across
 * that wait, to be compared with the level current when the result arrives. An owned answer opens
 * the answer panel and hides this one.
 */
#include "game/panels/tip_panel_ctrl.h"

#include "game/hints/hotspot_hint.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_button_scale.h"
#include "game/core/level_vo.h"
#include "game/core/tg_help_utils.h"
#include "game/core/tg_ui_config.h"
#include "game/core/tip_vo.h"
#include "game/core/user_data_manager.h"
#include "game/panels/panel_common.h"
#include "game/panels/panel_links.h"
#include "game/services/analysis.h"

namespace {
constexpr std::string_view kPanel = "TipPanel";
const std::string kVideo = "观看视频";
const std::string kVideoNotFinished = "未看完视频";

void setButtonActive(Vela::VLButtonScale* button, bool active) {
    if (button != nullptr)
        button->GetGameObject()->SetActive(active);
}
}  // namespace

void TipPanelCtrl::created() {
    TipPanel& view = *m_view;
    panels::CheckFields(kPanel, {{"box", view.box != nullptr},
                                 {"tipBox", view.tipBox != nullptr},
                                 {"tipTxt", view.tipTxt != nullptr},
                                 {"getTipBtn", view.getTipBtn != nullptr},
                                 {"getAnswerBtn", view.getAnswerBtn != nullptr},
                                 {"showAnswerBtn", view.showAnswerBtn != nullptr}});
    auto life = m_life.Of(this);
    panels::BindClick(view.getTipBtn.Get(), life, [this] { onClickGetTip(); });
    panels::BindClick(view.getAnswerBtn.Get(), life, [this] { onClickGetAnswer(); });
    panels::BindClick(view.showAnswerBtn.Get(), life, [this] { onShowAnswer(); });
    panels::BindClick(view.hotspotBtn.Get(), life, [this] { onClickHotspots(); });
}

// Four cases: no level, answer owned, tip owned, nothing owned. Answer is tested before tip, so a
// level with both flags goes straight to the answer panel.
void TipPanelCtrl::showed() {
    TipPanel& view = *m_view;
    std::optional<LevelVo> level = panels::CurrentLevel();
    if (!level) {
        // Nothing to buy outside a level: both video buttons gray and inert.
        updateTip(false, 0);
        updateAnswer(false);
        panels::SetUsable(view.getTipBtn.Get(), false);
    } else {
        panels::SetUsable(view.getTipBtn.Get(), true);
        std::optional<UserLevelData> data = TGUserDataManager::SP().GetLevelData(level->ID);
        if (data && data->IsAnswer) {
            onShowAnswer();
        } else if (data && data->IsTip) {
            updateTip(true, level->AnswerID);
            updateAnswer(false);
            TGUserDataManager::SP().ChangeLevelDataTip(level->ID);
        } else {
            updateTip(false, level->AnswerID);
            updateAnswer(false);
        }
    }
    // Fetched again because onShowAnswer may have raised this panel's hide above, and the view may
    // be gone.
    if (TipPanel* shown = m_view.Get())
        panels::PopIn(shown->box.Get());
}

// One flag drives three widgets: with true the tip box shows, the tip button goes and the answer
// button becomes usable; with false the reverse. answerID is read only when isTip is true, which
// is why 0 will do without a level.
void TipPanelCtrl::updateTip(bool isTip, int answerID) {
    TipPanel* view = m_view.Get();
    if (view == nullptr)
        return;
    if (isTip && view->tipTxt) {
        std::shared_ptr<const TipVo> tip = TipVoCfgMgr::SP().GetConfig(answerID);
        if (tip == nullptr) {
            engine::Log::Error(std::string(kPanel) + ": no tip record for AnswerID " +
                               std::to_string(answerID));
            // Clears the words shown before, so a missing record does not leave another level's
            // tip on view.
            view->tipTxt->SetText("");
        } else {
            view->tipTxt->SetText(tip->GetLang(TGHelpUtils::SystemLanguage()));
        }
    }
    panels::SetActive(view->tipBox.Get(), isTip);
    setButtonActive(view->getTipBtn.Get(), !isTip);
    banAnswerBtn(isTip);
}

// Despite the name, true makes the button usable and false disables it.
void TipPanelCtrl::banAnswerBtn(bool isTip) {
    TipPanel* view = m_view.Get();
    Vela::VLButtonScale* button = view ? view->getAnswerBtn.Get() : nullptr;
    if (button == nullptr)
        return;
    panels::SetUsable(button, isTip);
}

// Swaps the two answer buttons, so with both present just one is active: buy or show.
void TipPanelCtrl::updateAnswer(bool isAnswer) {
    TipPanel* view = m_view.Get();
    if (view == nullptr)
        return;
    setButtonActive(view->getAnswerBtn.Get(), !isAnswer);
    setButtonActive(view->showAnswerBtn.Get(), isAnswer);
}

void TipPanelCtrl::onClickGetTip() {
    std::optional<LevelVo> level = panels::CurrentLevel();
    if (!level)
        return;
    // Noted before the video is asked for: an adapter may raise the result inside the call, as
    // AdsDebug does, and onTipHandle reads these fields.
    m_tipRequestLevel = level->ID;
    m_tipRequestAnswerID = level->AnswerID;
    panels::links::ShowRewardedVideo(
        Vela::VLEventHandler::Bind(m_life.Of(this), &TipPanelCtrl::onTipVideo));
}

void TipPanelCtrl::onTipHandle(bool watched) {
    if (!watched) {
        TGAnalysis::onFaild(kVideo, kVideoNotFinished);
        return;
    }
    // Booked without looking at the panel, so the player keeps the tip even when the view has gone
    // or the level has changed; only the redraw below needs both.
    const std::string levelID = m_tipRequestLevel;
    if (!levelID.empty())
        TGUserDataManager::SP().ChangeLevelDataTip(levelID);
    // The panel may have gone with its host, or belong to another level by now.
    std::optional<LevelVo> level = panels::CurrentLevel();
    if (m_view && level && level->ID == levelID)
        updateTip(true, m_tipRequestAnswerID);
    TGAnalysis::onCompleted(kVideo);
}

void TipPanelCtrl::onClickGetAnswer() {
    std::optional<LevelVo> level = panels::CurrentLevel();
    if (!level)
        return;
    m_answerRequestLevel = level->ID;
    panels::links::ShowRewardedVideo(
        Vela::VLEventHandler::Bind(m_life.Of(this), &TipPanelCtrl::onAnswerVideo));
}

void TipPanelCtrl::onAnswerHandle(bool watched) {
    if (!watched) {
        TGAnalysis::onFaild(kVideo, kVideoNotFinished);
        return;
    }
    TGAnalysis::onCompleted(kVideo);
    // As with the tip, the answer is stored for the requested level first and opened only if that
    // level is still current.
    const std::string levelID = m_answerRequestLevel;
    if (!levelID.empty())
        TGUserDataManager::SP().ChangeLevelDataAnswer(levelID);
    std::optional<LevelVo> level = panels::CurrentLevel();
    if (m_view && level && level->ID == levelID) {
        updateAnswer(true);
        onShowAnswer();
    }
}

// A missing or non-bool argument is reported and grants nothing. AdsUtils passes a bool on in any
// case, so this guards other callers.
void TipPanelCtrl::onTipVideo(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<bool> watched = args.GetBool(0);
    if (!watched) {
        panels::BadArgs(kPanel, tag, "a bool");
        return;
    }
    onTipHandle(*watched);
}

void TipPanelCtrl::onAnswerVideo(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<bool> watched = args.GetBool(0);
    if (!watched) {
        panels::BadArgs(kPanel, tag, "a bool");
        return;
    }
    onAnswerHandle(*watched);
}

void TipPanelCtrl::onClickHotspots() {
    std::optional<LevelVo> level = panels::CurrentLevel();
    if (!level)
        return;
    m_hotspotRequestLevel = level->ID;
    panels::links::ShowRewardedVideo(
        Vela::VLEventHandler::Bind(m_life.Of(this), &TipPanelCtrl::onHotspotVideo));
}

// Nothing is stored for this reward: if the level has changed since the request, the hint is not
// shown.
void TipPanelCtrl::onHotspotHandle(bool watched) {
    if (!watched) {
        TGAnalysis::onFaild(kVideo, kVideoNotFinished);
        return;
    }
    TGAnalysis::onCompleted(kVideo);
    // Only over the level it was bought in, and with the panel out of the way.
    std::optional<LevelVo> level = panels::CurrentLevel();
    if (!level || level->ID != m_hotspotRequestLevel)
        return;
    if (m_view)
        panels::Raise(Vela::VLUIEvent::UIHide, {m_uivo.UIID});
    HotspotHint::Show();
}

void TipPanelCtrl::onHotspotVideo(const std::string& tag, const Vela::VLEventArgs& args) {
    std::optional<bool> watched = args.GetBool(0);
    if (!watched) {
        panels::BadArgs(kPanel, tag, "a bool");
        return;
    }
    onHotspotHandle(*watched);
}

// Shared by the click, by showed and by a fresh purchase; each ends with this panel asked to hide.
void TipPanelCtrl::onShowAnswer() {
    panels::Raise(Vela::VLUIEvent::UIShow, {TGUIConfig::AnswerPanel});
    panels::Raise(Vela::VLUIEvent::UIHide, {m_uivo.UIID});
}
