#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"
#include "framework/core/delegate.h"
#include "framework/director/vl_multicast.h"

namespace engine {
class GameObject;
class ScrollRect;
class Toggle;
class TypeRegistry;
}  // namespace engine
namespace Vela {
class VLButtonScale;
}
class ToggleCtrl;

/// A horizontal scroll view that always comes to rest on one of `stageNum`
/// evenly spaced pages. A drag turns at least one page once it moved more than
/// 0.02 of the range; the arrows step one page and store it in the user data
/// (a drag does not). The owning screen calls InitFunc once its pages exist.
class ScrollViewCtrl : public engine::Behaviour,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
public:
    /// Share of the scroll range a drag must pass to turn a page on its own.
    static constexpr float kSmallDrag = 0.02f;

    int stageNum = 0;
    /// Seconds a settle takes; 0 or less jumps.
    float lerpTime = 1;
    engine::Ref<engine::ScrollRect> mScrollRect;
    std::vector<float> mPosArray;
    bool mIsEndDrag = false;
    float mCurrentPos = 0;
    int mTargetIndex = 0;
    float mTimer = 0;
    float mPercent = 0;
    engine::Ref<ToggleCtrl> toggleCtrl;
    bool mIsMoving = false;
    float startDragPos = 0;

    /// Page positions, then the stored page (clamped to the pages) at once.
    void InitFunc();
    /// Shows mTargetIndex on the toggles.
    void SetStage();
    /// Jumps to mTargetIndex's position.
    void SetStageIndex();
    /// Stops a settle where it is.
    void ResetFunc();
    void LastStage();
    void NextStage();
    /// One page on in the drag's direction when it moved more than kSmallDrag.
    int SmollDrag(int index);
    /// The stored achievement page, clamped to 0..pages − 1.
    int StoredPage() const;
    /// Pages actually laid out (stageNum, at least one).
    int PageCount() const;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Update() override;

private:
    float position() const;
    void position(float value);
    void startSettle();
    void showArrows();

    bool m_warnedPages = false;
};

/// The page toggles and the two arrows of a ScrollViewCtrl.
class ToggleCtrl : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Toggle>> mToggles;
    engine::Ref<ScrollViewCtrl> scrollViewCtrl;
    engine::Ref<Vela::VLButtonScale> leftBtn;
    engine::Ref<Vela::VLButtonScale> rightBtn;
    engine::Ref<ScrollViewCtrl> scrCtrl;

    /// Switches on toggle `index` only; an index past the toggles is logged and
    /// changes nothing.
    void SetStage(int index);
    void OnLeftBtnClick();
    void OnRightBtnClick();
    /// Shows the left arrow iff `page` > 0, the right iff `page` + 1 < `pages`.
    void ShowArrows(int page, int pages);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void Start() override;
};

/// Forwards the drag begin and end of its object to whoever listens.
class PageView : public engine::Behaviour,
                 public engine::IBeginDragHandler,
                 public engine::IEndDragHandler {
public:
    using VoidDelegate1 =
        Vela::VLDelegate<void(engine::GameObject* go, engine::PointerEventData& eventData)>;

    Vela::VLMulticast<void(engine::GameObject*, engine::PointerEventData&)> OnBegin;
    Vela::VLMulticast<void(engine::GameObject*, engine::PointerEventData&)> OnEnd;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    static void RegisterType(engine::TypeRegistry& registry);
};
