#pragma once

// Tweens: a value moved from where it is to an end value over a duration,
// after an optional delay, along an easing curve, driven by game time from the
// frame loop. The start value is read when the tween starts (after its delay),
// so two tweens of one value queued with different delays chain naturally.
// A tween bound to a target object stops silently once the target is destroyed.

#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "tween/easing.h"

namespace tween {

namespace detail {
struct TweenState;
}

/// A handle to one tween; copies share it. An empty or ended tween ignores every call.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    /// Game seconds to wait before starting; set before the tween starts.
    Tween& Delay(float seconds);
    Tween& Easing(Ease ease);
    /// Runs once, right after the end value is written. Not run when killed
    /// without completing, or when the target is destroyed.
    Tween& OnComplete(std::function<void()> callback);
    /// Stops the tween; with `complete` it first writes the end value and runs on-complete.
    void Kill(bool complete = false);
    /// Waiting for its delay or running.
    bool IsActive() const;

private:
    std::shared_ptr<detail::TweenState> state_;
};

struct Tweens {
    /// Tweens a float read with `get` and written with `set` to `end` over
    /// `duration` game seconds (0: at the next step). With a `target`, the
    /// tween belongs to it: it stops silently once the target is gone, and
    /// Kill(target) stops it. `set` must not be called by anyone after the
    /// target dies, so it may use the target freely.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end,
                    float duration, engine::Ref<engine::Object> target = {});

    /// A tween of anything: `begin` runs when it starts (read the start value
    /// there), `apply` gets the eased fraction (0..1, beyond for back curves)
    /// every step, the last time exactly 1.
    static Tween Custom(std::function<void()> begin, std::function<void(float)> apply,
                        float duration, engine::Ref<engine::Object> target = {});

    /// Advances every tween by `dt` game seconds. The frame loop calls it once
    /// per frame; tweens created during the step first advance in the next one.
    static void Update(float dt);

    /// Stops every tween of `target`; with `complete`, each jumps to its end first.
    static void Kill(const engine::Object* target, bool complete = false);
    /// Stops every tween, running no callback (scene replacement, tests).
    static void KillAll();
    /// Tweens waiting or running.
    static int ActiveCount();
};

}  // namespace tween
