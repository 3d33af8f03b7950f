/*
 * Moves a horizontal scroll view from page to page and keeps its toggles and arrows in step.
 * InitFunc lays out the page positions and opens the stored page. After that a drag or an arrow
 * picks mTargetIndex and sets mIsEndDrag, and Update glides from mCurrentPos to that page's
 * position. ToggleCtrl sends arrow clicks back to the scroll view and is told in turn which page
 * to show. PageView stands apart and only passes drag events on to its listeners.
 */
#include "game/stages/scroll_view_ctrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "framework/widgets/vl_button_scale.h"
#include "game/core/user_data_manager.h"
#include "game/stages/stage_log.h"

// ---- ScrollViewCtrl

int ScrollViewCtrl::PageCount() const {
    // Being at least 1 keeps the upper bound of the clamps at 0 or more; std::clamp is undefined
    // when its bounds are reversed.
    return std::max(stageNum, 1);
}

int ScrollViewCtrl::StoredPage() const {
    return std::clamp(TGUserDataManager::SP().GetAchievementIndex(), 0, PageCount() - 1);
}

float ScrollViewCtrl::position() const {
    return mScrollRect ? mScrollRect->HorizontalNormalizedPosition() : 0.0f;
}

void ScrollViewCtrl::position(float value) {
    if (mScrollRect) {
        // Movement is stopped first, so that leftover scroll speed does not carry the view away
        // from the position set here.
        mScrollRect->StopMovement();
        mScrollRect->HorizontalNormalizedPosition(value);
    }
}

void ScrollViewCtrl::InitFunc() {
    mScrollRect = GetComponent<engine::ScrollRect>();
    if (!mScrollRect) {
        StageWarning(*this, "ScrollViewCtrl", "no scroll view on its object; pages do not move");
    }
    if (stageNum < 1 && !m_warnedPages) {
        m_warnedPages = true;
        StageWarning(*this, "ScrollViewCtrl",
                     "stageNum " + std::to_string(stageNum) + " is below 1; one page is used");
    }
    const int pages = PageCount();
    mPosArray.assign(static_cast<std::size_t>(pages), 0.0f);
    // One page has the one position 0 (the step would divide by zero).
    if (pages > 1) {
        // Five pages give a step of 0.25 and the positions 0, 0.25, 0.5, 0.75 and 1.
        const float step = 1.0f / static_cast<float>(pages - 1);
        for (int i = 1; i < pages; ++i) {
            mPosArray[i] = mPosArray[i - 1] + step;
        }
    }
    // The raw value is read again only to tell whether StoredPage had to clamp it: with five
    // pages, a stored 7 opens page 4 and is logged.
    const int stored = TGUserDataManager::SP().GetAchievementIndex();
    mTargetIndex = StoredPage();
    if (stored != mTargetIndex) {
        StageWarning(*this, "ScrollViewCtrl",
                     "stored page " + std::to_string(stored) + " is outside 0.." +
                         std::to_string(pages - 1) + "; page " + std::to_string(mTargetIndex) +
                         " opens");
    }
    SetStage();
    SetStageIndex();
}

void ScrollViewCtrl::SetStage() {
    if (toggleCtrl) {
        toggleCtrl->SetStage(mTargetIndex);
    }
}

void ScrollViewCtrl::SetStageIndex() {
    if (mTargetIndex >= 0 && mTargetIndex < static_cast<int>(mPosArray.size())) {
        position(mPosArray[mTargetIndex]);
    }
}

void ScrollViewCtrl::ResetFunc() {
    mIsEndDrag = false;
    mTimer = 0;
}

void ScrollViewCtrl::Update() {
    if (!mIsEndDrag) {
        return;
    }
    // Covers a page change before InitFunc has filled the positions: the settle is dropped instead
    // of reading past the array.
    if (mTargetIndex < 0 || mTargetIndex >= static_cast<int>(mPosArray.size())) {
        ResetFunc();
        return;
    }
    const float target = mPosArray[mTargetIndex];
    mTimer += engine::Time::DeltaTime();
    // The last step sets the target itself, so the view rests exactly on the page without rounding
    // error. Testing lerpTime here also keeps the division below off zero.
    if (lerpTime <= 0 || mTimer >= lerpTime) {
        mPercent = 1;
        position(target);
        mIsEndDrag = false;
        mTimer = 0;
        return;
    }
    mPercent = std::clamp(mTimer / lerpTime, 0.0f, 1.0f);
    // A straight blend over time: from 0.25 to 0.5 with lerpTime 1, the view is at 0.35 after 0.4
    // seconds.
    position(mCurrentPos + (target - mCurrentPos) * mPercent);
}

// Taking hold of the view cancels a running settle, and mIsMoving blocks the arrows until the drag
// ends. The start position is kept for SmollDrag.
void ScrollViewCtrl::OnBeginDrag(engine::PointerEventData&) {
    mIsMoving = true;
    mIsEndDrag = false;
    mTimer = 0;
    startDragPos = position();
}

// Settles on the nearest page; halfway between two, the lower one wins because the comparison is
// strict. If that is the page already targeted, SmollDrag may still turn it: on page 1 of five, a
// drag from 0.25 to 0.30 stays nearest to page 1, but its 0.05 exceeds kSmallDrag and page 2 is
// chosen.
void ScrollViewCtrl::OnEndDrag(engine::PointerEventData&) {
    if (mPosArray.empty()) {
        mIsMoving = false;
        return;
    }
    const float current = position();
    float smallest = 2147483648.0f;
    int index = 0;
    for (int i = 0; i < static_cast<int>(mPosArray.size()); ++i) {
        const float d = std::fabs(current - mPosArray[i]);
        if (smallest > d) {
            index = i;
            smallest = d;
        }
    }
    // Must be set before SmollDrag, which measures the drag from it, and it is also where the
    // settle starts.
    mCurrentPos = current;
    if (index == mTargetIndex) {
        index = SmollDrag(index);
    }
    mTargetIndex = index;
    mIsEndDrag = true;
    mIsMoving = false;
    SetStage();
}

// The result stays within the pages, so a drag past either end settles back on the end page.
int ScrollViewCtrl::SmollDrag(int index) {
    const float diff = mCurrentPos - startDragPos;
    if (diff > 0 && std::fabs(diff) > kSmallDrag) {
        return std::min(index + 1, PageCount() - 1);
    }
    if (diff < 0 && std::fabs(diff) > kSmallDrag) {
        return std::max(index - 1, 0);
    }
    return index;
}

// Expects mTargetIndex to hold the new page already. Starting from the current position lets an
// arrow pressed during a settle carry on from where the view is.
void ScrollViewCtrl::startSettle() {
    mCurrentPos = position();
    mIsEndDrag = true;
    SetStage();
    mTimer = 0;
    TGUserDataManager::SP().MemoryAchievementIndex(mTargetIndex);
    showArrows();
}

// Goes to the previous page; on the first page or during a drag it does nothing.
void ScrollViewCtrl::LastStage() {
    if (mIsMoving || mTargetIndex - 1 < 0) {
        return;
    }
    --mTargetIndex;
    startSettle();
}

void ScrollViewCtrl::NextStage() {
    if (mIsMoving || mTargetIndex + 1 >= PageCount()) {
        return;
    }
    ++mTargetIndex;
    startSettle();
}

void ScrollViewCtrl::showArrows() {
    if (toggleCtrl) {
        toggleCtrl->ShowArrows(mTargetIndex, PageCount());
    }
}

void ScrollViewCtrl::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ScrollViewCtrl>("ScrollViewCtrl")
        .Field("stageNum", &ScrollViewCtrl::stageNum)
        .Field("lerpTime", &ScrollViewCtrl::lerpTime)
        .Field("toggleCtrl", &ScrollViewCtrl::toggleCtrl)
        .Method("InitFunc", &ScrollViewCtrl::InitFunc)
        .Method("LastStage", &ScrollViewCtrl::LastStage)
        .Method("NextStage", &ScrollViewCtrl::NextStage)
        .Method("ResetFunc", &ScrollViewCtrl::ResetFunc);
}

// ---- ToggleCtrl

void ToggleCtrl::Awake() {
    mToggles.clear();
    for (engine::Toggle* toggle : GetGameObject()->GetComponentsInChildren<engine::Toggle>(true)) {
        mToggles.emplace_back(toggle);
    }
    // The listeners hold a Ref and test it before calling, so a click that comes after this
    // component is gone does nothing.
    engine::Ref<ToggleCtrl> self(this);
    if (leftBtn) {
        leftBtn->onClick.AddListener([self] {
            if (self) {
                self->OnLeftBtnClick();
            }
        });
    }
    if (rightBtn) {
        rightBtn->onClick.AddListener([self] {
            if (self) {
                self->OnRightBtnClick();
            }
        });
    }
}

void ToggleCtrl::Start() {
    if (!scrCtrl) {
        StageWarning(*this, "ToggleCtrl", "no scrCtrl; the arrows keep their authored look");
        return;
    }
    // Asks for the stored page instead of mTargetIndex, so the arrows are right even if InitFunc
    // has not run yet.
    ShowArrows(scrCtrl->StoredPage(), scrCtrl->PageCount());
}

// With five pages, page 0 shows only the right arrow and page 4 only the left. A single page shows
// neither.
void ToggleCtrl::ShowArrows(int page, int pages) {
    if (leftBtn) {
        leftBtn->GetGameObject()->SetActive(page > 0);
    }
    if (rightBtn) {
        rightBtn->GetGameObject()->SetActive(page + 1 < pages);
    }
}

void ToggleCtrl::SetStage(int index) {
    const int count = static_cast<int>(mToggles.size());
    if (index >= count) {
        engine::Log::Error("toggle 序列错误:index = " + std::to_string(index) +
                           "  allCount= " + std::to_string(count));
        return;
    }
    // The toggles' order in mToggles is the page order. A negative index matches none and switches
    // them all off.
    for (int i = 0; i < count; ++i) {
        if (mToggles[i]) {
            mToggles[i]->IsOn(i == index);
        }
    }
}

// Clicks go through scrollViewCtrl, while Start reads scrCtrl. They are separate fields, and both
// have to be set for the arrows to look right and work.
void ToggleCtrl::OnLeftBtnClick() {
    if (scrollViewCtrl) {
        scrollViewCtrl->LastStage();
    }
}

void ToggleCtrl::OnRightBtnClick() {
    if (scrollViewCtrl) {
        scrollViewCtrl->NextStage();
    }
}

void ToggleCtrl::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<ToggleCtrl>("ToggleCtrl")
        .Field("scrollViewCtrl", &ToggleCtrl::scrollViewCtrl)
        .Field("leftBtn", &ToggleCtrl::leftBtn)
        .Field("rightBtn", &ToggleCtrl::rightBtn)
        .Field("scrCtrl", &ToggleCtrl::scrCtrl)
        .Method("SetStage", &ToggleCtrl::SetStage)
        .Method("OnLeftBtnClick", &ToggleCtrl::OnLeftBtnClick)
        .Method("OnRightBtnClick", &ToggleCtrl::OnRightBtnClick);
}

// ---- PageView

void PageView::OnBeginDrag(engine::PointerEventData& eventData) {
    // The listeners also receive this component's object, which lets one handler serve several
    // views.
    if (!OnBegin.Empty()) {
        OnBegin(GetGameObject(), eventData);
    }
}

void PageView::OnEndDrag(engine::PointerEventData& eventData) {
    if (!OnEnd.Empty()) {
        OnEnd(GetGameObject(), eventData);
    }
}

void PageView::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PageView>("PageView");
}
