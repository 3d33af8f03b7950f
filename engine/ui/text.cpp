/*
 * Draws a string as one textured quad and answers how large it would like to be. Measuring and
 * drawing are separate paths with separate caches: measurement works at one pixel per canvas unit,
 * while drawing lays out and rasterises at the on-screen scale, so glyphs match the pixels they
 * land on. Both build their font settings through one helper, and both compare the current
 * settings with a stored snapshot before redoing work. Layout, rasterising and alignment are
 * delegated to Fonts.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/rect_transform.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"

namespace engine {

namespace {
// Glyphs are rasterised at the drawn size: beyond this a text would ask for gigabytes.
constexpr int kMaxFontPixels = 1024;
constexpr int kMaxWrapPixels = 1 << 20;
}  // namespace

Text::Text() = default;
Text::~Text() = default;

TextStyle Text::Style(float pixelScale, bool wrap) const {
    TextStyle style;
    style.font = font_;
    // Rounds to whole pixels and keeps the result in 1..1024: size 14 at scale 1.5 gives 21, while
    // 600 at scale 2 is held to 1024.
    style.size = std::clamp(RoundToInt(fontSize_ * pixelScale), 1, kMaxFontPixels);
    style.style = fontStyle_;
    style.lineSpacing = lineSpacing_;
    style.alignment = alignment_;
    style.wrap = wrap;
    return style;
}

float Text::BoxWidth() const {
    const RectTransform* rt = GetGameObject()->GetRectTransform();
    return rt ? rt->GetRect().width : 0;
}

float Text::BoxHeight() const {
    const RectTransform* rt = GetGameObject()->GetRectTransform();
    return rt ? rt->GetRect().height : 0;
}

namespace {
// Measurements are taken at the design size: one canvas unit is one pixel.
constexpr float kMeasureScale = 1.0f;
}  // namespace

float Text::PreferredWidth() const {
    (void)PreferredHeight();  // refreshes the cache
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    // Zero stands for no wrapping width, so switching a 200-unit box from Wrap to Overflow changes
    // this value to 0 and forces a new measurement below.
    const float box = wrap ? BoxWidth() : 0;
    if (!measuredFor_.Matches(*this, fontSize_, 0) || box != measuredBox_) {
        measuredFor_ = Made{text_,        font_,      fontSize_,         0,          fontStyle_,
                            lineSpacing_, alignment_, verticalOverflow_, BoxHeight()};
        measuredBox_ = box;
        if (text_.empty()) {
            preferredWidth_ = preferredHeight_ = 0;
            lineCount_ = 0;
        } else {
            // A box without width is measured unwrapped, even in Wrap mode.
            const TextStyle style = Style(kMeasureScale, wrap && box > 0);
            preferredWidth_ = Fonts::PreferredWidth(text_, style) / kMeasureScale;
            const TextLayout layout = Fonts::Layout(text_, style, box * kMeasureScale);
            preferredHeight_ = layout.height / kMeasureScale;
            lineCount_ = static_cast<int>(layout.lines.size());
        }
    }
    return preferredHeight_;
}

// Counts lines at the design size and before any truncation, so it can exceed the number of lines
// drawn.
int Text::LineCount() const {
    (void)PreferredHeight();
    return lineCount_;
}

void Text::SetNativeSize() {
    RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt)
        return;
    // Wrapping is switched off while measuring, otherwise the current box width would shape the
    // result; the mode must be restored before returning.
    const HorizontalWrapMode keep = horizontalOverflow_;
    horizontalOverflow_ = HorizontalWrapMode::Overflow;
    const float w = PreferredWidth();
    const float h = PreferredHeight();
    horizontalOverflow_ = keep;
    rt->AnchorMax(rt->AnchorMin());
    rt->SizeDelta({std::ceil(w), std::ceil(h)});
}

void Text::Populate(UIDrawContext& ctx) {
    const RectTransform* rt = GetGameObject()->GetRectTransform();
    if (!rt || text_.empty())
        return;
    const Rect r = rt->GetRect();
    // Screen pixels per canvas unit at this graphic.
    const Placement2D m = ctx.worldToScreen * GetTransform()->LocalToWorld();
    const Vector3 unit = m.Vector({1, 0, 0});
    // Length of the transformed x axis, so rotation does not affect it. The lower limit keeps the
    // divisions by scale further down finite when the object is scaled to zero.
    const float scale = std::max(1e-4f, std::sqrt(unit.x * unit.x + unit.y * unit.y));
    const bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    const TextStyle style = Style(scale, wrap);
    // Rounded to the nearest pixel, so tiny changes in width need not cause a new render: 100.3
    // units at scale 1.5 is 150.45, giving 150.
    const int wrapPixels =
        wrap ? std::clamp(FloorToInt(r.width * scale + 0.5f), 0, kMaxWrapPixels) : 0;
    if (!texture_ || !made_.Matches(*this, style.size, wrapPixels)) {
        TextLayout layout =
            Fonts::Layout(text_, style, wrapPixels > 0 ? static_cast<float>(wrapPixels) : 0);
        // For a height of 50 at scale 2 and 30-pixel lines, 100 / 30 leaves 3 lines. The small
        // addition stops float error from dropping a line that fits exactly. Width is recomputed
        // because the widest line may be among those removed.
        if (verticalOverflow_ == VerticalWrapMode::Truncate && layout.lineHeight > 0) {
            // Only the lines that fit the box's height (at least one) are drawn.
            const auto fit = static_cast<std::size_t>(
                std::clamp(FloorToInt(r.height * scale / layout.lineHeight + 1e-3f), 1, 1 << 20));
            if (layout.lines.size() > fit) {
                layout.lines.resize(fit);
                layout.height = layout.lineHeight * static_cast<float>(fit);
                layout.width = 0;
                for (const TextLine& line : layout.lines)
                    layout.width = std::max(layout.width, line.width);
            }
        }
        texture_ = Fonts::Render(layout, style);
        layoutWidth_ = layout.width;
        layoutHeight_ = layout.height;
        made_ = Made{text_,        font_,      style.size,        wrapPixels, fontStyle_,
                     lineSpacing_, alignment_, verticalOverflow_, r.height};
    }
    // With no texture nothing is drawn, and the next call tries to render again.
    if (!texture_)
        return;
    // Only the stored size is needed for alignment, so a cached texture can be placed without a
    // new layout.
    TextLayout box;
    box.width = layoutWidth_;
    box.height = layoutHeight_;
    float x = 0, y = 0;
    Fonts::AlignInBox(box, alignment_, r.width * scale, r.height * scale, x, y);
    const float left = r.XMin() + x / scale;
    // The offset from alignment is in pixels measured down from the top edge, hence the division
    // by scale and the subtraction.
    const float top = r.YMax() - y / scale;
    // The quad takes the texture's own size, so one texel covers one screen pixel: 200 pixels at
    // scale 2 span 100 units.
    const float w = texture_->Width() / scale;
    const float h = texture_->Height() / scale;
    AddQuad(ctx, {left, top - h}, {left + w, top}, texture_.get(), 0, 0, 1, 1, DrawColor(),
            MaterialForRendering()->DrawsGray());
}

void Text::RegisterType(TypeRegistry& registry) {
    registry.Register<Text>("Text")
        .RequiresRectTransform()
        .Field("text", &Text::text_)
        .Field("font", &Text::font_)
        .Property("fontSize", &Text::FontSize, &Text::FontSize)
        .Enum("fontStyle", &Text::fontStyle_,
              {{"Normal", FontStyle::Normal},
               {"Bold", FontStyle::Bold},
               {"Italic", FontStyle::Italic},
               {"BoldAndItalic", FontStyle::BoldAndItalic}})
        .Field("lineSpacing", &Text::lineSpacing_)
        .Enum("alignment", &Text::alignment_, TextAnchorNames())
        .Enum("horizontalOverflow", &Text::horizontalOverflow_,
              {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}})
        .Enum("verticalOverflow", &Text::verticalOverflow_,
              {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}})
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::RaycastTargetFlag, &Graphic::RaycastTargetFlag)
        .Method("SetText", &Text::SetText);
}

}  // namespace engine
