/*
 * Turns presses and drags along a track into a value, and shows the value by moving the anchors of
 * a handle and, for the slider, a fill. A press stores in offset_ where the handle was grabbed;
 * each later drag takes that offset off the pointer, converts the result to a 0..1 position, flips
 * it for reversed directions and passes it on to Set. Set limits the value, redraws and then
 * raises onValueChanged, but only when the visible value differs. The slider maps 0..1 onto its
 * own range, while the scroll bar stays in 0..1 and allows for the length of its handle.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/events/event_data.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_fields.h"

namespace engine {
namespace {

float Component2(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

int AxisOf(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}

/// The value grows towards the left or downwards.
bool Reverses(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

/// The rect a handle moves in: the parent of `inner` when it is a rect, else the control's own.
RectTransform* TrackRect(const RectTransform* inner, const GameObject& own) {
    if (inner && inner->Parent() && inner->Parent()->IsRect())
        return static_cast<RectTransform*>(inner->Parent());
    return own.GetRectTransform();
}

bool Primary(const PointerEventData& e) {
    return e.button == InputButton::Left;
}

const std::vector<std::pair<std::string, SliderDirection>>& DirectionNames() {
    // Built on first use and shared by both registrations. The strings are the spellings scene
    // data uses, so renaming one breaks scenes that contain it.
    static const std::vector<std::pair<std::string, SliderDirection>> names = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom}};
    return names;
}

/// The normalised position along `axis` of a screen point inside `rect`, the
/// grab offset taken off.
bool PointerFraction(const RectTransform& rect, Vector2 screen, Vector2 offset, int axis,
                     float& out) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, local))
        return false;
    const Rect r = rect.GetRect();
    const float size = Component2(r.Size(), axis);
    // A collapsed track has no positions to choose from; leaving here also avoids dividing by
    // zero, and `out` stays untouched.
    if (size <= 0)
        return false;
    // With a rect 200 wide whose left edge is at -100, a pointer at 50 and a grab offset of 10
    // give (40 + 100) / 200 = 0.7.
    out = std::clamp((Component2(local - offset, axis) - Component2(r.Min(), axis)) / size, 0.0f,
                     1.0f);
    return true;
}

/// Offset from the centre of `handle` to the pointer when the press lands on it.
bool GrabOffset(const RectTransform* handle, Vector2 screen, Vector2& offset) {
    // Cleared first, so a press that misses the handle leaves no offset from an earlier grab and
    // the handle's centre goes to the pointer.
    offset = {};
    if (!handle || !RectTransformUtility::RectangleContainsScreenPoint(*handle, screen))
        return false;
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, screen, local))
        offset = local - handle->GetRect().Center();
    return true;
}

}  // namespace

// -------------------------------------------------------------------- slider

void Slider::MinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Needed even though Set redraws: Set returns early when the value still fits, yet its place
    // in the range has moved. With value 5 in 0..10, raising the maximum to 20 keeps 5 but shifts
    // the handle from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::MaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::WholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::Value() const {
    return wholeNumbers_ ? std::round(value_) : value_;
}

float Slider::ClampValue(float value) const {
    // std::clamp needs its bounds in order, so they are sorted here and a minimum above the
    // maximum is accepted.
    float v = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_)
        v = std::round(v);
    return v;
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero; it reads as 0. A range that runs backwards works, as
    // both differences change sign: 2.5 in 10..0 gives -7.5 / -10 = 0.75.
    if (minValue_ == maxValue_)
        return 0;
    return std::clamp((Value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::NormalizedValue(float value) {
    // Goes through Value, so the result is clamped, rounded if need be, and announced. In a range
    // of 10..20, 0.25 becomes 12.5, or 13 with whole numbers.
    Value(minValue_ + (maxValue_ - minValue_) * value);
}

void Slider::Direction(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::FillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::HandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
    const float v = ClampValue(value);
    if (v == value_)
        return;
    // Stored and drawn before the event, so a listener reads the new state. A listener that sets
    // the same value again stops at the comparison above instead of recursing.
    value_ = v;
    UpdateVisuals();
    if (notify)
        onValueChanged_.Invoke(v);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = AxisOf(direction_);
    const bool reverse = Reverses(direction_);
    if (RectTransform* fill = fillRect_.Get()) {
        // The fill spans the whole track across the axis and only one edge moves along it. At n =
        // 0.3 it covers 0 to 0.3, or 0.7 to 1 when reversed, so it grows from the end where the
        // value is lowest.
        Vector2 min{0, 0}, max{1, 1};
        if (reverse)
            (axis == 0 ? min.x : min.y) = 1 - n;
        else
            (axis == 0 ? max.x : max.y) = n;
        fill->AnchorMin(min);
        fill->AnchorMax(max);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        // Both anchors meet at one point along the axis, so the anchors give the handle a position
        // there but no length.
        Vector2 min{0, 0}, max{1, 1};
        const float at = reverse ? 1 - n : n;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        handle->AnchorMin(min);
        handle->AnchorMax(max);
    }
}

RectTransform* Slider::ClickRect() const {
    // The area the handle (or the fill) moves in.
    return TrackRect(handleRect_ ? handleRect_.Get() : fillRect_.Get(), *GetGameObject());
}

void Slider::UpdateDrag(const PointerEventData& e) {
    const RectTransform* rect = ClickRect();
    float f = 0;
    if (!rect || !PointerFraction(*rect, e.position, offset_, AxisOf(direction_), f))
        return;
    // The fraction is measured from the left or bottom edge, so reversed directions flip it,
    // mirroring what UpdateVisuals does.
    NormalizedValue(Reverses(direction_) ? 1 - f : f);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!Primary(e) || !IsActiveAndEnabled() || !IsInteractable())
        return;
    // The base handles the press before the slider moves, so its pressed state is up to date by
    // the time onValueChanged listeners run.
    Selectable::OnPointerDown(e);
    // Grabbing the handle keeps it where it was grabbed; elsewhere it jumps there.
    if (!GrabOffset(handleRect_.Get(), e.pressPosition, offset_))
        UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Lets a drag begin without the usual minimum movement, so fine adjustments reach the handle.
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked again on each drag, since the control may have been disabled after the press.
    if (!Primary(e) || !IsActiveAndEnabled() || !IsInteractable())
        return;
    UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Scene fields are written straight to the members, past Set, so the value may lie outside its
    // range until this point. It is corrected without raising onValueChanged.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::RegisterType(TypeRegistry& registry) {
    auto b = registry.Register<Slider>("Slider");
    AddSelectableFields(b);
    b.Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_)
        .Enum("direction", &Slider::direction_, DirectionNames())
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_);
    ui_fields::EventField(b, "onValueChanged", &Slider::OnValueChanged);
    // The cast picks the setter from the two overloads of Value, so a bound call can pass the new
    // value in.
    b.Method("Value", static_cast<void (Slider::*)(float)>(&Slider::Value));
}

// ----------------------------------------------------------------- scrollbar

void Scrollbar::HandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::Direction(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

float Scrollbar::Value() const {
    float v = value_;
    // Snaps to evenly spaced positions: with 5 steps, 0.3 * 4 = 1.2 rounds to 1 and gives 0.25. A
    // single step is treated as continuous, since it would divide by zero.
    if (numberOfSteps_ > 1)
        v = std::round(v * (numberOfSteps_ - 1)) / (numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Size(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::NumberOfSteps(int steps) {
    numberOfSteps_ = std::clamp(steps, 0, 11);
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::Set(float value, bool notify) {
    // Compares snapped values, not the stored one, so movement within a step raises nothing. With
    // 5 steps, going from 0.3 to 0.35 reads 0.25 both times, though value_ still takes 0.35.
    const float before = Value();
    value_ = std::clamp(value, 0.0f, 1.0f);
    const float now = Value();
    if (now == before)
        return;
    UpdateVisuals();
    if (notify)
        onValueChanged_.Invoke(now);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.Get();
    if (!handle)
        return;
    const int axis = AxisOf(direction_);
    Vector2 min{0, 0}, max{1, 1};
    // The handle can only travel over the part of the track it doesn't cover. At value 0.25 and
    // size 0.2 it has moved 0.2 and spans 0.2 to 0.4; reversed, it spans 0.6 to 0.8.
    const float movement = Value() * (1 - size_);
    float lo = movement, hi = movement + size_;
    if (Reverses(direction_)) {
        lo = 1 - movement - size_;
        hi = 1 - movement;
    }
    (axis == 0 ? min.x : min.y) = lo;
    (axis == 0 ? max.x : max.y) = hi;
    handle->AnchorMin(min);
    handle->AnchorMax(max);
}

RectTransform* Scrollbar::ContainerRect() const {
    return TrackRect(handleRect_.Get(), *GetGameObject());
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    const RectTransform* container = ContainerRect();
    if (!container)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, e.position, local))
        return;
    const int axis = AxisOf(direction_);
    const Rect r = container->GetRect();
    const float track = Component2(r.Size(), axis) * (1 - size_);
    // A handle that fills the track has nowhere to go, and dividing by the free length would fail.
    if (track <= 0)
        return;
    // Where the handle's lower edge should be so the grabbed point follows the pointer.
    const float handleLength = Component2(r.Size(), axis) * size_;
    // Half the handle is taken off because offset_ is relative to its centre. On a track of 200
    // with size 0.2, a pointer 120 from the low end puts the edge at 100; over 160 of free travel
    // that is 0.625.
    const float lowEdge =
        Component2(local - offset_, axis) - Component2(r.Min(), axis) - handleLength * 0.5f;
    const float f = std::clamp(lowEdge / track, 0.0f, 1.0f);
    Value(Reverses(direction_) ? 1 - f : f);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (!Primary(e) || !IsActiveAndEnabled() || !IsInteractable())
        return;
    Selectable::OnPointerDown(e);
    dragOnHandle_ = GrabOffset(handleRect_.Get(), e.pressPosition, offset_);
    if (dragOnHandle_)
        return;
    // A press on the track moves the handle one page towards the pointer.
    const RectTransform* container = ContainerRect();
    const RectTransform* handle = handleRect_.Get();
    Vector2 local;
    if (!container || !handle ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.pressPosition, local))
        return;
    const int axis = AxisOf(direction_);
    const float side = Component2(local - handle->GetRect().Center(), axis);
    float step = size_ > 0 ? size_ : 0.1f;
    // Below the handle's centre means a lower value, except in reversed directions, where it means
    // a higher one.
    if ((side < 0) != Reverses(direction_))
        step = -step;
    Value(Value() + step);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    if (!Primary(e) || !IsActiveAndEnabled() || !IsInteractable())
        return;
    // A press on the track may have paged the handle under the pointer, so the grab is measured
    // afresh. If the handle is still elsewhere, the offset is zero and it centres on the pointer.
    // A grab made at the press keeps its offset.
    if (!dragOnHandle_)
        GrabOffset(handleRect_.Get(), e.position, offset_);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!Primary(e) || !IsActiveAndEnabled() || !IsInteractable())
        return;
    UpdateDrag(e);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::RegisterType(TypeRegistry& registry) {
    auto b = registry.Register<Scrollbar>("Scrollbar");
    AddSelectableFields(b);
    // These bindings write the members directly, without clamping, redrawing or raising the event;
    // OnEnable redraws from them.
    b.Field("handleRect", &Scrollbar::handleRect_)
        .Enum("direction", &Scrollbar::direction_, DirectionNames())
        .Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size_)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps_);
    ui_fields::EventField(b, "onValueChanged", &Scrollbar::OnValueChanged);
    b.Method("Value", static_cast<void (Scrollbar::*)(float)>(&Scrollbar::Value));
}

}  // namespace engine
