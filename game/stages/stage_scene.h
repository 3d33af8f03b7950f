#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/stages/stage_items.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class TypeRegistry;
}  // namespace engine
class LevelVo;

/// Level records by ascending Order, as the stage screens list them.
using StageLevelList = std::vector<std::shared_ptr<const LevelVo>>;

/// Fills `list` from the level table once (an empty list is filled again).
void FillStageLevelList(StageLevelList& list);

/// The page-based level selection: horizontally scrolled pages of cells under
/// `m_Box`, one page indicator per page under `m_xg`, arrows, and the large
/// picture of the selected level. The first tap on an unlocked cell selects
/// it, the second starts the level. The level list and the current page are
/// kept per screen kind (StageScene, CardStageScene) for the whole process.
class PagedStageScreen : public engine::Behaviour, public IStageLevelImg {
public:
    /// Share of the scroll range the page tween covers per second.
    static constexpr float kPageSpeed = 0.4f;

    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::Image> m_levelimg;
    engine::Ref<engine::RectTransform> m_Box;
    engine::Ref<engine::RectTransform> m_xg;
    engine::Ref<engine::GameObject> an_btnleft;
    engine::Ref<engine::GameObject> an_btnright;
    engine::Ref<engine::Image> lvImg;
    engine::Ref<Sable::StageItemBase> mSelectItem;
    bool isBegin = false;
    int cur_level = 1;
    float value = 0;

    int CurPage() const { return m_curPage; }
    /// Sets the page (clamped to the pages there are) and refreshes.
    void CurPage(int page);
    int page() const;
    void page(int value);
    int pageCount() const;
    void pageCount(int value);

    void onSelectLevel(Sable::StageItemBase* item);
    void ClickNextStage();
    void ClickPreStage();
    void onClickHome();
    void onClickAchievement();
    void ChangeLevelImg(int levelNumber) override;
    /// Cells per page for `pages` pages: the level count divided by `pages`,
    /// rounded up; fewer than one page counts as one.
    int GetPageBookmarkCount(int pages) const;

    /// The scroll target of the current page (0 at the first page, 1 at the last).
    float PageTarget() const;

protected:
    PagedStageScreen(StageLevelList& lists, int& curPage, const char* typeName)
        : m_lists(lists), m_curPage(curPage), m_typeName(typeName) {}

    void Awake() override;
    void Start() override;

    template <class T>
    static void RegisterFields(engine::TypeRegistry& registry, const char* name);

private:
    void fillCells();
    void refreshPage();
    engine::Routine pageRefresh(float target, float seconds);
    float barValue() const;
    void barValue(float v);

    StageLevelList& m_lists;
    int& m_curPage;
    const char* m_typeName;
    bool m_warnedIndicator = false;
};

/// The stage screen of the game's "StageScene".
class StageScene : public PagedStageScreen {
public:
    static inline StageLevelList m_Lists;
    /// 1 at process start; replaced by the page to open when the screen starts.
    static inline int m_CurPage = 1;

    StageScene() : PagedStageScreen(m_Lists, m_CurPage, "StageScene") {}

    static void RegisterType(engine::TypeRegistry& registry);
};

/// A copy of the page screen with a level list and page of its own.
class CardStageScene : public PagedStageScreen {
public:
    static inline StageLevelList m_Lists;
    static inline int m_CurPage = 1;

    CardStageScene() : PagedStageScreen(m_Lists, m_CurPage, "CardStageScene") {}

    static void RegisterType(engine::TypeRegistry& registry);
};
