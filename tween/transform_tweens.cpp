/*
 * Animates a transform's local scale and position, and hooks the tween list into the app's frame
 * loop. Whole vectors are interpolated here from a recorded start by the eased fraction, while
 * single axes become plain float tweens. Both kinds have the transform as their target and move
 * only when Tweens::Update runs.
 */
#include "tween/transform_tweens.h"

#include <memory>

#include "engine/app/app.h"
#include "engine/core/transform.h"

namespace tween {
namespace {

// A Vector3 tween through a getter and a setter of the transform.
template <class Get, class Set>
Tween VectorTo(engine::Transform* transform, engine::Vector3 end, float duration, Get get,
               Set set) {
    if (!transform)
        return Tween();
    engine::Ref<engine::Transform> ref(transform);
    // Shared because the two lambdas below need the same vector: the first stores the start in it
    // and the second reads it.
    auto start = std::make_shared<engine::Vector3>();
    return Tweens::Custom(
        [ref, start, get] {
            if (ref)
                *start = get(*ref);
        },
        [ref, start, end, set](float f) {
            if (!ref)
                return;
            // Writes the end itself, as the interpolation could miss it by rounding. The test is
            // for equality because back curves push f above 1 in mid-run, such as 1.0877 for
            // OutBack at half time.
            if (f == 1.0f)
                set(*ref, end);
            else
                set(*ref, *start + (end - *start) * f);
        },
        duration, engine::Ref<engine::Object>(transform));
}

// One axis of the local position.
Tween AxisTo(engine::Transform* transform, int axis, float end, float duration) {
    if (!transform)
        return Tween();
    engine::Ref<engine::Transform> ref(transform);
    return Tweens::To(
        [ref, axis] {
            const engine::Vector3 p = ref->LocalPosition();
            // Axis 0 is x; any other value means y.
            return axis == 0 ? p.x : p.y;
        },
        [ref, axis](float v) {
            // Reads the position afresh on each write, so only the chosen component changes and an
            // x and a y tween can run together.
            engine::Vector3 p = ref->LocalPosition();
            (axis == 0 ? p.x : p.y) = v;
            ref->LocalPosition(p);
        },
        end, duration, engine::Ref<engine::Object>(transform));
}

}  // namespace

Tween LocalScaleTo(engine::Transform* transform, engine::Vector3 end, float duration) {
    return VectorTo(
        transform, end, duration, [](engine::Transform& t) { return t.LocalScale(); },
        [](engine::Transform& t, engine::Vector3 v) { t.LocalScale(v); });
}

Tween LocalMoveTo(engine::Transform* transform, engine::Vector3 end, float duration) {
    return VectorTo(
        transform, end, duration, [](engine::Transform& t) { return t.LocalPosition(); },
        [](engine::Transform& t, engine::Vector3 v) { t.LocalPosition(v); });
}

Tween LocalMoveX(engine::Transform* transform, float end, float duration) {
    return AxisTo(transform, 0, end, duration);
}

Tween LocalMoveY(engine::Transform* transform, float end, float duration) {
    return AxisTo(transform, 1, end, duration);
}

void InstallTweens(engine::App& app) {
    // The lambda captures nothing: the tween list is static, and the app supplies only the frame
    // time.
    app.AddSystem(engine::FrameStage::Tween, "tweens", [](float dt) { Tweens::Update(dt); });
}

}  // namespace tween
