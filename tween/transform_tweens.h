#pragma once

// Tweens of a transform's local scale and local position. Each belongs to the
// transform: it stops silently when the object is destroyed, and
// Tweens::Kill(transform) stops it.

#include "engine/core/math.h"
#include "tween/tween.h"

namespace engine {
class App;
class Transform;
}  // namespace engine

namespace tween {

Tween LocalScaleTo(engine::Transform* transform, engine::Vector3 end, float duration);
Tween LocalMoveTo(engine::Transform* transform, engine::Vector3 end, float duration);
/// Only the x (or y) of the local position; the other axes stay free for others to move.
Tween LocalMoveX(engine::Transform* transform, float end, float duration);
Tween LocalMoveY(engine::Transform* transform, float end, float duration);

/// Drives every tween from the frame loop's tween stage, by game time.
void InstallTweens(engine::App& app);

}  // namespace tween
