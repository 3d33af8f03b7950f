/*
 * Holds an RGBA colour as four floats, opaque white by default, with componentwise multiplication
 * for tinting and exact equality; products are not clamped to 0..1.
 */
#pragma once

namespace engine {

/// A colour with components 0..1, straight (not premultiplied) alpha.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
