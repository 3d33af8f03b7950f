/*
 * Computes eased fractions and converts easings to and from their names. Evaluate settles progress
 * at or beyond the ends first, then shapes the rest from one in-curve per family. Out-curves flip
 * it in time and value, 1 - f(1 - t), and two-sided curves join a half-size copy of each at t =
 * 0.5.
 */
#include "tween/easing.h"

#include <array>
#include <utility>

namespace tween {
namespace {

// Both name lookups scan this table, so a new easing needs a row here and a higher count.
constexpr std::array<std::pair<Ease, std::string_view>, 13> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
}};

float Pow(float x, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}

// In-curve of degree n, and its mirror images.
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float InOutPow(float t, int n) {
    // Each half runs at double speed and half height: for n = 2, t = 0.25 gives 0.5^2 / 2 = 0.125.
    return t < 0.5f ? InPow(2 * t, n) / 2 : 1 - InPow(2 * (1 - t), n) / 2;
}

// A cubic that dips below 0 before rising: t^2 ((s + 1) t - s).
float InBackCurve(float t, float s) {
    // With s = 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158) = -0.0877. At t = 1 the bracket
    // is 1 for any s.
    return t * t * ((s + 1) * t - s);
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    const float s = kBackOvershoot;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InBack:
            return InBackCurve(t, s);
        case Ease::OutBack:
            return 1 - InBackCurve(1 - t, s);
        case Ease::InOutBack: {
            // The usual scaling of the overshoot for the two-sided curve.
            const float s2 = s * 1.525f;
            return t < 0.5f ? InBackCurve(2 * t, s2) / 2 : 1 - InBackCurve(2 * (1 - t), s2) / 2;
        }
    }
    // Reached only by a value that is no enumerator, which is then treated as linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [e, n] : kNames) {
        if (n == name)
            return e;
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, n] : kNames) {
        if (e == ease)
            return n;
    }
    return "?";
}

}  // namespace tween
