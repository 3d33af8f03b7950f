#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/render/font.h"

namespace engine {

class GameObject;
class RectTransform;
class TypeRegistry;

/// A component that has a size of its own to offer layouts (texts, images,
/// layout groups). Sizes are canvas units; -1 means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinWidth() const { return 0; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return 0; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
};

/// Sizes of one object along one axis (0 horizontal, 1 vertical), as the
/// layouts see them: a LayoutElement's values win over the others'.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    /// Whether a LayoutElement on the object asks layouts to leave it alone.
    static bool IgnoresLayout(const GameObject& object);
};

/// Overrides the sizes an object offers to layouts, or takes it out of them.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void IgnoreLayout(bool value) { ignoreLayout_ = value; }
    float MinWidth() const override { return minWidth_; }
    void MinWidth(float v) { minWidth_ = v; }
    float MinHeight() const override { return minHeight_; }
    void MinHeight(float v) { minHeight_ = v; }
    float PreferredWidth() const override { return preferredWidth_; }
    void PreferredWidth(float v) { preferredWidth_ = v; }
    float PreferredHeight() const override { return preferredHeight_; }
    void PreferredHeight(float v) { preferredHeight_ = v; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void FlexibleWidth(float v) { flexibleWidth_ = v; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void FlexibleHeight(float v) { flexibleHeight_ = v; }

    static void RegisterType(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
};

/// Places the active children of its object (inactive ones and those that ignore
/// layout are skipped) and offers the size they need. Subclasses decide where.
class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    RectOffset Padding() const { return padding_; }
    void Padding(RectOffset padding) { padding_ = padding; }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void ChildAlignment(TextAnchor anchor) { childAlignment_ = anchor; }

    /// The children this group places, in sibling order.
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }

    /// Measures the children along one axis (children measured first).
    virtual void CalculateLayoutInput(int axis) = 0;
    /// Places the children along one axis (after this group's own size is set).
    virtual void SetLayout(int axis) = 0;

    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

protected:
    /// Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
    /// Collects the children to place.
    void CollectChildren();
    RectTransform* Rect() const;
    void SetLayoutInput(float min, float preferred, float flexible, int axis);
    /// Where content of `requiredSpace` (padding excluded) starts along `axis`.
    float GetStartOffset(int axis, float requiredSpace) const;
    float GetAlignmentOnAxis(int axis) const;
    /// Puts a child at `pos` (from the top-left of this rect) along `axis`,
    /// optionally sizing it.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;  // valid during one layout pass
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

/// A row (horizontal) or a column (vertical) of children with spacing between them.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void Spacing(float spacing) { spacing_ = spacing; }
    bool ChildForceExpandWidth() const { return forceExpand_[0]; }
    void ChildForceExpandWidth(bool v) { forceExpand_[0] = v; }
    bool ChildForceExpandHeight() const { return forceExpand_[1]; }
    void ChildForceExpandHeight(bool v) { forceExpand_[1] = v; }
    bool ChildControlWidth() const { return controlSize_[0]; }
    void ChildControlWidth(bool v) { controlSize_[0] = v; }
    bool ChildControlHeight() const { return controlSize_[1]; }
    void ChildControlHeight(bool v) { controlSize_[1] = v; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool controlSize_[2] = {false, false};

private:
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool vertical_;

    friend void RegisterLayoutTypes(TypeRegistry& registry);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

/// Children in a grid of equal cells, filled row by row (or column by column)
/// from a start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize_; }
    void CellSize(Vector2 size) { cellSize_ = size; }
    Vector2 Spacing() const { return spacing_; }
    void Spacing(Vector2 spacing) { spacing_ = spacing; }
    Corner StartCorner() const { return startCorner_; }
    void StartCorner(Corner corner) { startCorner_ = corner; }
    Axis StartAxis() const { return startAxis_; }
    void StartAxis(Axis axis) { startAxis_ = axis; }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { constraint_ = constraint; }
    int ConstraintCount() const { return constraintCount_; }
    void ConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;

    friend void RegisterLayoutTypes(TypeRegistry& registry);
};

/// Sizes its own rectangle to what its content asks for (a layout group's or a
/// text's preferred size) along the axes it is told to fit.
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit_; }
    void HorizontalFit(FitMode mode) { horizontalFit_ = mode; }
    FitMode VerticalFit() const { return verticalFit_; }
    void VerticalFit(FitMode mode) { verticalFit_ = mode; }

    void SetLayout(int axis);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;

    friend void RegisterLayoutTypes(TypeRegistry& registry);
};

/// Runs layout passes over a subtree: measure children before parents, then set
/// parents before children; widths first, then heights (which may depend on them).
struct LayoutRebuilder {
    /// Lays out every layout group and size fitter at or below `root` now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    static void Rebuild(GameObject* root);
};

void RegisterLayoutTypes(TypeRegistry& registry);

}  // namespace engine
