#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"
#include "game/stages/stage_scene.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class TypeRegistry;
}  // namespace engine

/// The month title over the calendar: one child per month, in month order.
class QDStageMonth : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> monthObjArr;

    /// Shows the title of `month` (1..12) only.
    void DisplayMonth(int month);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Awake() override;
};

/// The calendar level selection: the levels are the days of 2021, month by
/// month on a vertically scrolled list, under a month title that follows the
/// scroll position. One tap on a selectable day starts its level.
class QDStageScene : public engine::Behaviour {
public:
    /// Viewport height before it is measured.
    static constexpr float kDefaultPreset = 876;

    static inline int m_CurLevel = 0;
    static inline int m_CurPage = 1;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::RectTransform> m_Content;
    engine::Ref<QDStageMonth> m_month;
    engine::Ref<Sable::StageItemBase> mSelectItem;
    std::vector<engine::Ref<StageItem>> m_Item;
    bool isFirst = true;
    bool isChange = false;
    std::vector<float> monthValue;
    float sumValue = 0;
    float preset = kDefaultPreset;
    float value = 0;
    static inline StageLevelList m_Lists;
    engine::Ref<StageItem> m_SelectedItem;

    int page() const;
    void page(int value);
    int pageCount() const;
    void pageCount(int value);

    void onSelectLevel(StageItem* item);
    void ChangeMSelectedItem(StageItem* item);
    void onClickHome();
    void onClickAchievement();

    /// Scroll positions (1 at the top) below which each month's title gives way
    /// to the next: one per month when the last month fills the viewport, else
    /// one fewer. Content no taller than the viewport scrolls nowhere: none.
    static std::vector<float> MonthThresholds(const std::vector<float>& heights, float viewport,
                                              float contentHeight);
    /// The month (from 1) whose title the position `value` shows, or 0 for none.
    static int MonthAt(const std::vector<float>& thresholds, float value);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void fillCells();
    void measure();
    void updateTitle();
};

/// Placeholders of the calendar's ad box and guide hand (no behaviour).
class QDStageAD : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};

class QDGuideItem : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override {}
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Update() override {}
};
