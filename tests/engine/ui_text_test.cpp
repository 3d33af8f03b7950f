/*
 * Checks how Text measures, wraps, truncates, aligns and falls back to another font. A test
 * changes a label, calls Canvas::ForceUpdateCanvases so the change takes effect, then has
 * Presentation::BuildFrame fill a DrawList. One label is expected to give one item, whose corners
 * tell where the text landed and how large it is in screen pixels. Labels made only to measure a
 * line are therefore destroyed before a frame is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

class TextTest : public UIFixture {
protected:
    Text* Label(const std::string& s, Vector2 size, int fontSize = 24) {
        Text* t = Ui("Label", {0, 0}, size)->AddComponent<Text>();
        t->FontSize(fontSize);
        t->SetText(s);
        return t;
    }
    /// Opaque pixels of the texture the text drew with.
    int InkOf() {
        Canvas::ForceUpdateCanvases();
        DrawList list;
        Presentation::BuildFrame(list, Camera::Main());
        // A frame that is not one textured item gives -1, so a lower bound on the ink fails
        // instead of reading a wrong item.
        if (list.Size() != 1 || !list.Items()[0].texture)
            return -1;
        const Texture* tex = list.Items()[0].texture;
        int ink = 0;
        for (int y = 0; y < tex->Height(); ++y) {
            for (int x = 0; x < tex->Width(); ++x) {
                unsigned char p[4];
                // p is left unset until PixelAt succeeds, so its result is tested first. The alpha
                // limit keeps faint glyph edges out of the count.
                if (tex->PixelAt(x, y, p) && p[3] > 128)
                    ++ink;
            }
        }
        return ink;
    }
};

TEST_F(TextTest, PreferredWidthGrowsWithTheText) {
    Text* t = Label("", {1000, 100});
    float last = t->PreferredWidth();
    EXPECT_FLOAT_EQ(last, 0);
    for (const char* s : {"i", "in", "inner", "inner room", "inner room key"}) {
        t->SetText(s);
        EXPECT_GT(t->PreferredWidth(), last) << s;
        last = t->PreferredWidth();
    }
    // A larger size is wider too.
    t->FontSize(48);
    // The size doubles from 24 to 48; asking for 1.8 times leaves slack for widths that do not
    // scale exactly.
    EXPECT_GT(t->PreferredWidth(), last * 1.8f);
}

TEST_F(TextTest, WrapsInsideItsBoxUnlessItMayOverflow) {
    const std::string sentence = "A longer line of text wraps inside its box";
    Text* t = Label(sentence, {160, 300});
    EXPECT_GT(t->PreferredWidth(), 160);
    EXPECT_GE(t->LineCount(), 3);
    Text* one = Label("A", {160, 300});
    EXPECT_GE(t->PreferredHeight(), 3 * one->PreferredHeight() - 1);

    t->HorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(t->LineCount(), 1);
    EXPECT_FLOAT_EQ(t->PreferredHeight(), one->PreferredHeight());

    // Drawn wrapped, the picture is no wider than the box (give or take the pixel the
    // texture rounds up to).
    t->HorizontalOverflow(HorizontalWrapMode::Wrap);
    DestroyImmediate(one->GetGameObject());
    Canvas::ForceUpdateCanvases();
    DrawList list;
    Presentation::BuildFrame(list, Camera::Main());
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_LE(list.Items()[0].corners[1].x - list.Items()[0].corners[0].x, 161.0f);
}

TEST_F(TextTest, TruncatedTextDrawsOnlyTheLinesThatFitItsBox) {
    Text* t = Label("A longer line of text wraps inside its box", {160, 300});
    Text* one = Label("A", {160, 300});
    const float lineHeight = one->PreferredHeight();
    DestroyImmediate(one->GetGameObject());
    // Corner 0 is the top left and corner 3 lies below it, so their y difference is the height.
    // EXPECT_EQ does not leave the lambda, so the size is tested again before indexing, and -1
    // fails the checks on the result.
    auto drawnHeight = [&] {
        Canvas::ForceUpdateCanvases();
        DrawList list;
        Presentation::BuildFrame(list, Camera::Main());
        EXPECT_EQ(list.Size(), 1u);
        return list.Size() == 1 ? list.Items()[0].corners[3].y - list.Items()[0].corners[0].y
                                : -1.0f;
    };
    const float all = drawnHeight();
    EXPECT_GE(all, 3 * lineHeight - 1);
    // Two and a half lines of room: the third line would be cut, so it is dropped whole and two
    // remain.
    t->GetGameObject()->GetRectTransform()->SizeDelta({160, lineHeight * 2.5f});
    t->VerticalOverflow(VerticalWrapMode::Truncate);
    EXPECT_NEAR(drawnHeight(), 2 * lineHeight, 1.5f);
    t->VerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_NEAR(drawnHeight(), all, 1.5f);
    EXPECT_GE(t->LineCount(), 3);  // measuring counts every line either way
}

TEST_F(TextTest, ChineseTextIsDrawnWithTheFallbackFont) {
    ASSERT_FALSE(Fonts::FallbackFile().empty()) << "no CJK font on this machine";
    TextStyle style;
    style.size = 24;
    EXPECT_TRUE(Fonts::Layout("你好，密室逃脱！", style, 0).usedFallback);
    Text* t = Label("你好，密室逃脱！", {400, 60});
    // The six ideographs alone take about 24 * 6 = 144 at this size; the two punctuation marks
    // carry the width past it.
    EXPECT_GT(t->PreferredWidth(), 24 * 6);
    EXPECT_GT(InkOf(), 200);
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsBox) {
    Text* t = Label("Hi", {300, 100});
    auto leftEdge = [&](TextAnchor a) {
        t->Alignment(a);
        Canvas::ForceUpdateCanvases();
        DrawList list;
        Presentation::BuildFrame(list, Camera::Main());
        return list.Size() == 1 ? list.Items()[0].corners[0] : ScreenPoint{-1, -1};
    };
    // The box spans x 170..470 and y 518..618 on the screen (y down).
    const ScreenPoint ul = leftEdge(TextAnchor::UpperLeft);
    EXPECT_NEAR(ul.x, 170, 1);
    EXPECT_NEAR(ul.y, 518, 1);
    const ScreenPoint mc = leftEdge(TextAnchor::MiddleCenter);
    // Centred text starts half its width left of the box centre: 40 wide, it would start at 300.
    EXPECT_NEAR(mc.x, 320 - t->PreferredWidth() / 2, 1.5f);
    const ScreenPoint lr = leftEdge(TextAnchor::LowerRight);
    EXPECT_NEAR(lr.x, 470 - t->PreferredWidth(), 1.5f);
    EXPECT_NEAR(lr.y, 618 - t->PreferredHeight(), 1.5f);
}

}  // namespace
}  // namespace ui_test
