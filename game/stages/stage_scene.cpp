/*
 * Runs a paged level picker: levels are sorted into a list, dealt out to the cells under the page
 * box, and the view glides to the chosen page. Awake has to come before Start, because the page
 * count it takes from the box's children bounds later page changes. Page changes go through
 * CurPage, which clamps the index and then updates arrows, marks and scroll position. A tap on a
 * cell comes back through the callback bound in fillCells and either moves the selection or starts
 * the level.
 */
#include "game/stages/stage_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "framework/director/director.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/services/tg_ads_manager.h"
#include "game/stages/qd_instance.h"
#include "game/stages/stage_log.h"
#include "tween/scroll_tweens.h"

void FillStageLevelList(StageLevelList& list) {
    if (!list.empty()) {
        return;
    }
    for (const auto& [id, record] : LevelVoCfgMgr::SP().ItemTable()) {
        list.push_back(record);
    }
    // A stable sort leaves levels with equal Order in table sequence.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->Order < b->Order; });
}

namespace {

void LoadSceneByName(const char* name) {
    if (Vela::VLDirector* director = Vela::VLDirector::SP()) {
        director->LoadScene(name);
    }
}

}  // namespace

// The count is kept in QDInstance, not in the screen, so StageScene and CardStageScene share it
// and Awake of either overwrites it.
int PagedStageScreen::page() const {
    return QDInstance::SP().XGPage;
}

void PagedStageScreen::page(int v) {
    QDInstance::SP().XGPage = v;
}

int PagedStageScreen::pageCount() const {
    return QDInstance::SP().XGCurPage;
}

void PagedStageScreen::pageCount(int v) {
    QDInstance::SP().XGCurPage = v;
}

// With 50 levels and 4 pages, 50 / 4 gives 12 and the remainder 2 adds one, so 13. Without the
// max, zero pages, as when the box is missing, would divide by zero.
int PagedStageScreen::GetPageBookmarkCount(int pages) const {
    const int levels = static_cast<int>(LevelVoCfgMgr::SP().ItemTable().size());
    const int divisor = std::max(pages, 1);
    return levels / divisor + (levels % divisor > 0 ? 1 : 0);
}

void PagedStageScreen::Awake() {
    page(m_Box ? m_Box->GetTransform()->ChildCount() : 0);
    if (!m_Box) {
        StageWarning(*this, m_typeName, "no m_Box; the screen has no pages");
    }
    pageCount(GetPageBookmarkCount(page()));
    value = 0;
}

void PagedStageScreen::Start() {
    ChangeLevelImg(cur_level);
    const int open = QDInstance::SP().m_count;
    barValue(static_cast<float>(open));
    CurPage(open);
    TGADSManager::HideBanner(TGADSManager::BannerAdsID);
    // The list must be filled before fillCells reads it. It is static, so a second visit finds it
    // filled and sorted already.
    FillStageLevelList(m_lists);
    fillCells();
    refreshPage();
}

void PagedStageScreen::fillCells() {
    if (!m_Box) {
        return;
    }
    std::size_t k = 0;
    int surplus = 0;
    engine::Transform* box = m_Box->GetTransform();
    for (int i = 0; i < box->ChildCount(); ++i) {
        engine::Transform* pageT = box->GetChild(i);
        for (int j = 0; j < pageT->ChildCount(); ++j) {
            engine::GameObject* cellObject = pageT->GetChild(j)->GetGameObject();
            auto* cell = cellObject->GetComponent<Sable::StageItemBase>();
            if (!cell) {
                continue;
            }
            if (k >= m_lists.size()) {
                // More cells than levels: the spare ones are not shown.
                cellObject->SetActive(false);
                ++surplus;
                continue;
            }
            const std::string& id = m_lists[k]->ID;
            cell->UpdateStageItem(id, static_cast<int>(k) + 1, StageLock::Of(id));
            cell->clickItemCallBack =
                Sable::StageItemBase::ClickHandler::Bind(this, &PagedStageScreen::onSelectLevel);
            // Advances only for cells that took a level, so numbering runs on across pages: with
            // 12 cells on the first page, the second begins at level 13. Children without a cell
            // component use up no level.
            ++k;
        }
    }
    if (surplus > 0) {
        StageWarning(*this, m_typeName,
                     std::to_string(surplus) + " cells more than levels are hidden");
    }
}

void PagedStageScreen::CurPage(int p) {
    // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs a
    // low bound not above the high one. With 4 pages, 7 becomes 3 and -1 becomes 0, so the arrow
    // handlers need no check of their own.
    m_curPage = std::clamp(p, 0, std::max(page() - 1, 0));
    refreshPage();
}

float PagedStageScreen::PageTarget() const {
    // Page 0 is answered first, which also avoids 0 / 0 on a single page. With 5 pages, page 1
    // gives 1 / 4 = 0.25.
    return m_curPage == 0 ? 0.0f : static_cast<float>(m_curPage) / static_cast<float>(page() - 1);
}

// Prefers the scrollbar and falls back to the scroll rect. refreshPage uses the result to measure
// how far the view still has to glide.
float PagedStageScreen::barValue() const {
    if (!m_ScrollRect) {
        return 0;
    }
    if (engine::Scrollbar* bar = m_ScrollRect->HorizontalScrollbar()) {
        return bar->Value();
    }
    return m_ScrollRect->HorizontalNormalizedPosition();
}

void PagedStageScreen::barValue(float v) {
    if (!m_ScrollRect) {
        return;
    }
    if (engine::Scrollbar* bar = m_ScrollRect->HorizontalScrollbar()) {
        bar->Value(v);
    } else {
        m_ScrollRect->HorizontalNormalizedPosition(std::clamp(v, 0.0f, 1.0f));
    }
}

void PagedStageScreen::refreshPage() {
    if (an_btnleft) {
        an_btnleft->SetActive(m_curPage > 0);
    }
    if (an_btnright) {
        an_btnright->SetActive(m_curPage < page() - 1);
    }
    if (m_xg) {
        engine::Transform* xg = m_xg->GetTransform();
        for (int i = 0; i < xg->ChildCount(); ++i) {
            engine::Transform* dot = xg->GetChild(i);
            // The mark is the first child of the dot's first child, and both levels are tested
            // before the fetch. A dot without it is skipped and warned of once per screen object.
            engine::Transform* mark = dot->ChildCount() > 0 && dot->GetChild(0)->ChildCount() > 0
                                          ? dot->GetChild(0)->GetChild(0)
                                          : nullptr;
            if (mark) {
                mark->GetGameObject()->SetActive(i == m_curPage);
            } else if (!m_warnedIndicator) {
                m_warnedIndicator = true;
                StageWarning(*this, m_typeName,
                             "page indicator " + std::to_string(i) + " has no mark grandchild");
            }
        }
    }
    // A disabled screen still gets its arrows and marks set, but no glide is started.
    if (!m_ScrollRect || !IsActiveAndEnabled()) {
        return;
    }
    const float target = PageTarget();
    // The duration follows the distance, so the speed stays the same: from 0 to 0.5 at 0.4 per
    // second takes 1.25 seconds.
    const float seconds = std::fabs(barValue() - target) / kPageSpeed;
    // A tap during the glide starts from where the view stands now.
    StopRoutine("pageRefresh");
    // The routine only waits while the tween moves the view, so the old tween is ended separately,
    // or two would pull at one position.
    tween::Tweens::Kill(m_ScrollRect.Get());
    StartRoutine(pageRefresh(target, seconds), "pageRefresh");
}

engine::Routine PagedStageScreen::pageRefresh(float target, float seconds) {
    tween::HorizontalNormalizedPositionTo(m_ScrollRect.Get(), target, seconds);
    co_await engine::Seconds{seconds};
}

void PagedStageScreen::ClickNextStage() {
    CurPage(m_curPage + 1);
}

void PagedStageScreen::ClickPreStage() {
    CurPage(m_curPage - 1);
}

// mSelectItem holds the highlighted cell, so another tap on it starts its level. Otherwise the old
// highlight is cleared before the new one is set. Lock state is not tested here: a locked cell
// must not raise the callback.
void PagedStageScreen::onSelectLevel(Sable::StageItemBase* item) {
    if (item == nullptr) {
        return;
    }
    if (mSelectItem && mSelectItem.Get() == item) {
        LevelManager::SP().CreateLevel(item->levelID);
        return;
    }
    if (mSelectItem) {
        mSelectItem->SelectType(0);
    }
    mSelectItem = item;
    item->SelectType(1);
}

void PagedStageScreen::onClickHome() {
    LoadSceneByName("Welcome");
}

void PagedStageScreen::onClickAchievement() {
    LoadSceneByName("AchievementScene");
}

void PagedStageScreen::ChangeLevelImg(int levelNumber) {
    cur_level = levelNumber;
    if (!m_levelimg) {
        return;
    }
    const std::string name = "stage_" + std::to_string(levelNumber);
    engine::Ref<engine::Sprite> sprite = TGAtlasManager::SP().GetSprite(name);
    if (!sprite) {
        StageWarning(*this, m_typeName, "no sprite \"" + name + "\" in the atlases");
    }
    m_levelimg->SetSprite(sprite);
    // Without a sprite the image is switched off, so the previous level's picture does not stay
    // up.
    m_levelimg->Enabled(sprite != nullptr);
}

// The body is in this source file, so it can be instantiated only here, as both RegisterType
// functions do. A field added to the chain reaches both screens.
template <class T>
void PagedStageScreen::RegisterFields(engine::TypeRegistry& registry, const char* name) {
    registry.Register<T>(name)
        .Field("m_ScrollRect", &T::m_ScrollRect)
        .Field("m_levelimg", &T::m_levelimg)
        .Field("m_Box", &T::m_Box)
        .Field("m_xg", &T::m_xg)
        .Field("an_btnleft", &T::an_btnleft)
        .Field("an_btnright", &T::an_btnright)
        .Field("lvImg", &T::lvImg)
        .Field("isBegin", &T::isBegin)
        .Field("cur_level", &T::cur_level)
        .Method("ClickNextStage", &T::ClickNextStage)
        .Method("ClickPreStage", &T::ClickPreStage)
        .Method("onClickHome", &T::onClickHome)
        .Method("onClickAchievement", &T::onClickAchievement)
        .Method("ChangeLevelImg", &T::ChangeLevelImg);
}

void StageScene::RegisterType(engine::TypeRegistry& registry) {
    RegisterFields<StageScene>(registry, "StageScene");
}

void CardStageScene::RegisterType(engine::TypeRegistry& registry) {
    RegisterFields<CardStageScene>(registry, "CardStageScene");
}
