/*
 * Turns the enabled sprite renderers into quads in a draw list. OnEnable and OnDisable maintain
 * one registry of raw pointers; CollectAll walks it for a camera, and Collect computes each
 * sprite's world corners, then fills in the flips, gray flag and sorting keys. A renderer without
 * a material falls back to the default one, and GetMaterial makes a private copy before anything
 * is changed. RegisterType ties the same members to scene fields and to the copying of components.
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

// A function-local static is built on first use, so the list exists whenever the first renderer
// enlists.
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}

}  // namespace

SpriteRenderer::SpriteRenderer() = default;

// slot_ starts at -1, and a value of 0 or more means the renderer is still in the registry. Inside
// a destructor the virtual call runs this class's own OnDisable.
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

// The fallback is not stored: material_ stays null, so the renderer keeps using whatever
// Material::Default() returns.
const std::shared_ptr<Material>& SpriteRenderer::SharedMaterial() const {
    return material_ ? material_ : Material::Default();
}

const std::shared_ptr<Material>& SpriteRenderer::GetMaterial() {
    // The copy starts from the default material when none was set. ownMaterial_ then makes later
    // calls return material_ without copying again.
    if (!ownMaterial_) {
        material_ = std::make_shared<Material>(*SharedMaterial());
        ownMaterial_ = true;
    }
    return material_;
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    const Transform* t = GetTransform();
    const Sprite* s = sprite_.Get();
    if (!s) {
        Vector3 p = t->Position();
        return {p, p, p, p};
    }
    const Placement2D m = t->LocalToWorld();
    const float w = s->BoundsWidth(), h = s->BoundsHeight();
    // The pivot lands on the object's origin. A 200 x 100 pixel sprite at 100 pixels per unit is 2
    // x 1 units; with pivot (0.5, 0.5) x runs from -1 to 1 and y from -0.5 to 0.5, while pivot (0,
    // 0) puts the bottom-left corner on the object.
    const float x0 = -s->PivotX() * w, x1 = x0 + w;
    const float y0 = -s->PivotY() * h, y1 = y0 + h;
    return {m.Point({x0, y0, 0}), m.Point({x0, y1, 0}), m.Point({x1, y1, 0}), m.Point({x1, y0, 0})};
}

void SpriteRenderer::Collect(DrawList& list, const Camera& camera) const {
    const Sprite* s = sprite_.Get();
    if (!s || !s->GetTexture())
        return;
    const std::array<Vector3, 4> c = WorldCorners();
    DrawItem* item = AddWorldQuad(list, camera, c, s, color_);
    if (!item)
        return;
    // Flips travel as flags on the item; the corners stay in the same order and place whether or
    // not the sprite is flipped.
    item->flipX = flipX_;
    item->flipY = flipY_;
    item->gray = SharedMaterial()->DrawsGray();
    item->layer = SortingLayers::Rank(sortingLayerName_);
    item->order = sortingOrder_;
}

void SpriteRenderer::CollectAll(DrawList& list, const Camera& camera) {
    // Nothing reached from this loop may enable or disable a sprite renderer, as that would change
    // the vector being walked.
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
        .Custom(
            "material",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                std::string shader;
                if (!fields::Read(v, shader, ctx))
                    return;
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
                dst.ownMaterial_ = src.ownMaterial_;
            })
        .Custom(
            "grayKeyword",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                bool gray = false;
                if (!fields::Read(v, gray, ctx))
                    return;
                // The keyword is set through GetMaterial so that a renderer still on a shared or
                // default material gets its own copy first; even a false value makes that copy.
                // The field's copy step is empty because the keyword belongs to the material,
                // which the "material" entry already copies.
                auto& r = static_cast<SpriteRenderer&>(c);
                if (gray)
                    r.GetMaterial()->EnableKeyword(kGrayKeyword);
                else
                    r.GetMaterial()->DisableKeyword(kGrayKeyword);
            },
            [](Component&, const Component&, const CopyContext&) {});
}

}  // namespace engine
