/*
 * Tests the text path from a style and a UTF-8 string to a font file, a layout of lines and runs,
 * and a rendered texture. Covered are the lookup of font files, the fallback font for Chinese,
 * line breaking, broken input bytes and the reopening of fonts after a shutdown. Exact widths
 * depend on the installed fonts, so most checks compare measures with each other or with a limit
 * instead of fixed numbers. Fonts keeps state for the whole process, which is why some tests call
 * Shutdown.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "temp_folder.h"

namespace {

using engine::Fonts;
using engine::TextStyle;

// FontFiles.json names files by family and style; one named but missing, or a
// family not named, is left to fontconfig (which warns of a family it lacks).
TEST(Text, FontFilesNamedInTheAssetsNeedNoFontconfig) {
    // Looked up before the root is switched, to get the path of a real font that can be listed
    // under an invented family name.
    const std::string dejavu = engine::Fonts::FindFile("DejaVu Sans");
    ASSERT_FALSE(dejavu.empty());
    engine::testing_io::TempFolder assets;
    // The file starts with a comment line and gives family Other a number where styles belong;
    // neither may spoil the entry for Named Face.
    assets.Write("FontFiles.json", "// named\n{\"Named Face\": {\"normal\": \"" + dejavu +
                                       "\", \"bold\": \"missing.ttf\"}, \"Other\": 3}");
    const std::string oldRoot = engine::Resources::Root();
    ASSERT_TRUE(engine::Resources::SetRoot(assets.Path()));
    {
        engine::LogCapture log;
        EXPECT_EQ(engine::Fonts::FindFile("Named Face"), dejavu);
        EXPECT_EQ(log.Count("not installed"), 0);
        // The bold file does not exist, so the lookup goes on to fontconfig. That still yields
        // some font, but logs that the family is not installed.
        EXPECT_FALSE(engine::Fonts::FindFile("Named Face", engine::FontStyle::Bold).empty());
        EXPECT_EQ(log.Count("font \"Named Face\" not installed"), 1);
    }
    engine::Resources::SetRoot(oldRoot);
}

TEST(Text, PreferredWidthGrowsWithTheText) {
    TextStyle style;
    style.size = 20;
    float previous = 0;
    // Each text begins with the one before it, so its width has to be strictly larger.
    for (const char* text : {"a", "ab", "abc def", "abc def ghi"}) {
        float w = Fonts::PreferredWidth(text, style);
        EXPECT_GT(w, previous) << text;
        previous = w;
    }
    // At this point previous holds the width of the longest text at size 20, so the same text at
    // 40 must exceed it.
    style.size = 40;
    EXPECT_GT(Fonts::PreferredWidth("abc def ghi", style), previous);
    EXPECT_EQ(Fonts::PreferredWidth("", style), 0.0f);
}

TEST(Text, ChineseTextUsesTheCjkFallbackFont) {
    TextStyle style;
    style.size = 24;
    // A premise of the test: were both the same family, the fallback flags below would tell
    // nothing apart.
    EXPECT_NE(Fonts::FamilyOf(Fonts::FindFile("DejaVu Sans")),
              Fonts::FamilyOf(Fonts::FallbackFile()));
    // A box width of 0 sets no limit, so the text stays on one line. It splits into two runs
    // because a run has a single font.
    auto layout = Fonts::Layout("你好 world", style, 0);
    EXPECT_TRUE(layout.usedFallback);
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].runs.size(), 2u);
    EXPECT_TRUE(layout.lines[0].runs[0].fallback);
    EXPECT_FALSE(layout.lines[0].runs[1].fallback);
    EXPECT_FALSE(Fonts::Layout("hello", style, 0).usedFallback);

    auto texture = Fonts::Render(layout, style);
    ASSERT_NE(texture, nullptr);
    // Rounded up so that the last part of a pixel is not cut off: a width of 100.3 needs 101
    // columns.
    EXPECT_EQ(texture->Width(), static_cast<int>(std::ceil(layout.width)));
    // The Chinese glyphs left ink in the first run's area.
    const auto& han = layout.lines[0].runs[0];
    int ink = 0;
    for (int y = 0; y < texture->Height(); ++y) {
        for (int x = static_cast<int>(han.x); x < static_cast<int>(han.x + han.width); ++x) {
            unsigned char p[4];
            ASSERT_TRUE(texture->PixelAt(x, y, p));
            // Counts pixels more than half opaque; an area left undrawn would give 0.
            ink += p[3] > 128;
        }
    }
    EXPECT_GT(ink, 40);
}

TEST(Text, WrapsInsideTheBoxAtSpacesAndBetweenChineseCharacters) {
    TextStyle style;
    style.size = 20;
    struct Case {
        std::string text;
        float box;
        size_t minLines;
    };
    // Spaces give the first text its break points, while the second has none and must break
    // between characters. The third fits its box of 1000 easily, so its second line comes from the
    // newline alone. Line counts are lower limits because glyph widths vary with the font.
    const Case cases[] = {
        {"one two three four five six", 120, 3},
        {"这是一个很长的中文句子需要换行", 100, 3},
        {"line one\nline two", 1000, 2},
    };
    for (const Case& c : cases) {
        auto layout = Fonts::Layout(c.text, style, c.box);
        EXPECT_GE(layout.lines.size(), c.minLines) << c.text;
        for (const auto& line : layout.lines)
            EXPECT_LE(line.width, c.box) << c.text;
        EXPECT_FLOAT_EQ(Fonts::PreferredHeight(c.text, style, c.box),
                        layout.lineHeight * layout.lines.size());
    }
    // The same text and box gave at least three lines above; with wrapping off it runs past the
    // box on one.
    style.wrap = false;
    EXPECT_EQ(Fonts::Layout("one two three four five six", style, 120).lines.size(), 1u);
}

TEST(Text, MissingFontFallsBackWithOneLine) {
    engine::LogCapture log;
    TextStyle style;
    // No other test here uses this family, so its first lookup, the one that logs, falls inside
    // this capture.
    style.font = "No Such Font Family";
    style.size = 16;
    auto layout = Fonts::Layout("still shows", style, 0);
    EXPECT_GT(layout.width, 0);
    Fonts::Layout("again", style, 0);
    EXPECT_EQ(log.Count("font \"No Such Font Family\" not installed"), 1);
}

}  // namespace

namespace {

TEST(Text, ClosingPunctuationNeverStartsALine) {
    engine::TextStyle style;
    style.size = 20;
    const std::string text = "这是一个很长的中文句子，需要换行。还有更多的文字，以及标点！";
    // Going through many widths, 40 to 397 in steps of 7, moves the break points along the text,
    // so that the marks come up at line ends.
    for (float box = 40; box < 400; box += 7) {
        auto layout = engine::Fonts::Layout(text, style, box);
        // Starts at the second line, as the first begins with the text itself and not at a break.
        for (size_t i = 1; i < layout.lines.size(); ++i) {
            ASSERT_FALSE(layout.lines[i].runs.empty());
            const std::string& first = layout.lines[i].runs.front().text;
            for (const char* mark : {"，", "。", "！"}) {
                // With start position 0, rfind looks at the beginning of the string alone: it
                // gives 0 if the line starts with the mark and npos otherwise.
                EXPECT_NE(first.rfind(mark, 0), 0u) << "box " << box << " line " << i;
            }
        }
    }
}

}  // namespace

namespace {

TEST(Text, MalformedUtf8IsDrawnAsReplacementCharacters) {
    engine::TextStyle style;
    style.size = 16;
    // A byte that is invalid anywhere, then characters of three, two and four bytes with the last
    // byte missing. The first literal is split because "cd" would otherwise be read as further hex
    // digits of the escape.
    for (const char* text : {"ab\xff"
                             "cd",
                             "\xe4\xbd", "x\xc3", "\xf0\x9f\x98"}) {
        auto layout = engine::Fonts::Layout(text, style, 50);
        ASSERT_FALSE(layout.lines.empty()) << text;
        EXPECT_GT(layout.width, 0) << text;
        EXPECT_NE(engine::Fonts::Render(layout, style), nullptr) << text;
    }
}

// Fonts read from memory shared by every size of a file: closing them all and
// opening them again must give the same measures, and a file that is not a font
// must read as nothing rather than crash.
TEST(Text, FontsReopenedAfterShutdownMeasureTheSame) {
    TextStyle small;
    small.size = 18;
    TextStyle large;
    large.size = 40;
    // Latin and Chinese together, so that both the main and the fallback font are closed and
    // opened again.
    const char* text = "Escape 密室逃脱";
    const float before[] = {Fonts::PreferredWidth(text, small), Fonts::PreferredWidth(text, large)};
    auto layout = Fonts::Layout(text, large, 0);
    ASSERT_TRUE(layout.usedFallback);
    auto first = Fonts::Render(layout, large);
    ASSERT_NE(first, nullptr);
    // The first texture is still used after this, so it must not depend on open fonts.
    Fonts::Shutdown();
    // Compared exactly: the same file at the same size has to give the same float, not just a
    // close one.
    EXPECT_EQ(Fonts::PreferredWidth(text, small), before[0]);
    EXPECT_EQ(Fonts::PreferredWidth(text, large), before[1]);
    auto again = Fonts::Render(Fonts::Layout(text, large, 0), large);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Width(), first->Width());
    EXPECT_EQ(again->Height(), first->Height());
}

TEST(Text, UnreadableFontFilesHaveNoFamily) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("escape_fonts_" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        std::string bytes;
        bool create;
    };
    const Case cases[] = {
        {"missing.ttf", "", false},
        {"empty.ttf", "", true},
        {"garbage.ttf", std::string(4096, '\x5a'), true},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / c.name;
        if (c.create)
            std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(Fonts::FamilyOf(file.string()), "") << c.name;
        // Asked twice because a failed file must give the same empty answer again, whether or not
        // the first result was remembered.
        EXPECT_EQ(Fonts::FamilyOf(file.string()), "") << c.name << " (second look)";
    }
    Fonts::Shutdown();
    fs::remove_all(dir);
}

}  // namespace
