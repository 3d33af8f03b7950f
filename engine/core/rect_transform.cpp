/*
 * Derives a UI rectangle and its position from the parent's rectangle whenever they are asked for;
 * nothing is cached, so a change to a parent shows at once. Sizes climb the chain of rect parents
 * through ParentRect and GetRect, and the setters invert the same formulas to store the anchored
 * position and size delta.
 */
#include "engine/core/rect_transform.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    const Transform* p = Parent();
    if (p && p->IsRect())
        return static_cast<const RectTransform*>(p)->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    const Rect parent = ParentRect();
    // A parent width of 200, x anchors 0.25 and 0.75 and a sizeDelta_ of 20 give 200 * 0.5 + 20 =
    // 120.
    const Vector2 size = Vector2::Scale(parent.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector3 RectTransform::RectLocalPosition() const {
    const Rect parent = ParentRect();
    const Vector2 anchor =
        parent.Min() + Vector2::Scale(parent.Size(), Vector2::Lerp(anchorMin_, anchorMax_, pivot_));
    const Vector2 p = anchor + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::RectLocalPosition(Vector3 position) {
    const Rect parent = ParentRect();
    const Vector2 anchor =
        parent.Min() + Vector2::Scale(parent.Size(), Vector2::Lerp(anchorMin_, anchorMax_, pivot_));
    // Subtracts the same anchor point that the getter adds, so reading the position back returns
    // what was set.
    anchoredPosition_ = position.XY() - anchor;
    localPosition_.z = position.z;
}

Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::OffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    // The size lost at the lower-left moves the pivot by its (1 - pivot) share, which leaves
    // OffsetMax unchanged.
    anchoredPosition_ += Vector2::Scale(offset, Vector2(1, 1) - pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2(1, 1) - pivot_);
}

void RectTransform::OffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    // Mirror case: the pivot takes its own share of the growth, so OffsetMin stays where it was.
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    if (axis == 0)
        sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3(r.XMin(), r.YMin()), Vector3(r.XMin(), r.YMax()), Vector3(r.XMax(), r.YMax()),
            Vector3(r.XMax(), r.YMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Placement2D world = LocalToWorld();
    for (auto& c : corners)
        c = world.Point(c);
    return corners;
}

}  // namespace engine
