#pragma once

#include <array>

#include "engine/core/math.h"

namespace engine {

class Camera;
class DrawList;
class Sprite;
struct DrawItem;

/// Adds a sprite quad given by its world corners (bottom-left, top-left,
/// top-right, bottom-right) as `camera` sees it; the depth is the distance in
/// front of the camera. Null when the quad lies outside the camera's clip planes.
/// Sorting keys and flags are left for the caller.
DrawItem* AddWorldQuad(DrawList& list, const Camera& camera, const std::array<Vector3, 4>& corners,
                       const Sprite* sprite, Color color);

/// Fills the texture region of `item` from the sprite's rect.
void SetSpriteUv(DrawItem& item, const Sprite& sprite);

}  // namespace engine
