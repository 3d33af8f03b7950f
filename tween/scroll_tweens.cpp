/*
 * Turns a scroll view's position accessors into float tweens. The lambdas use the reference
 * without a check, relying on the tween being dropped once its target, the same view, is
 * destroyed.
 */
#include "tween/scroll_tweens.h"

#include "engine/ui/scroll_rect.h"

namespace tween {

Tween HorizontalNormalizedPositionTo(engine::ScrollRect* view, float end, float duration) {
    // A null view starts nothing and yields an empty Tween.
    if (!view)
        return Tween();
    engine::Ref<engine::ScrollRect> ref(view);
    return Tweens::To([ref] { return ref->HorizontalNormalizedPosition(); },
                      [ref](float v) { ref->HorizontalNormalizedPosition(v); }, end, duration,
                      engine::Ref<engine::Object>(view));
}

Tween VerticalNormalizedPositionTo(engine::ScrollRect* view, float end, float duration) {
    if (!view)
        return Tween();
    engine::Ref<engine::ScrollRect> ref(view);
    return Tweens::To([ref] { return ref->VerticalNormalizedPosition(); },
                      [ref](float v) { ref->VerticalNormalizedPosition(v); }, end, duration,
                      engine::Ref<engine::Object>(view));
}

}  // namespace tween
