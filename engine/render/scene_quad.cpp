/*
 * Turns a sprite's world corners into a screen quad with depth, colour and texture region.
 * AddWorldQuad projects the corners through the camera, rejects the quad by depth before touching
 * the list, and uses SetSpriteUv for the texture part.
 */
#include "engine/render/scene_quad.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

void SetSpriteUv(DrawItem& item, const Sprite& sprite) {
    const Texture* tex = sprite.GetTexture().get();
    // A missing or empty texture counts as size 1, which avoids dividing by zero.
    const float tw = tex && tex->Width() > 0 ? static_cast<float>(tex->Width()) : 1.0f;
    const float th = tex && tex->Height() > 0 ? static_cast<float>(tex->Height()) : 1.0f;
    const PixelRect& r = sprite.Rect();
    // With a 128-pixel-wide texture, x = 32 and w = 16 give u from 0.25 to 0.375.
    item.u0 = r.x / tw;
    item.v0 = r.y / th;
    item.u1 = (r.x + r.w) / tw;
    item.v1 = (r.y + r.h) / th;
}

DrawItem* AddWorldQuad(DrawList& list, const Camera& camera, const std::array<Vector3, 4>& corners,
                       const Sprite* sprite, Color color) {
    Vector3 s[4];
    for (int i = 0; i < 4; ++i)
        s[i] = camera.WorldToScreenPoint(corners[i]);
    // Corners 0 and 2 are opposite, so their mean is the depth of the quad's centre.
    const float depth = (s[0].z + s[2].z) * 0.5f;
    if (!camera.InDepthRange(depth))
        return nullptr;
    const float h = static_cast<float>(camera.PixelHeight());
    DrawItem& item = list.Add();
    // Draw corners run top-left, top-right, bottom-right, bottom-left with y down.
    const int order[4] = {1, 2, 3, 0};
    for (int i = 0; i < 4; ++i)
        item.corners[i] = {s[order[i]].x, h - s[order[i]].y};
    item.color = color;
    item.depth = depth;
    if (sprite) {
        item.texture = sprite->GetTexture().get();
        SetSpriteUv(item, *sprite);
    }
    return &item;
}

}  // namespace engine
