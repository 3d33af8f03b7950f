#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Texture;

/// Where text sits inside its box.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// Each anchor under the name data files give it ("UpperLeft", ...).
const std::vector<std::pair<std::string, TextAnchor>>& TextAnchorNames();

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// How a text is set. Sizes are in pixels of the texture the text renders to.
struct TextStyle {
    std::string font = "DejaVu Sans";  // a fontconfig family name
    int size = 14;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines to fit the box width
};

/// One piece of a line drawn with one font (the main font, or the CJK fallback).
struct TextRun {
    std::string text;  // UTF-8
    bool fallback = false;
    float x = 0;  // offset from the line's start, pixels
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

/// Lines of a text broken for a box, with their measured sizes in pixels.
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;       // widest line
    float height = 0;      // all lines
    float lineHeight = 0;  // one line, spacing included
    bool usedFallback = false;
};

/// Fonts found through fontconfig and drawn with SDL_ttf. Characters the main
/// font lacks (Chinese in DejaVu Sans) come from the CJK fallback, the font
/// fontconfig matches for ":lang=zh-cn". Main thread only.
struct Fonts {
    /// The font file fontconfig picks for `family` (closest match), or "" when
    /// the machine has no font at all.
    static std::string FindFile(std::string_view family, FontStyle style = FontStyle::Normal);
    /// The file of the CJK fallback font, or "" when there is none.
    static std::string FallbackFile();
    /// The family name stored in a font file ("" when it cannot be opened).
    static std::string FamilyOf(const std::string& file);

    /// Breaks `text` for a box `boxWidth` pixels wide (wrapping only when the
    /// style wraps and boxWidth > 0). A missing font logs once and lays out nothing.
    static TextLayout Layout(std::string_view text, const TextStyle& style, float boxWidth);
    /// Width of the text on one line per explicit line break (no wrapping).
    static float PreferredWidth(std::string_view text, const TextStyle& style);
    /// Height of the text wrapped inside `boxWidth`.
    static float PreferredHeight(std::string_view text, const TextStyle& style, float boxWidth);

    /// Draws a layout in white on a transparent texture of the layout's size, each
    /// line aligned horizontally by the style (colour it when drawing). None when
    /// the layout is empty.
    static std::shared_ptr<Texture> Render(const TextLayout& layout, const TextStyle& style);
    /// Top-left corner of the layout inside a box of the given size, by alignment.
    static void AlignInBox(const TextLayout& layout, TextAnchor anchor, float boxWidth,
                           float boxHeight, float& x, float& y);

    /// Closes every cached font (tests; the next use opens them again).
    static void Shutdown();
};

}  // namespace engine
