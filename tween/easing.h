#pragma once

// Easing curves: each maps progress t in [0, 1] to an eased fraction, 0 at
// t = 0 and 1 at t = 1. The formulas are our own, written from the usual
// polynomial and "back" (overshooting cubic) shapes.

#include <optional>
#include <string_view>

namespace tween {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
};

/// The easing of a tween that names none: a gentle quadratic slow-down.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// How far the back curves overshoot: OutBack peaks about 10% past its end.
inline constexpr float kBackOvershoot = 1.70158f;

/// The eased fraction at progress `t`; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

/// "Linear", "OutBack", "OutQuart", ...; none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace tween
