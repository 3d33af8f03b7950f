/*
 * Runs the calendar screen, from filling the day cells to moving the month title with the scroll
 * position. Awake stores the number of months as the shared page count, Start fills the cells from
 * the static level list and shows month 1, and Update keeps trying to measure the content until it
 * has a height. From then on the title is looked up in the measured thresholds on each frame. A
 * tapped cell comes back through onSelectLevel, which has LevelManager create the level.
 */
#include "game/stages/qd_stage_scene.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "framework/director/director.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/services/tg_ads_manager.h"
#include "game/stages/qd_instance.h"
#include "game/stages/stage_log.h"

// ---- QDStageMonth

void QDStageMonth::Awake() {
    monthObjArr.clear();
    engine::Transform* t = GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        monthObjArr.emplace_back(t->GetChild(i)->GetGameObject());
    }
}

// Child i stands for month i + 1. A number without a child, such as 0, hides all the titles.
void QDStageMonth::DisplayMonth(int month) {
    for (std::size_t i = 0; i < monthObjArr.size(); ++i) {
        if (monthObjArr[i]) {
            monthObjArr[i]->SetActive(static_cast<int>(i) + 1 == month);
        }
    }
}

void QDStageMonth::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<QDStageMonth>("QDStageMonth")
        .Method("DisplayMonth", &QDStageMonth::DisplayMonth);
}

// ---- QDStageScene

int QDStageScene::page() const {
    return QDInstance::SP().XGPage;
}

void QDStageScene::page(int v) {
    QDInstance::SP().XGPage = v;
}

int QDStageScene::pageCount() const {
    return QDInstance::SP().XGCurPage;
}

void QDStageScene::pageCount(int v) {
    QDInstance::SP().XGCurPage = v;
}

// A month gives way when its bottom edge reaches the top of the viewport, so its threshold is the
// height of the months below it, less the viewport, over the scrollable height. Three months of
// 1000 in a viewport of 800 leave 2200 to scroll and give 1200/2200 = 0.55, 200/2200 = 0.09 and 0.
std::vector<float> QDStageScene::MonthThresholds(const std::vector<float>& heights, float viewport,
                                                 float contentHeight) {
    const float scrollable = contentHeight - viewport;
    // An empty list must stop here, because back() and n - 1 below need an element. The negated
    // comparison also catches NaN and keeps the division off zero.
    if (heights.empty() || !(scrollable > 0)) {
        return {};
    }
    const std::size_t n = heights.size();
    // A last month shorter than the viewport cannot push the one before it out of view, so it gets
    // no threshold and its title is not shown.
    const std::size_t count = heights.back() >= viewport ? n : n - 1;
    std::vector<float> thresholds;
    thresholds.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        float below = 0;
        for (std::size_t j = i + 1; j < n; ++j) {
            // The viewport is taken off once, with the last month's height. For the last month
            // itself this loop does not run and the threshold is 0.
            below += j + 1 == n ? heights[j] - viewport : heights[j];
        }
        thresholds.push_back(below / scrollable);
    }
    return thresholds;
}

// Month m owns the range above its own threshold up to and including the previous month's. With
// 0.55, 0.09 and 0, position 0.5 is month 2. A position above 1, as when the list is pulled past
// its top, matches no month.
int QDStageScene::MonthAt(const std::vector<float>& thresholds, float value) {
    for (std::size_t m = 1; m <= thresholds.size(); ++m) {
        const float upper = m == 1 ? 1.0f : thresholds[m - 2];
        if (value <= upper && value > thresholds[m - 1]) {
            return static_cast<int>(m);
        }
    }
    return 0;
}

void QDStageScene::Awake() {
    if (!m_Content) {
        StageWarning(*this, "QDStageScene", "no m_Content; the calendar has no months");
    }
    page(m_Content ? m_Content->GetTransform()->ChildCount() : 0);
}

void QDStageScene::Start() {
    TGADSManager::HideBanner(TGADSManager::BannerAdsID);
    fillCells();
    if (m_month) {
        m_month->DisplayMonth(1);
    } else {
        StageWarning(*this, "QDStageScene", "no m_month; the month title does not change");
    }
    updateTitle();
}

void QDStageScene::fillCells() {
    FillStageLevelList(m_Lists);
    m_Item.clear();
    if (!m_Content) {
        return;
    }
    if (m_Lists.empty()) {
        StageWarning(*this, "QDStageScene", "the level table is empty; no day can be played");
    }
    // k counts the levels handed out and day the cells seen. They advance together until the level
    // list runs out; after that only day goes on, so the remaining cells still show their date.
    std::size_t k = 0;
    int day = 0;
    engine::Transform* content = m_Content->GetTransform();
    for (int i = 0; i < content->ChildCount(); ++i) {
        engine::Transform* month = content->GetChild(i);
        for (int j = 0; j < month->ChildCount(); ++j) {
            auto* cell = month->GetChild(j)->GetGameObject()->GetComponent<QDStageBookmark>();
            // Children without a QDStageBookmark use up neither a day nor a level.
            if (!cell) {
                continue;
            }
            ++day;
            if (k >= m_Lists.size()) {
                cell->ShowDayOnly(day);
                continue;
            }
            const std::string& id = m_Lists[k]->ID;
            const int lock = StageLock::Of(id);
            ++k;
            // k has already been advanced, so the cell gets its number counted from 1, which is
            // also its day of the year.
            cell->InitData(id, static_cast<int>(k), lock);
            cell->OnSelectedHanld =
                StageItem::ItemHandler::Bind(this, &QDStageScene::onSelectLevel);
            cell->OnChangeNowItem =
                StageItem::ItemHandler::Bind(this, &QDStageScene::ChangeMSelectedItem);
            // Only cells with a level are kept, so an index in m_Item is also an index in m_Lists.
            m_Item.emplace_back(cell);
        }
    }
}

void QDStageScene::Update() {
    if (isFirst) {
        measure();
    }
    if (isChange) {
        updateTitle();
    }
}

void QDStageScene::measure() {
    // Until the content has a height, isFirst stays set and Update tries again on the next frame.
    if (!m_Content || m_Content->GetRect().height <= 0) {
        return;
    }
    isFirst = false;
    isChange = true;
    engine::RectTransform* view =
        m_ScrollRect ? m_ScrollRect->GetGameObject()->GetRectTransform() : nullptr;
    // Without a scroll view, preset keeps its registered or default value as the viewport height.
    if (view) {
        preset = view->GetRect().height;
    }
    const float contentHeight = m_Content->GetRect().height;
    sumValue = contentHeight - preset;
    std::vector<float> heights;
    engine::Transform* content = m_Content->GetTransform();
    for (int i = 0; i < content->ChildCount(); ++i) {
        engine::RectTransform* month = content->GetChild(i)->GetGameObject()->GetRectTransform();
        heights.push_back(month ? month->GetRect().height : 0.0f);
    }
    monthValue = MonthThresholds(heights, preset, contentHeight);
}

// Does nothing until measure() has set isChange, so the title of month 1 from Start stays up to
// that point.
void QDStageScene::updateTitle() {
    if (!isChange || !m_ScrollRect) {
        return;
    }
    value = m_ScrollRect->VerticalNormalizedPosition();
    // If there is a vertical scroll bar, its value replaces the position read from the scroll
    // view.
    if (engine::Scrollbar* bar = m_ScrollRect->VerticalScrollbar()) {
        value = bar->Value();
    }
    const int month = MonthAt(monthValue, value);
    // Month 0 means that no range matched, and the title shown last stays.
    if (month > 0 && m_month) {
        m_month->DisplayMonth(month);
    }
}

void QDStageScene::onSelectLevel(StageItem* item) {
    if (item == nullptr) {
        return;
    }
    m_SelectedItem = item;
    LevelManager::SP().CreateLevel(item->LevelID());
    item->SelectType(1);
    ChangeMSelectedItem(item);
}

// Records the cell and its zero-based place in m_Item, or -1 if it is not in there. m_CurLevel is
// static and so outlives this screen.
void QDStageScene::ChangeMSelectedItem(StageItem* item) {
    m_SelectedItem = item;
    const auto it = std::find(m_Item.begin(), m_Item.end(), engine::Ref<StageItem>(item));
    m_CurLevel = it == m_Item.end() ? -1 : static_cast<int>(it - m_Item.begin());
}

void QDStageScene::onClickHome() {
    if (Vela::VLDirector* director = Vela::VLDirector::SP()) {
        director->LoadScene("Welcome");
    }
}

void QDStageScene::onClickAchievement() {
    if (Vela::VLDirector* director = Vela::VLDirector::SP()) {
        director->LoadScene("AchievementScene");
    }
}

void QDStageScene::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<QDStageScene>("QDStageScene")
        .Field("m_ScrollRect", &QDStageScene::m_ScrollRect)
        .Field("m_Content", &QDStageScene::m_Content)
        .Field("m_month", &QDStageScene::m_month)
        .Field("preset", &QDStageScene::preset)
        .Method("onClickHome", &QDStageScene::onClickHome)
        .Method("onClickAchievement", &QDStageScene::onClickAchievement);
}

void QDStageAD::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<QDStageAD>("QDStageAD");
}

void QDGuideItem::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<QDGuideItem>("QDGuideItem");
}
