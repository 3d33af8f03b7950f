/*
 * Keeps each running tween as a shared state in one list and steps them all with a time delta. A
 * tween is added with closures that read the start value and write eased values, and the returned
 * handle shares that state, so calls on it affect the next step. Each step drops tweens whose
 * target is gone, waits out the delay, runs the begin closure once, then applies a fraction or
 * completes. Ending a tween only sets a flag; the list entry is removed at the end of a step, or
 * at once when everything is killed.
 */
#include "tween/tween.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"

namespace tween {
namespace detail {

struct TweenState {
    float delay = 0;
    float duration = 0;
    float elapsed = 0;
    Ease ease = kDefaultEase;
    bool started = false;
    bool ended = false;
    // Tells a tween that never had a target from one whose target was destroyed; both have an
    // empty `target`.
    bool hasTarget = false;
    engine::Ref<engine::Object> target;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> applyEnd;  // writes the exact end value; else apply(1)
    std::function<void()> onComplete;

    bool TargetGone() const { return hasTarget && !target; }

    void Start() {
        started = true;
        if (begin)
            begin();
    }

    // Writes the end value and runs on-complete; the caller has checked the target.
    void Complete() {
        // Set before any callback runs, so a Kill from inside one returns early instead of
        // completing the tween again.
        ended = true;
        // A tween completed during its delay still needs its begin closure, which may capture the
        // start value.
        if (!started)
            Start();
        if (applyEnd)
            applyEnd();
        else if (apply)
            apply(1.0f);
        // Checked again because writing the end value may have destroyed the target.
        if (onComplete && !TargetGone()) {
            auto callback = std::move(onComplete);
            callback();
        }
    }
};

}  // namespace detail

namespace {

std::vector<std::shared_ptr<detail::TweenState>>& All() {
    static std::vector<std::shared_ptr<detail::TweenState>> tweens;
    return tweens;
}

std::shared_ptr<detail::TweenState> Add(std::function<void()> begin,
                                        std::function<void(float)> apply, float duration,
                                        engine::Ref<engine::Object> target) {
    auto state = std::make_shared<detail::TweenState>();
    // Negative and NaN durations also fail the comparison and become 0, which completes on the
    // first step after the delay.
    state->duration = duration > 0 ? duration : 0;
    state->begin = std::move(begin);
    state->apply = std::move(apply);
    state->hasTarget = target.Identity() != nullptr;
    state->target = std::move(target);
    All().push_back(state);
    return state;
}

}  // namespace

Tween& Tween::Delay(float seconds) {
    if (state_ && !state_->started)
        state_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::Easing(Ease ease) {
    if (state_)
        state_->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_ && !state_->ended)
        state_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!state_ || state_->ended)
        return;
    if (complete && !state_->TargetGone()) {
        state_->Complete();
    }
    // Covers the path without completion. The state stays listed until the next Update sweeps it
    // out.
    state_->ended = true;
}

bool Tween::IsActive() const {
    return state_ && !state_->ended && !state_->TargetGone();
}

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end,
                 float duration, engine::Ref<engine::Object> target) {
    // Shared by both closures: begin fills it, apply reads it. With start 2 and end 10, a fraction
    // of 0.25 writes 4.
    auto start = std::make_shared<float>(0.0f);
    auto setter = std::make_shared<std::function<void(float)>>(std::move(set));
    auto state = Add([get = std::move(get), start] { *start = get ? get() : 0.0f; },
                     [setter, start, end](float f) {
                         if (*setter)
                             (*setter)(*start + (end - *start) * f);
                     },
                     duration, std::move(target));
    // Writes `end` itself, since start + (end - start) can round to a slightly different float.
    state->applyEnd = [setter, end] {
        if (*setter)
            (*setter)(end);
    };
    return Tween(state);
}

Tween Tweens::Custom(std::function<void()> begin, std::function<void(float)> apply, float duration,
                     engine::Ref<engine::Object> target) {
    return Tween(Add(std::move(begin), std::move(apply), duration, std::move(target)));
}

void Tweens::Update(float dt) {
    auto& all = All();
    // Tweens added by callbacks during this step wait for the next one.
    const std::size_t count = all.size();
    // KillAll from a callback empties the list under the loop: stop there.
    for (std::size_t i = 0; i < count && i < all.size(); ++i) {
        auto state = all[i];  // a callback may grow the list and move its storage
        if (state->ended)
            continue;
        if (state->TargetGone()) {
            state->ended = true;
            continue;
        }
        state->elapsed += dt;
        if (state->elapsed < state->delay)
            continue;
        if (!state->started) {
            state->Start();
            // The begin closure may have killed this tween or destroyed its target, so nothing may
            // be applied after it.
            if (state->ended || state->TargetGone()) {
                state->ended = true;
                continue;
            }
        }
        // Time past the delay counts toward the run: delay 0.5, duration 2 and elapsed 1.5 give
        // run 1.0, fraction 0.5.
        const float run = state->elapsed - state->delay;
        if (state->duration <= 0 || run >= state->duration) {
            state->Complete();
        } else if (state->apply) {
            state->apply(Evaluate(state->ease, run / state->duration));
        }
    }
    // Removal waits until the loop is over, so indices stay valid while callbacks run.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [](const auto& s) { return s->ended || s->TargetGone(); }),
              all.end());
}

void Tweens::Kill(const engine::Object* target, bool complete) {
    if (!target)
        return;
    // Copy: a completion callback may start new tweens.
    const auto snapshot = All();
    for (const auto& state : snapshot) {
        if (state->ended || state->target.Identity() != target)
            continue;
        Tween(state).Kill(complete);
    }
}

void Tweens::KillAll() {
    // Handles and a step in progress may still hold these states, so clearing the list alone would
    // leave them looking active.
    for (const auto& state : All())
        state->ended = true;
    All().clear();
}

int Tweens::ActiveCount() {
    int n = 0;
    // Killed or orphaned tweens can remain listed until the next step, so the list size would
    // overcount.
    for (const auto& state : All()) {
        if (!state->ended && !state->TargetGone())
            ++n;
    }
    return n;
}

}  // namespace tween
