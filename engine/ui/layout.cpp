/*
 * Sizes and places UI rectangles from the minimum, preferred and flexible sizes their contents ask
 * for. A rebuild lists the groups and fitters of a tree with parents first, then handles the
 * horizontal axis completely before the vertical one, measuring from the leaves up and placing
 * from the root down. A group gathers its children during horizontal measuring and reuses that
 * list until the next rebuild, so that pass has to come first. Nested groups are queried through
 * UIIndex like other layout elements, which is why children must be measured before their parents.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_index.h"

namespace engine {
namespace {

// Axis 0 is horizontal and axis 1 vertical throughout this code.
float Get(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Set(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

/// Values of the object's layout elements along an axis: a LayoutElement's
/// value (>= 0) wins, else the largest any other element offers.
template <class F>
float ElementValue(const RectTransform& rect, F value, float fallback) {
    const UINode* node = UIIndex::Find(rect.GetGameObject());
    if (!node)
        return fallback;
    // A negative value means the element leaves this size open, so the search goes on to the other
    // sources.
    if (node->element) {
        const float v = value(*node->element);
        if (v >= 0)
            return v;
    }
    // Starting at -1 tells "nobody offered a value" from an offer of 0, which is a valid answer.
    // With a group offering 120 and an image offering 64, the result is 120.
    float best = -1;
    if (node->layout)
        best = std::max(best, value(*node->layout));
    for (Graphic* g : node->graphics) {
        if (auto* e = dynamic_cast<ILayoutElement*>(g))
            best = std::max(best, value(*e));
    }
    return best >= 0 ? best : fallback;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return ElementValue(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.MinWidth() : e.MinHeight(); },
        0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float pref = ElementValue(
        rect,
        [axis](const ILayoutElement& e) {
            return axis == 0 ? e.PreferredWidth() : e.PreferredHeight();
        },
        0);
    // Preferred is never returned below the minimum, so a minimum of 50 with a preferred size of
    // 30 gives 50. The groups rely on this order when they blend between the two.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return ElementValue(
        rect,
        [axis](const ILayoutElement& e) {
            return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight();
        },
        0);
}

// The index holds a LayoutElement only while it is enabled, so disabling one brings its object
// back into the layout.
bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    const UINode* node = UIIndex::Find(&object);
    return node && node->element && node->element->IgnoreLayout();
}

void LayoutElement::OnEnable() {
    UIIndex::Set(GetGameObject(), &UINode::element, this);
}
void LayoutElement::OnDisable() {
    UIIndex::Clear(GetGameObject(), &UINode::element, this);
}
void LayoutGroup::OnEnable() {
    // CollectLayout finds groups through this entry. Once it is cleared the group takes no part in
    // rebuilds, and its children stay where they were last placed.
    UIIndex::Set(GetGameObject(), &UINode::layout, this);
}
void LayoutGroup::OnDisable() {
    UIIndex::Clear(GetGameObject(), &UINode::layout, this);
}
void ContentSizeFitter::OnEnable() {
    UIIndex::Set(GetGameObject(), &UINode::fitter, this);
}
void ContentSizeFitter::OnDisable() {
    UIIndex::Clear(GetGameObject(), &UINode::fitter, this);
}

void LayoutElement::RegisterType(TypeRegistry& registry) {
    registry.Register<LayoutElement>("LayoutElement")
        .RequiresRectTransform()
        .Field("ignoreLayout", &LayoutElement::ignoreLayout_)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_);
}

// ------------------------------------------------------------ layout group

RectTransform* LayoutGroup::Rect() const {
    return GetGameObject()->GetRectTransform();
}

// The list holds plain pointers, so it is good only while the children live, and it is renewed at
// each horizontal measuring pass. The IsRect test comes first because the cast below depends on
// it.
void LayoutGroup::CollectChildren() {
    rectChildren_.clear();
    const Transform* t = GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i) {
        Transform* c = t->GetChild(i);
        GameObject* go = c->GetGameObject();
        if (!c->IsRect() || !go->ActiveInHierarchy() || LayoutUtility::IgnoresLayout(*go))
            continue;
        rectChildren_.push_back(static_cast<RectTransform*>(c));
    }
}

void LayoutGroup::SetLayoutInput(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// The required space comes in without padding, which is added here. In a width of 200 with 10 of
// padding on each side, content of 100 leaves 80, so centred content starts at 10 + 40 = 50.
// Content that is too large makes the surplus negative, and when centred it sticks out equally
// past the padding on both sides.
float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
    const float required =
        requiredSpace + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float available = Get(Rect()->GetRect().Size(), axis);
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Moves the child without resizing it. The position runs from the group's left or top edge to the
// child's near edge, and the pivot term turns it into the pivot position that AnchoredPosition
// stores. Down is negative: a position of 10 for a height of 40 with pivot y 0.5 gives -10 - 20 =
// -30.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // Children are placed from the group's top-left corner.
    child.AnchorMin({0, 1});
    child.AnchorMax({0, 1});
    Vector2 p = child.AnchoredPosition();
    const Vector2 size = child.SizeDelta();
    if (axis == 0)
        p.x = pos + size.x * child.Pivot().x;
    else
        p.y = -pos - size.y * (1 - child.Pivot().y);
    child.AnchoredPosition(p);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.AnchorMin({0, 1});
    child.AnchorMax({0, 1});
    Vector2 s = child.SizeDelta();
    Set(s, axis, size);
    // The size has to be stored before the call below, which reads SizeDelta to work out the pivot
    // position.
    child.SizeDelta(s);
    SetChildAlongAxis(child, axis, pos);
}

// ------------------------------------------------- horizontal or vertical

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    // A controlled child is asked for its sizes. Otherwise its current size serves as both minimum
    // and preferred, so the group plans a fixed amount for it.
    if (controlSize_[axis]) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        min = preferred = Get(child.SizeDelta(), axis);
        flexible = 0;
    }
    // Forced expansion gives a share of the free space even to children that ask for none. For an
    // uncontrolled child only the slot grows, and the child is aligned inside it.
    if (forceExpand_[axis])
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0)
        CollectChildren();
    const float padding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
    // True when this axis crosses the group's direction, such as the height of a horizontal group.
    // Across, the largest child decides the total; along the direction, the children add up.
    const bool alongOther = vertical_ != (axis == 1);
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        if (alongOther) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a gap after each child, but there is none after the last. Children of 50 and
    // 30 with spacing 10 and padding 20 in all come to 120, less 10, which is 110.
    if (!alongOther && !rectChildren_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInput(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const float size = Get(Rect()->GetRect().Size(), axis);
    const bool alongOther = vertical_ != (axis == 1);
    const float alignment = GetAlignmentOnAxis(axis);
    if (alongOther) {
        // Across the group's direction each child is fitted on its own, without regard to its
        // siblings.
        const float inner = size - (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
        for (RectTransform* child : rectChildren_) {
            float min, preferred, flexible;
            ChildSizes(*child, axis, min, preferred, flexible);
            // A flexible child fills the inner space, while others stop at their preferred size:
            // with 180 inside and a preferred size of 100 they get 180 and 100. The inner std::max
            // calls keep the upper bound from dropping below the minimum, which std::clamp
            // requires.
            const float required = std::clamp(
                inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is aligned within its slot: a child of
                // 100 in a slot of 180, centred, moves by 40.
                const float offset = (required - Get(child->SizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    // Space beyond the preferred total is split by flexible weight. A surplus of 60 over weights 1
    // and 2 gives a multiplier of 20, so the children grow by 20 and 40.
    float flexMultiplier = 0;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0) {
        // With nothing to grow, the block of children is aligned as a whole. Padding is taken off
        // the total here because GetStartOffset adds it again.
        if (totalFlexible_[axis] == 0)
            pos = GetStartOffset(axis, totalPreferred_[axis] - (axis == 0 ? padding_.Horizontal()
                                                                          : padding_.Vertical()));
        else
            flexMultiplier = surplus / totalFlexible_[axis];
    }
    // Sets how far the children go from minimum to preferred size. With totals of 100 and 200 and
    // a size of 150 it is 0.5, so a child with sizes 20 and 60 gets 40. Equal totals leave it at
    // 0, which avoids dividing by zero.
    float minMaxLerp = 0;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = std::clamp(
            (size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        ChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * flexMultiplier;
        if (controlSize_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offset = (childSize - Get(child->SizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offset);
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child still
        // takes up all the space planned for it.
        pos += childSize + spacing_;
    }
}

// --------------------------------------------------------------------- grid

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0)
        CollectChildren();
    const int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // A fixed row count derives the columns by rounding up: 7 children in 3 rows need (7 + 2)
        // / 3 = 3. Without a constraint one column is the minimum and a roughly square grid is
        // preferred, so 7 children again prefer 3.
        int minColumns = 1, preferredColumns;
        if (constraint_ == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minColumns = preferredColumns = (count + constraintCount_ - 1) / constraintCount_;
        } else {
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        minColumns = std::max(minColumns, 0);
        // The spacing is subtracted once because there is no gap after the last column.
        const auto width = [&](int columns) {
            return padding_.Horizontal() + (cellSize_.x + spacing_.x) * columns - spacing_.x;
        };
        SetLayoutInput(width(minColumns), width(std::max(preferredColumns, 0)), 0, 0);
    } else {
        int rows;
        if (constraint_ == Constraint::FixedColumnCount) {
            rows = (count + constraintCount_ - 1) / constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            rows = constraintCount_;
        } else {
            // The width is already final here, since the horizontal pass ends before heights are
            // measured. The added spacing makes up for the missing gap after the last column, and
            // the 0.001 stops rounding from losing a column that fits exactly. An inner width of
            // 300 with cells of 100 and no spacing gives 3.
            const float width = Rect()->GetRect().width;
            // More columns than children change nothing; the bound keeps the sum below in range.
            const int columns =
                std::clamp(FloorToInt((width - padding_.Horizontal() + spacing_.x + 0.001f) /
                                      (cellSize_.x + spacing_.x)),
                           1, std::max(count, 1));
            rows = (count + columns - 1) / columns;
        }
        // Minimum and preferred height are the same, so the grid never asks its parent for a range
        // of heights.
        const float h = padding_.Vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
        SetLayoutInput(h, h, 0, 1);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    // Both axes are placed together once the height is known.
    if (axis == 0)
        return;
    const int count = static_cast<int>(rectChildren_.size());
    // The clamps below use the child count as their upper bound and 1 as their lower one, so they
    // need at least one child.
    if (count == 0)
        return;
    const Vector2 size = Rect()->GetRect().Size();
    int cellsX, cellsY;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = (count + cellsX - 1) / cellsX;
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = (count + cellsY - 1) / cellsY;
    } else {
        // Saturated and bounded by the children: more cells than children change nothing.
        cellsX =
            cellSize_.x + spacing_.x <= 0
                ? 1
                : std::clamp(FloorToInt((size.x - padding_.Horizontal() + spacing_.x + 0.001f) /
                                        (cellSize_.x + spacing_.x)),
                             1, count);
        cellsY = cellSize_.y + spacing_.y <= 0
                     ? 1
                     : std::clamp(FloorToInt((size.y - padding_.Vertical() + spacing_.y + 0.001f) /
                                             (cellSize_.y + spacing_.y)),
                                  1, count);
    }
    // An odd corner value starts at the right and a value of 2 or 3 starts at the bottom, so 3
    // sets both flags.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    // `primary` is the number of cells filled before the next line begins. The actual counts cover
    // the cells in use, so that alignment ignores spare ones: 7 children filling rows of 3, with
    // room for 5 rows, use 3 columns and 3 rows.
    int primary, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        primary = cellsX;
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, (count + primary - 1) / primary);
    } else {
        primary = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, (count + primary - 1) / primary);
    }
    const Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    // The block's size is passed without padding, and both offsets are measured from the group's
    // top-left corner whichever corner filling starts from.
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With lines of 3, child 4 lands in column 1 of row 1 when filling horizontally. Filling
        // vertically swaps the roles of quotient and remainder.
        if (startAxis_ == Axis::Horizontal) {
            px = i % primary;
            py = i / primary;
        } else {
            px = i / primary;
            py = i % primary;
        }
        // Mirrors the cell within the used columns, so column 0 of 3 becomes column 2.
        if (cornerX == 1)
            px = actualX - 1 - px;
        if (cornerY == 1)
            py = actualY - 1 - py;
        // This overload also sets the size, so the children's own size requests have no effect in
        // a grid.
        SetChildAlongAxis(*rectChildren_[i], 0, start.x + (cellSize_.x + spacing_.x) * px,
                          cellSize_.x);
        SetChildAlongAxis(*rectChildren_[i], 1, start.y + (cellSize_.y + spacing_.y) * py,
                          cellSize_.y);
    }
}

// ---------------------------------------------------------- content fitter

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = GetGameObject()->GetRectTransform();
    const FitMode fit = axis == 0 ? horizontalFit_ : verticalFit_;
    // An unconstrained axis keeps whatever size the rectangle already has.
    if (!rt || fit == FitMode::Unconstrained)
        return;
    // These sizes are current because the measuring pass for this axis has run over the whole tree
    // before any fitter is called.
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                               : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

// ---------------------------------------------------------------- rebuilder

namespace {

// One object's layout components. Either pointer may be null, but CollectLayout adds an entry only
// when at least one is set.
struct LayoutNode {
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

// Appends an object before its descendants, an order Rebuild depends on in both directions. An
// inactive object, or one without a RectTransform, also cuts off everything below it.
void CollectLayout(GameObject* object, std::vector<LayoutNode>& out) {
    if (!object->ActiveInHierarchy() || !object->GetRectTransform())
        return;
    if (const UINode* ui = UIIndex::Find(object); ui && (ui->layout || ui->fitter))
        out.push_back({ui->layout, ui->fitter});
    Transform* t = object->GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        CollectLayout(t->GetChild(i)->GetGameObject(), out);
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject* root) {
    if (!root)
        return;
    // The buffer keeps its capacity between rebuilds. Entries are reached by index because a
    // nested rebuild may append to the vector and move its storage, which would leave iterators
    // and references dangling.
    thread_local std::vector<LayoutNode> nodes;
    const std::size_t base = nodes.size();  // re-entrant: a nested call keeps its own range
    CollectLayout(root, nodes);
    const std::size_t end = nodes.size();
    for (int axis = 0; axis < 2; ++axis) {
        // Measure children before parents: pre-order reversed.
        for (std::size_t i = end; i-- > base;) {
            if (nodes[i].group)
                nodes[i].group->CalculateLayoutInput(axis);
        }
        // Then size and place parents before children.
        for (std::size_t i = base; i < end; ++i) {
            // The fitter goes before the group on the same object, so the group places its
            // children in the rectangle's new size.
            if (nodes[i].fitter)
                nodes[i].fitter->SetLayout(axis);
            if (nodes[i].group)
                nodes[i].group->SetLayout(axis);
        }
    }
    // Drops only this call's range, which leaves the entries of an outer rebuild untouched.
    nodes.resize(base);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root)
        Rebuild(root->GetGameObject());
}

// ------------------------------------------------------------- registration

namespace {

/// Padding as [left, right, top, bottom] or {"left": .., "right": .., ...}.
bool ReadPadding(const FieldValue& v, RectOffset& out, LoadContext& ctx) {
    std::vector<int> list;
    if (std::holds_alternative<FieldValue::List>(v.value)) {
        // The list form needs exactly four numbers, and `out` is written only once they have all
        // been read.
        if (!fields::Read(v, list, ctx) || list.size() != 4)
            return fields::Mismatch(v, "[left, right, top, bottom]", ctx);
        out = {list[0], list[1], list[2], list[3]};
        return true;
    }
    if (!std::holds_alternative<FieldValue::Map>(v.value))
        return fields::Mismatch(v, "padding list or map", ctx);
    const char* keys[4] = {"left", "right", "top", "bottom"};
    int* slots[4] = {&out.left, &out.right, &out.top, &out.bottom};
    // A map may name just some of the sides; the others keep the value that `out` came in with.
    for (int i = 0; i < 4; ++i) {
        if (const FieldValue* m = fields::Member(v, keys[i]))
            fields::Read(*m, *slots[i], ctx);
    }
    return true;
}

// Registers the fields shared by the group types. The casts below go to LayoutGroup, so T has to
// derive from it.
template <class T>
void GroupFields(TypeBuilder<T>& b) {
    b.RequiresRectTransform()
        .Custom(
            "padding",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                // Starts from a fresh RectOffset, so sides a map leaves out take that type's
                // defaults and not the component's earlier padding.
                RectOffset p;
                if (ReadPadding(v, p, ctx))
                    static_cast<LayoutGroup&>(c).Padding(p);
            },
            [](Component& to, const Component& from, const CopyContext&) {
                static_cast<LayoutGroup&>(to).Padding(
                    static_cast<const LayoutGroup&>(from).Padding());
            })
        .Custom(
            "childAlignment",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                if (const auto* text = std::get_if<std::string>(&v.value)) {
                    // Names are matched exactly. An unknown one is reported and the alignment
                    // stays as it was.
                    for (const auto& [n, a] : TextAnchorNames()) {
                        if (n == *text) {
                            static_cast<LayoutGroup&>(c).ChildAlignment(a);
                            return;
                        }
                    }
                    ctx.Report(v, "unknown alignment '" + *text + "'");
                    return;
                }
                fields::Mismatch(v, "alignment name", ctx);
            },
            [](Component& to, const Component& from, const CopyContext&) {
                static_cast<LayoutGroup&>(to).ChildAlignment(
                    static_cast<const LayoutGroup&>(from).ChildAlignment());
            });
}

std::vector<std::pair<std::string, ContentSizeFitter::FitMode>> FitNames() {
    using F = ContentSizeFitter::FitMode;
    return {{"Unconstrained", F::Unconstrained},
            {"MinSize", F::MinSize},
            {"PreferredSize", F::PreferredSize}};
}

}  // namespace

void RegisterLayoutTypes(TypeRegistry& registry) {
    LayoutElement::RegisterType(registry);
    using HV = HorizontalOrVerticalLayoutGroup;
    // Generic because the two registrations return builders of different types. Each property name
    // is given twice since getter and setter are overloads, told apart by their signatures.
    const auto hv = [](auto builder) {
        GroupFields(builder);
        builder.Property("spacing", &HV::Spacing, &HV::Spacing)
            .Property("childForceExpandWidth", &HV::ChildForceExpandWidth,
                      &HV::ChildForceExpandWidth)
            .Property("childForceExpandHeight", &HV::ChildForceExpandHeight,
                      &HV::ChildForceExpandHeight)
            .Property("childControlWidth", &HV::ChildControlWidth, &HV::ChildControlWidth)
            .Property("childControlHeight", &HV::ChildControlHeight, &HV::ChildControlHeight);
    };
    hv(registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup"));
    hv(registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup"));

    using G = GridLayoutGroup;
    // Kept in a variable because GroupFields takes a non-const reference, which cannot bind to a
    // temporary.
    auto grid = registry.Register<G>("GridLayoutGroup");
    GroupFields(grid);
    grid.Field("cellSize", &G::cellSize_)
        .Field("spacing", &G::spacing_)
        .Enum("startCorner", &G::startCorner_,
              {{"UpperLeft", G::Corner::UpperLeft},
               {"UpperRight", G::Corner::UpperRight},
               {"LowerLeft", G::Corner::LowerLeft},
               {"LowerRight", G::Corner::LowerRight}})
        .Enum("startAxis", &G::startAxis_,
              {{"Horizontal", G::Axis::Horizontal}, {"Vertical", G::Axis::Vertical}})
        .Enum("constraint", &G::constraint_,
              {{"Flexible", G::Constraint::Flexible},
               {"FixedColumnCount", G::Constraint::FixedColumnCount},
               {"FixedRowCount", G::Constraint::FixedRowCount}})
        .Field("constraintCount", &G::constraintCount_);

    using F = ContentSizeFitter;
    registry.Register<F>("ContentSizeFitter")
        .RequiresRectTransform()
        .Enum("horizontalFit", &F::horizontalFit_, FitNames())
        .Enum("verticalFit", &F::verticalFit_, FitNames());
}

}  // namespace engine
