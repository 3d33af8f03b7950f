/*
 * Draws a sprite or a plain colour as quads and reports the sprite's size to the layout code.
 * Populate chooses between a single quad and a grid of up to nine whose corner pieces keep their
 * size, and hands each piece to AddQuad. Native size, preferred size and border widths go through
 * the same pixel-to-unit conversion, so they agree with each other. The scene fields for the
 * shader and the gray keyword both edit the graphic's one material, so their loaders take care to
 * keep each other's result.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

/// Canvas units per pixel of the sprite.
float UnitsPerPixel(const Sprite& sprite, const Canvas* canvas) {
    // With a reference of 100, a sprite at 200 pixels per unit gives 0.5, so 64 of its pixels
    // cover 32 canvas units.
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return reference / sprite.PixelsPerUnit();
}

}  // namespace

Sprite* Image::ActiveSprite() const {
    if (Sprite* o = overrideSprite_.Get())
        return o;
    return sprite_.Get();
}

void Image::SetNativeSize() {
    const Sprite* sp = ActiveSprite();
    RectTransform* rt = GetRectTransform();
    if (!sp || !rt)
        return;
    const float k = UnitsPerPixel(*sp, GetCanvas());
    // With both anchors at one point SizeDelta is the size itself; with anchors apart it would add
    // to the span between them.
    rt->AnchorMax(rt->AnchorMin());
    rt->SizeDelta({sp->Rect().w * k, sp->Rect().h * k});
}

float Image::PreferredWidth() const {
    const Sprite* sp = ActiveSprite();
    return sp ? sp->Rect().w * UnitsPerPixel(*sp, GetCanvas()) : 0;
}

float Image::PreferredHeight() const {
    const Sprite* sp = ActiveSprite();
    return sp ? sp->Rect().h * UnitsPerPixel(*sp, GetCanvas()) : 0;
}

void Image::Populate(UIDrawContext& ctx) {
    const RectTransform* rt = GetRectTransform();
    if (!rt)
        return;
    Rect r = rt->GetRect();
    const Color color = DrawColor();
    // Asks the material after the modifiers have run, so a modifier can switch a graphic to gray.
    const bool gray = MaterialForRendering()->DrawsGray();
    Sprite* sp = ActiveSprite();
    if (!sp) {
        AddQuad(ctx, r.Min(), r.Max(), nullptr, 0, 0, 1, 1, color, gray);
        return;
    }
    Texture* tex = sp->GetTexture().get();
    // A size of 1 stands in for a missing or empty texture and keeps the divisions below defined.
    const float tw = tex && tex->Width() > 0 ? static_cast<float>(tex->Width()) : 1.0f;
    const float th = tex && tex->Height() > 0 ? static_cast<float>(tex->Height()) : 1.0f;
    const PixelRect& pr = sp->Rect();
    // A sprite 64 pixels wide at x = 32 in a texture 256 wide spans u from 0.125 to 0.375.
    const float u0 = pr.x / tw, v0 = pr.y / th;
    const float u1 = (pr.x + pr.w) / tw, v1 = (pr.y + pr.h) / th;
    const SpriteBorder& b = sp->Border();
    const bool bordered = b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0;

    if (type_ == Type::Sliced && bordered) {
        // Borders are scaled to canvas units for the positions only; the texture coordinates below
        // use the unscaled pixels.
        const float k = UnitsPerPixel(*sp, ctx.canvas);
        float left = b.left * k, right = b.right * k, bottom = b.bottom * k, top = b.top * k;
        // A rectangle smaller than its borders shrinks them in proportion.
        if (left + right > r.width && left + right > 0) {
            // Borders of 30 and 10 in a width of 20 give f = 0.5, so they become 15 and 5 and the
            // middle column has no width left.
            const float f = r.width / (left + right);
            left *= f;
            right *= f;
        }
        if (bottom + top > r.height && bottom + top > 0) {
            const float f = r.height / (bottom + top);
            bottom *= f;
            top *= f;
        }
        const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
        const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
        const float us[4] = {u0, u0 + b.left / tw, u1 - b.right / tw, u1};
        // Texture rows run from the top: the bottom edge is v1.
        const float vs[4] = {v1, v1 - b.bottom / th, v0 + b.top / th, v0};
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                if (x == 1 && y == 1 && !fillCenter_)
                    continue;
                // Skips cells without area, such as the left column of a sprite with no left
                // border or a middle squeezed out by the borders.
                if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y])
                    continue;
                // AddQuad takes the top v first, and a cell's top edge is at index y + 1, hence
                // the swapped order of the vs entries.
                AddQuad(ctx, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, tex, us[x], vs[y + 1],
                        us[x + 1], vs[y], color, gray);
            }
        }
        return;
    }
    // Only the single quad gets here, since the sliced path has returned. Shrinking the longer
    // side by its pivot share leaves the pivot in place: a 2:1 sprite in a 100 by 100 rectangle
    // gets height 50, and a pivot of 0.5 moves the bottom up by 25.
    if (preserveAspect_ && pr.w > 0 && pr.h > 0 && r.width > 0 && r.height > 0) {
        const float aspect = static_cast<float>(pr.w) / pr.h;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * rt->Pivot().x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * rt->Pivot().y;
            r.height = h;
        }
    }
    AddQuad(ctx, r.Min(), r.Max(), tex, u0, v0, u1, v1, color, gray);
}

void Image::RegisterType(TypeRegistry& registry) {
    registry.Register<Image>("Image")
        .RequiresRectTransform()
        .Field("sprite", &Image::sprite_)
        .Field("overrideSprite", &Image::overrideSprite_)
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::RaycastTargetFlag, &Graphic::RaycastTargetFlag)
        .Custom(
            "material",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                std::string shader;
                if (!fields::Read(v, shader, ctx))
                    return;
                auto found = Shader::Find(shader);
                if (!found) {
                    ctx.Report(v, "unknown shader '" + shader + "'");
                    return;
                }
                auto& g = static_cast<Graphic&>(c);
                auto m = std::make_shared<Material>(found);
                // Carries the gray setting over to the new material, so the result is the same
                // whichever of the two fields is read first.
                if (g.GetMaterial()->IsKeywordEnabled(kGrayKeyword))
                    m->EnableKeyword(kGrayKeyword);
                g.SetMaterial(std::move(m));
            },
            [](Component& to, const Component& from, const CopyContext&) {
                // A copy gets a material of its own, as a fresh instance would.
                auto m = static_cast<const Graphic&>(from).GetMaterial();
                // A graphic on the default material is copied as null, which keeps the copy on the
                // shared default as well.
                static_cast<Graphic&>(to).SetMaterial(
                    m == Material::Default() ? nullptr : std::make_shared<Material>(*m));
            })
        .Custom(
            "grayKeyword",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                bool on = false;
                if (!fields::Read(v, on, ctx))
                    return;
                auto& g = static_cast<Graphic&>(c);
                // The default material is shared, so changing its keyword would affect the other
                // graphics that use it. A graphic still on the default gets a material of its own
                // first.
                auto m = g.GetMaterial() == Material::Default()
                             ? std::make_shared<Material>(Shader::Find(kUIShaderName))
                             : g.GetMaterial();
                if (on)
                    m->EnableKeyword(kGrayKeyword);
                else
                    m->DisableKeyword(kGrayKeyword);
                g.SetMaterial(std::move(m));
            },
            [](Component&, const Component&, const CopyContext&) {})
        .Enum("type", &Image::type_, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}})
        // "type" of a component entry names the component, so data writes this one.
        .Enum("imageType", &Image::type_, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}})
        .Field("preserveAspect", &Image::preserveAspect_)
        .Field("fillCenter", &Image::fillCenter_)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
