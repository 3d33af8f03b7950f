/*
 * Turns the enabled sprite renderers into draw items for a camera. OnEnable and OnDisable keep a
 * shared list, CollectAll walks it, and each renderer's Collect adds either one quad or, through
 * CollectSliced, up to nine. DrawnSize decides the local size for both paths, so WorldCorners
 * matches what is drawn. Sorting is not done here: each item only carries its layer rank and
 * order. RegisterType ties the same members to scene fields.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/enabled_list.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/scene_quad.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

// A local static is built on first use, so it is ready whatever order other static objects start
// in. The pointers do not own the renderers.
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}

}  // namespace

SpriteRenderer::SpriteRenderer() = default;

SpriteRenderer::~SpriteRenderer() {
    // Destroyed without OnDisable (world torn down): leave no dangling entry.
    if (slot_ >= 0)
        OnDisable();
}

void SpriteRenderer::OnEnable() {
    EnlistInOrder(Registry(), this, &SpriteRenderer::slot_);
}

void SpriteRenderer::OnDisable() {
    DelistInOrder(Registry(), this, &SpriteRenderer::slot_);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::AllEnabled() {
    return Registry();
}

// The default is looked up on each call and not stored, so an empty material_ keeps meaning "none
// was set".
const std::shared_ptr<Material>& SpriteRenderer::SharedMaterial() const {
    return material_ ? material_ : Material::Default();
}

const std::shared_ptr<Material>& SpriteRenderer::GetMaterial() {
    if (!ownMaterial_) {
        // The right side is evaluated first, so the copy is taken from the current material, or
        // from the default one if none was set. The flag then makes later calls return this same
        // copy.
        material_ = std::make_shared<Material>(*SharedMaterial());
        ownMaterial_ = true;
    }
    return material_;
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Transform* t = GetTransform();
    const Sprite* s = sprite_.Get();
    if (!s) {
        // Without a sprite there is no size to use, so the four corners collapse onto the object's
        // position.
        Vector3 p = t->Position();
        return {p, p, p, p};
    }
    const Placement2D m = t->LocalToWorld();
    const Vector2 size = DrawnSize(*s);
    const float w = size.x, h = size.y;
    // The pivot lands on the object's origin. A 200 by 100 pixel sprite at 100 pixels per unit
    // measures 2 by 1; with a centred pivot x runs from -1 to 1 and y from -0.5 to 0.5.
    const float x0 = -s->PivotX() * w, x1 = x0 + w;
    const float y0 = -s->PivotY() * h, y1 = y0 + h;
    return {m.Point({x0, y0, 0}), m.Point({x0, y1, 0}), m.Point({x1, y1, 0}), m.Point({x1, y0, 0})};
}

// Sliced mode without any border falls back to a single quad, which DrawnSize still stretches to
// size_.
bool SpriteRenderer::DrawsSliced() const {
    const Sprite* s = sprite_.Get();
    if (drawMode_ != DrawMode::Sliced || !s)
        return false;
    const SpriteBorder& b = s->Border();
    return b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0;
}

Vector2 SpriteRenderer::DrawnSize(const Sprite& sprite) const {
    // Both sides must be positive: a size of (3, 0) counts as unset and gives the sprite's own
    // size.
    if (drawMode_ == DrawMode::Sliced && size_.x > 0 && size_.y > 0)
        return size_;
    return {sprite.BoundsWidth(), sprite.BoundsHeight()};
}

// Collect has already checked that the sprite has a texture; this must not be called without one.
void SpriteRenderer::CollectSliced(DrawList& list, const Camera& camera, const Sprite& s) const {
    const Texture* tex = s.GetTexture().get();
    // An empty texture divides by 1, which keeps the coordinates finite.
    const float tw = tex->Width() > 0 ? static_cast<float>(tex->Width()) : 1.0f;
    const float th = tex->Height() > 0 ? static_cast<float>(tex->Height()) : 1.0f;
    const PixelRect& pr = s.Rect();
    const SpriteBorder& b = s.Border();
    const Vector2 size = DrawnSize(s);
    // The border at the sprite's own pixel size, in local units.
    const float unit = 1.0f / s.PixelsPerUnit();
    float left = b.left * unit, right = b.right * unit;
    float bottom = b.bottom * unit, top = b.top * unit;
    // Drawn smaller than its borders: they shrink in proportion.
    if (left + right > size.x && left + right > 0) {
        // With borders of 0.3 and 0.3 on a width of 0.3, f is 0.5: each border becomes 0.15 and
        // the middle column has no width. Only the geometry shrinks; the texture cuts below keep
        // the full border, so its picture is squeezed and not cropped.
        const float f = size.x / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > size.y && bottom + top > 0) {
        const float f = size.y / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const float x0 = -s.PivotX() * size.x, y0 = -s.PivotY() * size.y;
    const float xs[4] = {x0, x0 + left, x0 + size.x - right, x0 + size.x};
    const float ys[4] = {y0, y0 + bottom, y0 + size.y - top, y0 + size.y};
    // Four cut lines across the texture. A rect at x = 64, 32 wide, with borders of 8 on a 128
    // pixel texture gives 0.5, 0.5625, 0.6875 and 0.75.
    const float us[4] = {pr.x / tw, (pr.x + b.left) / tw, (pr.x + pr.w - b.right) / tw,
                         (pr.x + pr.w) / tw};
    // Texture rows run from the top: the sprite's bottom edge is its last row.
    const float vs[4] = {(pr.y + pr.h) / th, (pr.y + pr.h - b.bottom) / th, (pr.y + b.top) / th,
                         pr.y / th};
    // Placement, gray flag and layer rank are the same for all pieces, so they are worked out once
    // before the loop.
    const Placement2D m = GetTransform()->LocalToWorld();
    const bool gray = SharedMaterial()->DrawsGray();
    const int layer = SortingLayers::Rank(sortingLayerName_);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Pieces without area are left out: the column or row of a zero border, or a middle
            // that the borders have used up.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y])
                continue;
            const std::array<Vector3, 4> c = {
                m.Point({xs[x], ys[y], 0}), m.Point({xs[x], ys[y + 1], 0}),
                m.Point({xs[x + 1], ys[y + 1], 0}), m.Point({xs[x + 1], ys[y], 0})};
            DrawItem* item = AddWorldQuad(list, camera, c, &s, color_);
            if (!item)
                continue;
            // A flipped frame mirrors the pieces as well as each piece's picture.
            const int tx = flipX_ ? 2 - x : x;
            const int ty = flipY_ ? 2 - y : y;
            // With flipX_ the left column (x = 0) has tx = 2 and shows us[2] to us[3], the
            // picture's right border, which the item's own flip then mirrors.
            item->u0 = us[tx];
            item->u1 = us[tx + 1];
            // vs falls as y rises, so the higher index is the upper edge and v0 stays the smaller
            // value.
            item->v0 = vs[ty + 1];
            item->v1 = vs[ty];
            item->flipX = flipX_;
            item->flipY = flipY_;
            item->gray = gray;
            item->layer = layer;
            item->order = sortingOrder_;
        }
    }
}

void SpriteRenderer::Collect(DrawList& list, const Camera& camera) const {
    const Sprite* s = sprite_.Get();
    if (!s || !s->GetTexture())
        return;
    if (DrawsSliced()) {
        CollectSliced(list, camera, *s);
        return;
    }
    const std::array<Vector3, 4> c = WorldCorners();
    // The texture coordinates are left as AddWorldQuad set them from the sprite; only the sliced
    // path replaces them.
    DrawItem* item = AddWorldQuad(list, camera, c, s, color_);
    if (!item)
        return;
    item->flipX = flipX_;
    item->flipY = flipY_;
    item->gray = SharedMaterial()->DrawsGray();
    item->layer = SortingLayers::Rank(sortingLayerName_);
    item->order = sortingOrder_;
}

void SpriteRenderer::CollectAll(DrawList& list, const Camera& camera) {
    for (const SpriteRenderer* r : Registry())
        r->Collect(list, camera);
}

void SpriteRenderer::RegisterType(TypeRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName_)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder_)
        .Enum("drawMode", &SpriteRenderer::drawMode_,
              {{"Simple", DrawMode::Simple}, {"Sliced", DrawMode::Sliced}})
        .Field("size", &SpriteRenderer::size_)
        .Custom(
            "material",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                std::string shader;
                if (!fields::Read(v, shader, ctx))
                    return;
                // An unknown shader is reported and leaves the renderer's material as it was.
                auto found = Shader::Find(shader);
                if (!found) {
                    ctx.Report(v, "unknown shader \"" + shader + "\"; default material kept");
                    return;
                }
                static_cast<SpriteRenderer&>(c).SharedMaterial(std::make_shared<Material>(found));
            },
            [](Component& to, const Component& from, const CopyContext&) {
                auto& dst = static_cast<SpriteRenderer&>(to);
                const auto& src = static_cast<const SpriteRenderer&>(from);
                // A copy keeps sharing the material, except one the original owned.
                dst.material_ = src.ownMaterial_ && src.material_
                                    ? std::make_shared<Material>(*src.material_)
                                    : src.material_;
                // Copied with the material so that GetMaterial on the copy knows whether it still
                // has to make its own.
                dst.ownMaterial_ = src.ownMaterial_;
            })
        .Custom(
            "grayKeyword",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                bool gray = false;
                if (!fields::Read(v, gray, ctx))
                    return;
                auto& r = static_cast<SpriteRenderer&>(c);
                // Both branches go through GetMaterial, so even a false value gives this renderer
                // its own material, and the shared or default one is never changed. The copy step
                // below is empty because the "material" field already carries the material over.
                if (gray)
                    r.GetMaterial()->EnableKeyword(kGrayKeyword);
                else
                    r.GetMaterial()->DisableKeyword(kGrayKeyword);
            },
            [](Component&, const Component&, const CopyContext&) {});
}

}  // namespace engine
