/*
 * Moves a content rectangle behind a view rectangle in response to drags, wheel input, scrollbars
 * and direct position changes. Input handlers shift the content's anchored position at once;
 * LateUpdate then adds the motion that needs time, inertia and the elastic return, and reports
 * changes to the scrollbars and listeners. Rebuild repeats the reporting after layout. The code
 * shares cached view and content bounds, both in the view's local space, so UpdateBounds must run
 * before CalculateOffset or UpdateScrollbars reads them. The previous position and bounds decide
 * whether there is anything to report.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/events/event_data.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_fields.h"
#include "engine/ui/ui_index.h"

namespace engine {
namespace {

// Returns a reference so that callers can write one component in place, as LateUpdate does with
// position and velocity. Axis 0 is x; other values mean y.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// Takes the temporaries that Rect::Min() and Size() yield, which cannot bind to the mutable
// overload.
float At(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

/// Where the view stands in the content along `axis`, 0..1. A content no
/// larger than the view reads 0, or 1 when the view lies past its start.
float NormalizedAlong(const Rect& view, const Rect& content, int axis) {
    const float viewMin = At(view.Min(), axis), contentMin = At(content.Min(), axis);
    const float viewSize = At(view.Size(), axis), contentSize = At(content.Size(), axis);
    // ComputeBounds grows small content to the view's size, so such content lands here with equal
    // sizes. The tolerance also keeps the division below away from zero.
    if (contentSize <= viewSize + 1e-4f)
        return viewMin > contentMin ? 1.0f : 0.0f;
    // With a view from 0 to 100 and content from -50 to 250, this gives 50 / 200 = 0.25. The
    // result leaves 0..1 while the content is pulled past an edge.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

/// A critically damped spring towards `target`: the elastic return.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    // The velocity is passed back to the caller and must be fed in again next frame for the motion
    // to stay smooth. From 100 towards 0 at rest, with smoothTime and dt both 0.1, x is 2, decay
    // is 1 / 6.8 and the output is about 44.
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

bool Primary(const PointerEventData& e) {
    return e.button == InputButton::Left;
}

}  // namespace

ScrollRect::ScrollRect() = default;

ScrollRect::~ScrollRect() {
    DisconnectScrollbars();
}

// The cached bounds still describe the former content until the next UpdateBounds.
void ScrollRect::Content(RectTransform* content) {
    content_ = content;
}

void ScrollRect::Viewport(RectTransform* viewport) {
    viewport_ = viewport;
}

// Falls back to this object's own rectangle when no viewport is set or it no longer resolves.
RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport_.Get())
        return v;
    return GetGameObject()->GetRectTransform();
}

void ScrollRect::HorizontalScrollbar(Scrollbar* bar) {
    // Both bars are disconnected and reconnected, because ConnectScrollbars adds listeners for
    // both and would otherwise register the other bar twice.
    DisconnectScrollbars();
    horizontalScrollbar_ = bar;
    if (IsActiveAndEnabled())
        ConnectScrollbars();
}

void ScrollRect::VerticalScrollbar(Scrollbar* bar) {
    DisconnectScrollbars();
    verticalScrollbar_ = bar;
    if (IsActiveAndEnabled())
        ConnectScrollbars();
}

// Expects no listeners to be connected: a second call in a row would overwrite the listener ids
// and leave the first pair impossible to remove.
void ScrollRect::ConnectScrollbars() {
    // The listeners hold a Ref and resolve it on each call, so a bar that outlives this component
    // does not reach a dangling pointer.
    Ref<ScrollRect> self(this);
    if (Scrollbar* h = horizontalScrollbar_.Get()) {
        // Remembers the bar that actually holds the listener, so disconnecting works even after
        // horizontalScrollbar_ has been pointed elsewhere.
        connectedH_ = h;
        hListener_ = h->OnValueChanged().AddListener([self](float v) {
            if (ScrollRect* s = self.Get())
                s->SetNormalizedPosition(v, 0);
        });
    }
    if (Scrollbar* v = verticalScrollbar_.Get()) {
        connectedV_ = v;
        vListener_ = v->OnValueChanged().AddListener([self](float value) {
            if (ScrollRect* s = self.Get())
                s->SetNormalizedPosition(value, 1);
        });
    }
}

// Can be called repeatedly: the connected references are cleared at the end, so a second call
// finds nothing to remove. OnDisable and the destructor both rely on this.
void ScrollRect::DisconnectScrollbars() {
    if (Scrollbar* h = connectedH_.Get())
        h->OnValueChanged().RemoveListener(hListener_);
    if (Scrollbar* v = connectedV_.Get())
        v->OnValueChanged().RemoveListener(vListener_);
    connectedH_ = nullptr;
    connectedV_ = nullptr;
}

void ScrollRect::ComputeBounds(Rect& view, Rect& content) const {
    const RectTransform* viewRect = ViewRect();
    const RectTransform* c = content_.Get();
    view = viewRect ? viewRect->GetRect() : Rect{};
    // Without content the two rectangles are equal, which gives a zero offset and a normalized
    // position of 0.
    if (!c || !viewRect) {
        content = view;
        return;
    }
    // The corners go through world space into the view's space, so scale or rotation between the
    // two is included. The minimum and maximum then form an upright box around the possibly
    // rotated content.
    const Placement2D toView = viewRect->WorldToLocal();
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (const Vector3& corner : c->GetWorldCorners()) {
        const Vector3 p = toView.Point(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    content = {x0, y0, x1 - x0, y1 - y0};
    // Content smaller than the view counts as view-sized, grown around its pivot.
    const Vector2 pivot = c->Pivot();
    if (content.width < view.width) {
        // A view 100 wide with content 60 wide leaves an excess of 40. A pivot of 0.5 moves x left
        // by 20, while a pivot of 0 grows the box only to the right.
        const float excess = view.width - content.width;
        content.x -= excess * pivot.x;
        content.width = view.width;
    }
    if (content.height < view.height) {
        const float excess = view.height - content.height;
        content.y -= excess * pivot.y;
        content.height = view.height;
    }
}

void ScrollRect::UpdateBounds() {
    ComputeBounds(viewBounds_, contentBounds_);
}

// Returns the correction that brings the content back to the view's edge if it were first moved by
// `delta`; zero means no gap opens. With a view from 0 to 100 and content from 0 to 300, a delta
// of 20 on x would leave a gap at the left and yields -20. Axes that do not scroll stay at zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted)
        return offset;
    Vector2 min = contentBounds_.Min(), max = contentBounds_.Max();
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > viewBounds_.XMin())
            offset.x = viewBounds_.XMin() - min.x;
        else if (max.x < viewBounds_.XMax())
            offset.x = viewBounds_.XMax() - max.x;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < viewBounds_.YMax())
            offset.y = viewBounds_.YMax() - max.y;
        else if (min.y > viewBounds_.YMin())
            offset.y = viewBounds_.YMin() - min.y;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // The result grows ever more slowly and stays below viewSize. Pulling 100 past the edge of a
    // 200 view gives 1 - 1 / 1.275, about 0.216, so the content shows about 43 units of stretch.
    const float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.Get();
    if (!c)
        return;
    const Vector2 now = c->AnchoredPosition();
    // A locked axis keeps its current value, so callers may pass a full two-axis position.
    if (!horizontal_)
        position.x = now.x;
    if (!vertical_)
        position.y = now.y;
    if (position == now)
        return;
    c->AnchoredPosition(position);
    // The move has made the cached content bounds stale, and LateUpdate compares them right after
    // this call.
    UpdateBounds();
}

bool ScrollRect::ScreenToViewLocal(Vector2 screen, Vector2& local) const {
    const RectTransform* view = ViewRect();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen, local);
}

float ScrollRect::HorizontalNormalizedPosition() const {
    // Measures into locals, so the answer is current and the cached bounds that change detection
    // depends on stay untouched.
    Rect view, content;
    ComputeBounds(view, content);
    return NormalizedAlong(view, content, 0);
}

float ScrollRect::VerticalNormalizedPosition() const {
    Rect view, content;
    ComputeBounds(view, content);
    return NormalizedAlong(view, content, 1);
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

void ScrollRect::NormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// Moves the content directly rather than through SetContentAnchoredPosition, so it also works on
// an axis where scrolling is switched off. Listeners hear of the move later, from LateUpdate or
// Rebuild.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c)
        return;
    UpdateBounds();
    const float hidden = At(contentBounds_.Size(), axis) - At(viewBounds_.Size(), axis);
    // With a view from 0 to 100, content 300 long and a value of 0.25, 200 units are hidden and
    // the content's minimum must sit at -50. The shift from its present minimum is then applied to
    // the anchored position.
    const float wantedMin = At(viewBounds_.Min(), axis) - value * hidden;
    Vector2 position = c->AnchoredPosition();
    const float target = At(position, axis) + wantedMin - At(contentBounds_.Min(), axis);
    // Ignoring tiny differences keeps rounding from moving the content and cancelling its
    // velocity.
    if (std::fabs(At(position, axis) - target) > 0.01f) {
        At(position, axis) = target;
        c->AnchoredPosition(position);
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar_ : verticalScrollbar_).Get();
        if (!bar)
            continue;
        const float content = At(contentBounds_.Size(), axis);
        // The handle shrinks while the content is past an edge: a view of 100 over content of 400
        // gives 0.25, but an offset of 20 lowers it to 0.2.
        bar->Size(
            content > 0
                ? std::clamp((At(viewBounds_.Size(), axis) - std::fabs(At(offset, axis))) / content,
                             0.0f, 1.0f)
                : 1.0f);
        // Notifying here would run the bar's listener, which calls SetNormalizedPosition and would
        // feed the value back into the content.
        bar->SetValueWithoutNotify(axis == 0 ? HorizontalNormalizedPosition()
                                             : VerticalNormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    const RectTransform* c = content_.Get();
    prevPosition_ = c ? c->AnchoredPosition() : Vector2{};
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (!Primary(e))
        return;
    // Stops content that is still coasting before a drag starts.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!Primary(e) || !IsActiveAndEnabled() || !content_)
        return;
    UpdateBounds();
    // If the pointer cannot be mapped into the view, dragging_ stays false and OnDrag ignores the
    // gesture.
    if (!ScreenToViewLocal(e.position, pointerStartLocalCursor_))
        return;
    contentStartPosition_ = content_->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !Primary(e) || !IsActiveAndEnabled() || !content_)
        return;
    Vector2 local;
    if (!ScreenToViewLocal(e.position, local))
        return;
    UpdateBounds();
    // Measured from where the drag began rather than from the last event, so rounding and edge
    // corrections do not build up.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    // Past the edges the content follows the pointer less and less.
    const Vector2 offset = CalculateOffset(position - content_->AnchoredPosition());
    // Puts the content exactly at the edge. Elastic movement then subtracts the damped stretch,
    // whose sign follows the offset: an offset of -100 in a 200 view ends about 43 past the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (!Primary(e))
        return;
    // The velocity gathered during the drag is kept, and LateUpdate coasts on it from here.
    dragging_ = false;
}

float ScrollRect::WheelStep(float viewExtent) {
    return viewExtent > 0 ? viewExtent * kWheelViewFraction : kWheelFallbackStep;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content_)
        return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above
    // With a single scrolling axis, the stronger wheel direction drives it, so a sideways wheel
    // can scroll a vertical list: a delta of (3, 1) becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    // A notch moves a tenth of the view along each axis (desktop lists move
    // about three lines), in the view's units: design pixels under a scaler.
    const Vector2 step{WheelStep(viewBounds_.width), WheelStep(viewBounds_.height)};
    Vector2 position = content_->AnchoredPosition() +
                       Vector2{delta.x * step.x, delta.y * step.y} * scrollSensitivity_;
    // Elastic content may be pushed past the edge here; LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c)
        return;
    UpdateBounds();
    // Unscaled time keeps scrolling alive when game time is slowed or paused.
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
            Vector2 position = c->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                float& v = At(velocity_, axis);
                // The spring takes precedence over inertia on an axis that is past its edge. It
                // moves towards from + offset, the edge itself, and updates velocity_ through the
                // reference.
                if (movementType_ == MovementType::Elastic && At(offset, axis) != 0) {
                    const float from = At(position, axis);
                    At(position, axis) =
                        SmoothDamp(from, from + At(offset, axis), v, elasticity_, dt);
                    if (std::fabs(v) < 1)
                        v = 0;
                } else if (inertia_) {
                    // Raising the rate to the power dt makes the slowdown independent of frame
                    // rate: a rate of 0.25 halves the speed after half a second, however many
                    // frames that takes. Below one unit per second the motion ends.
                    v *= std::pow(decelerationRate_, dt);
                    if (std::fabs(v) < 1)
                        v = 0;
                    At(position, axis) += v * dt;
                } else {
                    v = 0;
                }
            }
            // Coasting may have carried the content beyond the edge during this step, so the
            // excess is taken off before the move is applied.
            if (movementType_ == MovementType::Clamped)
                position += CalculateOffset(position - c->AnchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_) {
            // Blends the pointer's speed in gradually, so one uneven frame does not decide the
            // fling. At dt 0.02 the velocity moves 20% of the way to the new reading; from 0.1
            // seconds up it takes the reading whole.
            const Vector2 moved = (c->AnchoredPosition() - prevPosition_) / dt;
            const float t = std::min(1.0f, dt * 10);
            velocity_ = velocity_ + (moved - velocity_) * t;
        }
    }
    // The first pass reports unconditionally; later ones need a change in position or in either
    // rectangle.
    if (!hasPrevData_ || !(viewBounds_ == prevViewBounds_) ||
        !(contentBounds_ == prevContentBounds_) || c->AnchoredPosition() != prevPosition_) {
        UpdateScrollbars(offset);
        onValueChanged_.Invoke(NormalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::Rebuild(CanvasUpdate stage) {
    if (stage != CanvasUpdate::PostLayout || !content_)
        return;
    // Layout may have resized the view or the content since LateUpdate, so the bounds are measured
    // again.
    UpdateBounds();
    UpdateScrollbars({});
    // Moves made after the late update (tweens of the position) are reported here.
    if (hasPrevData_ && content_->AnchoredPosition() != prevPosition_)
        onValueChanged_.Invoke(NormalizedPosition());
    // Records the new state so that the next LateUpdate does not report it again. A change of size
    // alone therefore updates the bars here without raising the event.
    UpdatePrevData();
}

void ScrollRect::OnEnable() {
    UIIndex::Set(GetGameObject(), &UINode::scroll, this);
    // Also picks up bars that were assigned while the component was disabled, since the setters
    // connect only when it is active.
    ConnectScrollbars();
}

void ScrollRect::OnDisable() {
    UIIndex::Clear(GetGameObject(), &UINode::scroll, this);
    DisconnectScrollbars();
    // A drag cut short by disabling must not resume, nor old velocity carry on, when the component
    // is enabled again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::RegisterType(TypeRegistry& registry) {
    auto b = registry.Register<ScrollRect>("ScrollRect");
    // These entries bind the members directly and bypass the setters, so a bar written this way
    // gets its listener at the next ConnectScrollbars.
    b.RequiresRectTransform()
        .Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Enum("movementType", &ScrollRect::movementType_,
              {{"Unrestricted", MovementType::Unrestricted},
               {"Elastic", MovementType::Elastic},
               {"Clamped", MovementType::Clamped}})
        .Field("elasticity", &ScrollRect::elasticity_)
        .Field("inertia", &ScrollRect::inertia_)
        .Field("decelerationRate", &ScrollRect::decelerationRate_)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar_);
    ui_fields::EventField(b, "onValueChanged", &ScrollRect::OnValueChanged);
    // The getter and setter share a name, so the cast selects the overload that takes a float.
    b.Method("HorizontalNormalizedPosition",
             static_cast<void (ScrollRect::*)(float)>(&ScrollRect::HorizontalNormalizedPosition))
        .Method("VerticalNormalizedPosition",
                static_cast<void (ScrollRect::*)(float)>(&ScrollRect::VerticalNormalizedPosition))
        .Method("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
