#pragma once

#include <array>

#include "engine/core/transform.h"

namespace engine {

/// Placement of a UI object inside its parent's rectangle. The anchors are fractions
/// of the parent rectangle; the pivot is a fraction of this rectangle; the anchored
/// position is the pivot's offset from the anchor point, sizeDelta what the size adds
/// to the anchored span. Under a parent that is no RectTransform the parent
/// rectangle is empty, at the parent's origin.
class RectTransform final : public Transform {
public:
    RectTransform() { isRect_ = true; }

    Vector2 AnchorMin() const { return anchorMin_; }
    void AnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void AnchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 Pivot() const { return pivot_; }
    void Pivot(Vector2 v) { pivot_ = v; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void AnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SizeDelta(Vector2 v) { sizeDelta_ = v; }

    /// Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const;
    void OffsetMin(Vector2 v);
    /// Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const;
    void OffsetMax(Vector2 v);

    /// This rectangle in local coordinates (the pivot is the origin).
    Rect GetRect() const;
    /// Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    /// World corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

protected:
    Vector3 RectLocalPosition() const override;
    void RectLocalPosition(Vector3 position) override;

private:
    Rect ParentRect() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
