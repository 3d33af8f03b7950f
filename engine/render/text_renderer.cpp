/*
 * Draws each enabled text renderer as one textured quad. Collect lays the text out at the camera's
 * resolution, keeps the resulting texture, and makes it again only when the text, font, pixel
 * size, wrapping width or alignment changes. Colour goes on the quad instead, so animating it
 * costs no new layout. The enabled list works as it does for sprites: OnEnable adds, OnDisable
 * removes, CollectAll walks it.
 */
#include "engine/render/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enabled_list.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_quad.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

std::vector<TextRenderer*>& Registry() {
    static std::vector<TextRenderer*> renderers;
    return renderers;
}

}  // namespace

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    if (slot_ >= 0)
        OnDisable();
}

void TextRenderer::OnEnable() {
    EnlistInOrder(Registry(), this, &TextRenderer::slot_);
}

void TextRenderer::OnDisable() {
    DelistInOrder(Registry(), this, &TextRenderer::slot_);
}

void TextRenderer::CollectAll(DrawList& list, const Camera& camera) {
    for (TextRenderer* r : Registry())
        r->Collect(list, camera);
}

void TextRenderer::Collect(DrawList& list, const Camera& camera) {
    if (text_.empty() || fontSize_ <= 0)
        return;
    // Screen pixels per design pixel.
    const float scale = camera.PixelsPerUnit() / kDefaultPixelsPerUnit;
    // Font size 32 with a camera at 150 pixels per unit gives a scale of 1.5 and 48 pixels. The
    // clamp keeps tiny text at one pixel or more and limits the texture made for a close zoom.
    const int pixels = std::clamp(RoundToInt(fontSize_ * scale), 1, 1024);
    const int wrapPixels = std::clamp(RoundToInt(width_ * scale), -(1 << 20), 1 << 20);
    // Comparing rounded pixels means a small zoom that rounds to the same sizes reuses the
    // texture. A missing texture is tried again on every call.
    if (!texture_ || madeText_ != text_ || madeFont_ != font_ || madePixels_ != pixels ||
        madeWidth_ != wrapPixels || madeAlignment_ != alignment_) {
        TextStyle style;
        style.font = font_;
        style.size = pixels;
        style.alignment = alignment_;
        style.wrap = wrapPixels > 0;
        texture_ =
            Fonts::Render(Fonts::Layout(text_, style, static_cast<float>(wrapPixels)), style);
        madeText_ = text_;
        madeFont_ = font_;
        madePixels_ = pixels;
        madeWidth_ = wrapPixels;
        madeAlignment_ = alignment_;
    }
    if (!texture_)
        return;
    // One texture pixel covers one screen pixel: 300 pixels at 150 per unit are 2 units wide.
    const float unitsPerPixel = 1.0f / camera.PixelsPerUnit();
    const float w = texture_->Width() * unitsPerPixel;
    const float h = texture_->Height() * unitsPerPixel;
    // Stored before the quad is added, so the size is current even when no item comes back.
    drawnSize_ = {w, h};
    // The anchor's number is read as a cell of a 3 by 3 grid, row by row. Value 4 gives column 1
    // and row 1, centring the block on the object; value 0 puts its top-left corner there.
    const int col = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;
    const float x0 = -w * (col * 0.5f);
    const float y1 = h * (row * 0.5f);  // top edge relative to the object
    const Placement2D m = GetTransform()->LocalToWorld();
    const std::array<Vector3, 4> corners = {m.Point({x0, y1 - h, 0}), m.Point({x0, y1, 0}),
                                            m.Point({x0 + w, y1, 0}), m.Point({x0 + w, y1 - h, 0})};
    DrawItem* item = AddWorldQuad(list, camera, corners, nullptr, color_);
    if (!item)
        return;
    // No sprite was passed, so the texture is set here. The item does not own it: texture_ must
    // stay in place until the list has been drawn.
    item->texture = texture_.get();
    item->layer = SortingLayers::Rank(sortingLayerName_);
    item->order = sortingOrder_;
}

void TextRenderer::RegisterType(TypeRegistry& registry) {
    registry.Register<TextRenderer>("TextRenderer")
        .Field("text", &TextRenderer::text_)
        .Field("font", &TextRenderer::font_)
        .Field("fontSize", &TextRenderer::fontSize_)
        .Field("color", &TextRenderer::color_)
        .Enum("alignment", &TextRenderer::alignment_, TextAnchorNames())
        .Field("width", &TextRenderer::width_)
        .Field("sortingLayerName", &TextRenderer::sortingLayerName_)
        .Field("sortingOrder", &TextRenderer::sortingOrder_);
}

}  // namespace engine
