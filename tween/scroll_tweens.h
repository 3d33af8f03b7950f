#pragma once

// Tweens of a scroll view's normalised position (0 at the left or bottom end,
// 1 at the right or top end). Each belongs to the scroll view: it stops
// silently when the view is destroyed, and Tweens::Kill(view) stops it.

#include "tween/tween.h"

namespace engine {
class ScrollRect;
}

namespace tween {

Tween HorizontalNormalizedPositionTo(engine::ScrollRect* view, float end, float duration);
Tween VerticalNormalizedPositionTo(engine::ScrollRect* view, float end, float duration);

}  // namespace tween
