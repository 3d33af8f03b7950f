#pragma once

#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

class Texture;
class TypeRegistry;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

/// Text set inside its rectangle: wrapped to the rectangle's width (unless it
/// overflows), aligned by `alignment`. Sizes are canvas units; the text is set at
/// the screen's resolution so it stays sharp. Characters the font lacks (Chinese
/// in DejaVu Sans) come from the CJK fallback font.
class Text : public Graphic, public ILayoutElement {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// A fontconfig family name ("DejaVu Sans").
    const std::string& Font() const { return font_; }
    void Font(std::string family) { font_ = std::move(family); }
    int FontSize() const { return fontSize_; }
    void FontSize(int size) { fontSize_ = size > 0 ? size : 1; }
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    float LineSpacing() const { return lineSpacing_; }
    void LineSpacing(float spacing) { lineSpacing_ = spacing; }
    TextAnchor Alignment() const { return alignment_; }
    void Alignment(TextAnchor anchor) { alignment_ = anchor; }
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void HorizontalOverflow(HorizontalWrapMode mode) { horizontalOverflow_ = mode; }
    /// Truncate draws only the lines that fit the rectangle's height.
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void VerticalOverflow(VerticalWrapMode mode) { verticalOverflow_ = mode; }

    /// Width of the text on one line per explicit line break, in canvas units.
    float PreferredWidth() const override;
    /// Height of the text wrapped inside the rectangle's width, in canvas units.
    float PreferredHeight() const override;
    /// Lines the text takes in its rectangle (all of them, truncated or not).
    int LineCount() const;

    void SetNativeSize() override;
    void Populate(UIDrawContext& ctx) override;

    /// Scene fields: text, font, fontSize, fontStyle, lineSpacing, alignment,
    /// horizontalOverflow, verticalOverflow, color, raycastTarget.
    static void RegisterType(TypeRegistry& registry);

private:
    TextStyle Style(float pixelScale, bool wrap) const;
    float BoxWidth() const;
    float BoxHeight() const;

    std::string text_;
    std::string font_ = "DejaVu Sans";
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Overflow;

    // The last texture set, and what it was set from.
    struct Made {
        std::string text, font;
        int pixels = 0, wrapPixels = 0;
        FontStyle style = FontStyle::Normal;
        float lineSpacing = 1;
        TextAnchor alignment = TextAnchor::UpperLeft;
        VerticalWrapMode vertical = VerticalWrapMode::Overflow;
        float boxHeight = 0;
        bool operator==(const Made&) const = default;
        /// Whether it was made from this text's settings at `px` and `wrapPx` (no copies).
        bool Matches(const Text& t, int px, int wrapPx) const {
            return pixels == px && wrapPixels == wrapPx && style == t.fontStyle_ &&
                   lineSpacing == t.lineSpacing_ && alignment == t.alignment_ &&
                   vertical == t.verticalOverflow_ &&
                   (vertical == VerticalWrapMode::Overflow || boxHeight == t.BoxHeight()) &&
                   text == t.text_ && font == t.font_;
        }
    };
    std::shared_ptr<Texture> texture_;
    Made made_;
    float layoutWidth_ = 0, layoutHeight_ = 0;  // pixels of the last layout
    // Measurements, cached by what they depend on.
    mutable Made measuredFor_;
    mutable float measuredBox_ = -1;
    mutable float preferredWidth_ = 0, preferredHeight_ = 0;
    mutable int lineCount_ = 0;
};

}  // namespace engine
