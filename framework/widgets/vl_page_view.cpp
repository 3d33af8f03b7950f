/*
 * Turns a scroll view into one that rests on whole pages, keeping a current page index and a
 * target position for the content. Init sets both once layout is done; afterwards drags, the next
 * and previous calls and direct page requests change pages through GotoPage. A drag hands movement
 * to the base scroll view until OnEndDrag picks a page. LateUpdate then moves the content towards
 * the target and raises onScrollOver on arrival.
 */
#include "framework/widgets/vl_page_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/events/event_data.h"
#include "engine/input/input.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_fields.h"
#include "framework/widgets/vl_page_indicator.h"

namespace Vela {
namespace {
/// A flick: farther than this along the axis ...
constexpr float kFlickPixels = 50;
/// ... in less than this many seconds of real time.
constexpr float kFlickSeconds = 0.2f;
/// Smallest pointer movement that gives a flick a direction, in pixels.
constexpr float kFlickDirectionPixels = 0.5f;
/// Gliding stops within this distance of the page, in canvas units.
constexpr float kGlideSnap = 1;

bool IsLeft(const engine::PointerEventData& e) {
    return e.button == engine::InputButton::Left;
}

bool SeveralTouches() {
    return engine::Input::TouchCount() > 1;
}

// Does not clamp `t`, so a factor above 1 would carry the result past `b`.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

VLPageView::VLPageView() = default;
VLPageView::~VLPageView() = default;

bool VLPageView::GraphicTakesRays() const {
    const engine::Graphic* graphic = GetComponent<engine::Graphic>();
    return graphic && graphic->RaycastTargetFlag();
}

// A page anchored at x = 640 gives a content position of x = -640. An index without a page returns
// the present target, so the content is not sent elsewhere.
engine::Vector2 VLPageView::PageEnd(int index) const {
    engine::RectTransform* content = Content();
    if (!content || index < 0 || index >= content->ChildCount())
        return m_end;
    auto* page = dynamic_cast<engine::RectTransform*>(content->GetChild(index));
    if (!page)
        return m_end;
    engine::Vector2 p = page->AnchoredPosition();
    return {-p.x, -p.y};
}

void VLPageView::PlaceContent(engine::Vector2 position) {
    SetContentAnchoredPosition(position);
}

// Init reads the pages' anchored positions, so it waits for the stage after layout. Clearing
// autoInit first makes this happen once, not on every later rebuild.
void VLPageView::Rebuild(engine::CanvasUpdate stage) {
    if (stage != engine::CanvasUpdate::PostLayout)
        return;
    ScrollRect::Rebuild(stage);
    if (autoInit) {
        autoInit = false;
        Init(0);
    }
}

VLPageView* VLPageView::Init(int page) {
    engine::RectTransform* content = Content();
    if (content) {
        if (Horizontal())
            content->Pivot({0, 0.5f});
        else if (Vertical())
            content->Pivot({0.5f, 1});
    }
    // Three children give 2, none give -1. The inner max keeps the upper bound at 0 or more,
    // because std::clamp needs bounds in order.
    m_totalPage = (content ? content->ChildCount() : 0) - 1;
    page = std::clamp(page, 0, std::max(m_totalPage, 0));
    m_currentPage = page;
    if (m_totalPage >= 0) {
        m_end = PageEnd(page);
        PlaceContent(m_end);
    }
    // The dots must exist before one can be highlighted, so Build comes before ShowPage.
    if (VLPageIndicator* indicator = pageIndicator.Get()) {
        indicator->iPage(this);
        indicator->Build(m_totalPage + 1);
        indicator->ShowPage(page);
    }
    return this;
}

// Asking for the current page ends a drag but raises no event and leaves the target alone. The
// index is not checked here, so callers must keep it within the pages.
void VLPageView::GotoPage(int pageIndex, bool anim) {
    m_drag = false;
    if (pageIndex == m_currentPage)
        return;
    m_currentPage = pageIndex;
    m_end = PageEnd(pageIndex);
    _enableUpdate = true;
    // Handlers already see the new current page, but the indicator and the content have not moved
    // yet.
    onPageChange.Invoke();
    if (VLPageIndicator* indicator = pageIndicator.Get())
        indicator->ShowPage(pageIndex);
    if (!anim) {
        _enableUpdate = false;
        PlaceContent(m_end);
    }
}

void VLPageView::NextPage() {
    if (HasNextPage())
        GotoPage(m_currentPage + 1, true);
}

void VLPageView::PrevPage() {
    if (HasPrevPage())
        GotoPage(m_currentPage - 1, true);
}

void VLPageView::OnBeginDrag(engine::PointerEventData& eventData) {
    if (SeveralTouches() || !GraphicTakesRays() || !IsLeft(eventData))
        return;
    // The flag stays set through the drag, where LateUpdate takes its drag branch first, so
    // IsGliding is also true while dragging.
    m_drag = true;
    _enableUpdate = true;
    m_isIn = true;
    // Start position and time are the baseline OnEndDrag measures from; a drag that interrupts a
    // glide starts from wherever the content is then.
    if (engine::RectTransform* content = Content())
        m_contentPos = content->AnchoredPosition();
    m_dragTime = engine::Time::RealtimeSinceStartup();
    ScrollRect::OnBeginDrag(eventData);
}

void VLPageView::OnDrag(engine::PointerEventData& eventData) {
    if (SeveralTouches() || (!dragEnableOutSide && !m_isIn))
        return;
    if (!m_dragEventData)
        m_dragEventData = std::make_unique<engine::PointerEventData>();
    *m_dragEventData = eventData;
    if (GraphicTakesRays())
        ScrollRect::OnDrag(eventData);
}

// Also called from OnPointerUp and OnApplicationFocus. The first call that passes the checks
// clears m_drag, so a second one for the same drag returns early and cannot turn another page.
void VLPageView::OnEndDrag(engine::PointerEventData& eventData) {
    if (!GraphicTakesRays() || !IsLeft(eventData) || !m_drag)
        return;
    m_drag = false;
    ScrollRect::OnEndDrag(eventData);

    const bool horizontal = Horizontal();
    int direction = 0;  // +1 next page, -1 previous page
    const float pointerTravel = horizontal ? eventData.position.x - eventData.pressPosition.x
                                           : eventData.position.y - eventData.pressPosition.y;
    const float elapsed = static_cast<float>(engine::Time::RealtimeSinceStartup() - m_dragTime);
    // With horizontal paging, 60 pixels to the right in 0.15 s gives -1, the previous page. The
    // same 60 pixels in 0.5 s is judged by content travel instead.
    if (std::fabs(pointerTravel) > kFlickPixels && elapsed < kFlickSeconds) {
        // Moving the finger right shows the page on the left; up shows the next one below.
        if (pointerTravel >= kFlickDirectionPixels)
            direction = horizontal ? -1 : 1;
        else if (pointerTravel <= -kFlickDirectionPixels)
            direction = horizontal ? 1 : -1;
    } else {
        engine::RectTransform* content = Content();
        engine::RectTransform* view = ViewRect();
        if (content && view) {
            engine::Vector2 moved = content->AnchoredPosition() - m_contentPos;
            float travel = horizontal ? moved.x : moved.y;
            // With a view 640 wide, half is 320: content moved by -400 goes to the next page, by
            // -300 it returns.
            float half = (horizontal ? view->SizeDelta().x : view->SizeDelta().y) * 0.5f;
            if (travel > half)
                direction = horizontal ? -1 : 1;
            else if (travel < -half)
                direction = horizontal ? 1 : -1;
        }
    }
    // On the first or last page a turn outwards fails both tests and ends in the glide back.
    if (direction > 0 && m_currentPage < m_totalPage) {
        GotoPage(m_currentPage + 1, true);
    } else if (direction < 0 && m_currentPage > 0) {
        GotoPage(m_currentPage - 1, true);
    } else {
        // No page change: glide back to the current page.
        m_end = PageEnd(m_currentPage);
        _enableUpdate = true;
    }
}

void VLPageView::OnScroll(engine::PointerEventData& eventData) {
    (void)eventData;  // the wheel does not turn pages
}

void VLPageView::OnPointerUp(engine::PointerEventData& eventData) {
    OnEndDrag(eventData);
}

// Only OnBeginDrag sets m_isIn again, so with dragEnableOutSide off, a drag that left the view
// stays ignored even if the pointer returns.
void VLPageView::OnPointerExit(engine::PointerEventData& eventData) {
    (void)eventData;
    m_isIn = false;
}

void VLPageView::OnApplicationFocus(bool hasFocus) {
    if (hasFocus)
        return;
    m_isIn = false;
    if (m_dragEventData) {
        // OnEndDrag takes a mutable reference, so it gets a local copy and the stored event stays
        // unchanged.
        engine::PointerEventData last = *m_dragEventData;
        OnEndDrag(last);
    }
}

void VLPageView::LateUpdate() {
    if (m_drag) {
        ScrollRect::LateUpdate();
        return;
    }
    if (!_enableUpdate)
        return;
    engine::RectTransform* content = Content();
    if (!content)
        return;
    engine::Vector2 position = content->AnchoredPosition();
    // Horizontal wins when both directions are enabled; with neither, nothing glides.
    int axis = Horizontal() ? 0 : (Vertical() ? 1 : -1);
    if (axis < 0)
        return;
    float now = axis == 0 ? position.x : position.y;
    float target = axis == 0 ? m_end.x : m_end.y;
    // With pageDamp 0.2, a distance of 100 shrinks to 80, then 64, and so on. It would never reach
    // exactly zero, hence the snap to the target.
    if (std::fabs(now - target) > kGlideSnap) {
        float next = Lerp(now, target, pageDamp);
        (axis == 0 ? position.x : position.y) = next;
        PlaceContent(position);
    } else {
        (axis == 0 ? position.x : position.y) = target;
        PlaceContent(position);
        // Cleared before the event, so a handler that calls GotoPage can start a new glide.
        _enableUpdate = false;
        onScrollOver.Invoke();
    }
}

void VLPageView::RegisterType(engine::TypeRegistry& registry) {
    auto type = registry.Register<VLPageView, engine::ScrollRect>("VLPageView");
    type.RequiresRectTransform()
        .Field("pageIndicator", &VLPageView::pageIndicator)
        .Field("pageDamp", &VLPageView::pageDamp)
        .Field("dragEnableOutSide", &VLPageView::dragEnableOutSide)
        .Field("autoInit", &VLPageView::autoInit)
        .Method("NextPage", &VLPageView::NextPage)
        .Method("PrevPage", &VLPageView::PrevPage)
        .Method("ShowPage", &VLPageView::ShowPage);
    engine::ui_fields::EventMemberField(type, "onPageChange", &VLPageView::onPageChange);
    engine::ui_fields::EventMemberField(type, "onScrollOver", &VLPageView::onScrollOver);
}

}  // namespace Vela
