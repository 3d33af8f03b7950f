/*
 * Shows the current level's answer one page at a time. Each showing reloads the page list, while
 * m_page is reset only when the view is created. Showing and clicking both end in updatePageBtn
 * followed by updateTip, in that order, because the first may correct the index that the second
 * reads.
 */
#include "game/panels/answer_panel_ctrl.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/widgets/vl_button_scale.h"
#include "game/core/level_vo.h"
#include "game/core/tg_help_utils.h"
#include "game/panels/panel_common.h"
#include "game/panels/panel_links.h"

namespace {
constexpr std::string_view kPanel = "AnswerPanel";

void setButtonActive(Vela::VLButtonScale* button, bool active) {
    if (button != nullptr)
        button->GetGameObject()->SetActive(active);
}
}  // namespace

void AnswerPanelCtrl::created() {
    m_page = 0;
    AnswerPanel& view = *m_view;
    panels::CheckFields(kPanel, {{"Box", view.Box != nullptr},
                                 {"TipImg", view.TipImg != nullptr},
                                 {"TipText", view.TipText != nullptr},
                                 {"NextBtn", view.NextBtn != nullptr},
                                 {"PreBtn", view.PreBtn != nullptr}});
    auto life = m_life.Of(this);
    panels::BindClick(view.NextBtn.Get(), life, [this] { onClickNextBtn(); });
    panels::BindClick(view.PreBtn.Get(), life, [this] { onClickPreBtn(); });
}

void AnswerPanelCtrl::showed() {
    // Emptied first, so a failed lookup does not leave the pages of an earlier level on show.
    m_Lists.clear();
    if (std::optional<LevelVo> level = panels::CurrentLevel()) {
        if (const AnswerVoCfgMgr::Group* pages = AnswerVoCfgMgr::SP().GetGroup(level->AnswerID))
            m_Lists = *pages;
        else
            engine::Log::Error(std::string(kPanel) + ": no answer pages for AnswerID " +
                               std::to_string(level->AnswerID));
    }
    updatePageBtn();
    updateTip();
    if (AnswerPanel* view = m_view.Get())
        panels::PopIn(view->Box.Get());
}

void AnswerPanelCtrl::destoryed() {
    m_Lists.clear();
}

void AnswerPanelCtrl::updatePageBtn() {
    AnswerPanel* view = m_view.Get();
    const int n = PageCount();
    bool pre = true;
    bool next = true;
    // With fewer than two pages there is nowhere to go: both buttons hide and m_page is left as it
    // is.
    if (n < 2) {
        pre = next = false;
    } else if (m_page <= 0) {
        pre = false;
        m_page = 0;
    } else if (m_page >= n - 1) {
        // Pulls an index past the end back to the last page: with 3 pages, 5 becomes 2.
        next = false;
        m_page = n - 1;
    }
    if (view != nullptr) {
        setButtonActive(view->PreBtn.Get(), pre);
        setButtonActive(view->NextBtn.Get(), next);
    }
}

void AnswerPanelCtrl::updateTip() {
    AnswerPanel* view = m_view.Get();
    if (view == nullptr)
        return;
    // No page (no pages, or a page index from a longer answer): an empty page.
    const AnswerVo* page = m_page >= 0 && m_page < PageCount()
                               ? m_Lists[static_cast<std::size_t>(m_page)].get()
                               : nullptr;
    if (engine::Image* image = view->TipImg.Get()) {
        // The sprite stays null for a page without a picture, which is no error; only a named
        // picture that fails to load is logged.
        engine::Sprite* sprite = nullptr;
        if (page != nullptr && !page->TipImg.empty()) {
            sprite = panels::links::LoadSprite(page->TipImg);
            if (sprite == nullptr)
                engine::Log::Error(std::string(kPanel) + ": answer picture '" + page->TipImg +
                                   "' does not load");
        }
        image->SetSprite(sprite);
        // Switched off without a sprite, so that no blank rectangle is drawn.
        image->Enabled(sprite != nullptr);
    }
    if (engine::Text* text = view->TipText.Get())
        text->SetText(page ? page->GetLang(TGHelpUtils::SystemLanguage()) : std::string());
}

void AnswerPanelCtrl::onClickNextBtn() {
    // May step past the last page; updatePageBtn brings the index back before updateTip uses it.
    ++m_page;
    updatePageBtn();
    updateTip();
}

void AnswerPanelCtrl::onClickPreBtn() {
    // May reach -1 on the first page, which updatePageBtn turns back into 0 when there are at
    // least two pages.
    --m_page;
    updatePageBtn();
    updateTip();
}
