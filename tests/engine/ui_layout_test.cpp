/*
 * Checks that layout groups, layout elements and content size fitters give children and containers
 * the right places and sizes. Each test builds a container, sets up its layout components, adds
 * children and forces an update, since positions and sizes are read only after a layout pass has
 * run. Places are compared as top-left offsets with y pointing down, which matches the way padding
 * and rows are counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

class LayoutTest : public UIFixture {
protected:
    /// Top-left corner of a child in its parent's rectangle, y down from the top.
    static Vector2 TopLeft(GameObject* child) {
        // The local position is that of the child's pivot, and its rectangle is relative to that
        // pivot, so their sum gives an edge in the parent's space. A 100 x 50 child centred at
        // (-145, 170) in a 400 x 400 box gives x -145 - 50 + 200 = 5 and y 200 - (170 + 25) = 5.
        // The child must have a rect transform as parent, because the cast is unchecked, and must
        // be neither rotated nor scaled.
        RectTransform* rt = child->GetRectTransform();
        const RectTransform* parent = static_cast<const RectTransform*>(rt->Parent());
        const Rect pr = parent->GetRect();
        const Vector3 local = rt->LocalPosition();
        const Rect r = rt->GetRect();
        return {local.x + r.XMin() - pr.XMin(), pr.YMax() - (local.y + r.YMax())};
    }
    // The position is left at zero because the layout group decides it.
    GameObject* Cell(const std::string& name, Vector2 size, Transform* parent) {
        return Ui(name, {}, size, parent);
    }
};

// Runs the same three cells through a column and a row. A hidden cell must take neither room nor
// spacing: the third starts at 5 + 50 + 10 = 65 down, or at 5 + 100 + 10 = 115 across.
TEST_F(LayoutTest, RowsAndColumnsSkipInactiveChildren) {
    struct Case {
        const char* name;
        bool vertical;
        std::vector<Vector2> expected;  // top-left of the active children
    };
    const Case cases[] = {
        {"vertical", true, {{5, 5}, {5, 65}}},
        {"horizontal", false, {{5, 5}, {115, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* box = Ui("Box", {0, 0}, {400, 400});
        // The two group types are siblings, so one branch is cast to the shared base to give the
        // conditional a common type.
        HorizontalOrVerticalLayoutGroup* group =
            c.vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                             box->AddComponent<VerticalLayoutGroup>())
                       : box->AddComponent<HorizontalLayoutGroup>();
        group->Padding({5, 5, 5, 5});
        group->Spacing(10);
        // With expansion on, the spare room in the 400 x 400 box would be shared out and the cells
        // would not sit one spacing apart.
        group->ChildForceExpandWidth(false);
        group->ChildForceExpandHeight(false);
        GameObject* first = Cell("First", {100, 50}, box->GetTransform());
        GameObject* hidden = Cell("Hidden", {100, 50}, box->GetTransform());
        GameObject* third = Cell("Third", {100, 50}, box->GetTransform());
        hidden->SetActive(false);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(TopLeft(first), c.expected[0]);
        EXPECT_EQ(TopLeft(third), c.expected[1]);
        // The group offers the size its active children need.
        EXPECT_FLOAT_EQ(group->PreferredHeight(), c.vertical ? 120 : 60);
        // Across, two cells need 5 + 100 + 10 + 100 + 5 = 220; in a column the width is one cell
        // plus padding, 110.
        EXPECT_FLOAT_EQ(group->PreferredWidth(), c.vertical ? 110 : 220);
        // Shown again, it takes its place and pushes the next one on.
        hidden->SetActive(true);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(TopLeft(third), c.vertical ? Vector2(5, 125) : Vector2(225, 5));
        DestroyImmediate(box);
    }
}

TEST_F(LayoutTest, NewCellsOfAFittedStripLineUpAfterTheExistingOnes) {
    // The bag strip: a row in a content rectangle that grows to fit it.
    GameObject* content = Ui("Content", {0, 0}, {0, 120});
    RectTransform* crt = content->GetRectTransform();
    crt->AnchorMin({0, 0.5f});
    crt->AnchorMax({0, 0.5f});
    // With anchors and pivot on the left edge, a growing width extends to the right and the left
    // end stays put.
    crt->Pivot({0, 0.5f});
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->Spacing(8);
    row->Padding({4, 4, 10, 10});
    row->ChildForceExpandWidth(false);
    row->ChildForceExpandHeight(false);
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    // Fits the width alone, so the height stays 120: 100 for a cell and 10 of padding above and
    // below.
    fitter->HorizontalFit(ContentSizeFitter::FitMode::PreferredSize);

    std::vector<GameObject*> cells;
    // Updates after each new cell and checks the earlier ones again, since growing the content
    // must not shift them. Each step is 100 + 8 = 108, and four cells make the content 8 + 400 +
    // 24 = 432 wide.
    for (int i = 0; i < 4; ++i) {
        cells.push_back(Cell("Item" + std::to_string(i), {100, 100}, content->GetTransform()));
        Canvas::ForceUpdateCanvases();
        for (int j = 0; j <= i; ++j)
            EXPECT_EQ(TopLeft(cells[j]), Vector2(4 + 108.0f * j, 10)) << "after " << i + 1;
        EXPECT_FLOAT_EQ(crt->GetRect().width, 8 + 100 * (i + 1) + 8 * i);
    }
    // Taken out, the others close up.
    cells[1]->SetActive(false);
    // Rebuilds this one rectangle directly, without a canvas update. Item2 moves into the second
    // place at 4 + 108 = 112, and three cells with two gaps remain.
    LayoutRebuilder::ForceRebuildLayoutImmediate(crt);
    EXPECT_EQ(TopLeft(cells[2]), Vector2(112, 10));
    EXPECT_FLOAT_EQ(crt->GetRect().width, 8 + 300 + 16);
}

TEST_F(LayoutTest, ControlledChildrenShareTheSpaceByFlexibleSize) {
    GameObject* bar = Ui("Bar", {0, 0}, {300, 40});
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    // With control on, the group sets the children's sizes itself, so the cells can start at zero
    // size and take their widths from their layout elements.
    row->ChildControlWidth(true);
    row->ChildControlHeight(true);
    row->ChildForceExpandWidth(false);
    GameObject* fixed = Cell("Fixed", {}, bar->GetTransform());
    fixed->AddComponent<LayoutElement>()->PreferredWidth(60);
    GameObject* a = Cell("A", {}, bar->GetTransform());
    a->AddComponent<LayoutElement>()->FlexibleWidth(1);
    GameObject* b = Cell("B", {}, bar->GetTransform());
    b->AddComponent<LayoutElement>()->FlexibleWidth(3);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(fixed->GetRectTransform()->SizeDelta().x, 60);
    // Fixed takes its preferred 60 of the 300 first. The remaining 240 is split 1 to 3 into 60 and
    // 180, so B starts at 60 + 60 = 120.
    EXPECT_FLOAT_EQ(a->GetRectTransform()->SizeDelta().x, 60);
    EXPECT_FLOAT_EQ(b->GetRectTransform()->SizeDelta().x, 180);
    EXPECT_FLOAT_EQ(b->GetRectTransform()->SizeDelta().y, 40);
    EXPECT_EQ(TopLeft(b), Vector2(120, 0));
}

TEST_F(LayoutTest, GridFillsRowsFromItsStartCorner) {
    GameObject* grid = Ui("Grid", {0, 0}, {230, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->CellSize({100, 50});
    g->Spacing({10, 5});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Cell("C" + std::to_string(i), {1, 1}, grid->GetTransform()));
    // Hidden before the first update, so the four active cells fill two rows of two, with C2 in
    // the place next to C0.
    cells[1]->SetActive(false);
    Canvas::ForceUpdateCanvases();
    // Two columns fit in 230; the inactive cell takes no place.
    EXPECT_EQ(TopLeft(cells[0]), Vector2(0, 0));
    // Two columns need 100 + 10 + 100 = 210 of the 230; a third would need 320.
    EXPECT_EQ(TopLeft(cells[2]), Vector2(110, 0));
    EXPECT_EQ(TopLeft(cells[3]), Vector2(0, 55));
    EXPECT_EQ(TopLeft(cells[4]), Vector2(110, 55));
    // The cells were made 1 x 1; the grid replaces that with its own cell size.
    EXPECT_EQ(cells[4]->GetRectTransform()->SizeDelta(), Vector2(100, 50));
    // Two rows with one gap: 50 + 5 + 50.
    EXPECT_FLOAT_EQ(g->PreferredHeight(), 105);

    g->StartCorner(GridLayoutGroup::Corner::UpperRight);
    Canvas::ForceUpdateCanvases();
    // The first cell now takes the right-hand column. Its x is 110 and not 230 - 100 = 130,
    // because the 210 wide block of columns still starts at the left.
    EXPECT_EQ(TopLeft(cells[0]), Vector2(110, 0));
}

TEST_F(LayoutTest, TextSizesAFittedLabel) {
    GameObject* label = Ui("Label", {0, 0}, {10, 10});
    Text* text = label->AddComponent<Text>();
    text->FontSize(24);
    // Without wrapping the text stays on one line, so a longer string changes the width and leaves
    // the height alone.
    text->HorizontalOverflow(HorizontalWrapMode::Overflow);
    text->SetText("Hello");
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->HorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->VerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    const Vector2 small = label->GetRectTransform()->GetRect().Size();
    text->SetText("Hello, escape room");
    Canvas::ForceUpdateCanvases();
    const Vector2 large = label->GetRectTransform()->GetRect().Size();
    // Glyph widths depend on the font, so the checks compare sizes instead of naming exact ones.
    // The label started 10 wide, so passing 24 also shows that the fitter has resized it.
    EXPECT_GT(small.x, 24);
    EXPECT_GT(large.x, small.x * 2);
    EXPECT_FLOAT_EQ(large.y, small.y);
}

}  // namespace
}  // namespace ui_test
