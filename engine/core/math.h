#pragma once

// Small value types for positions, sizes, colours and 2D placement. Rotation is
// authored as Euler degrees; only the z angle takes part in placement (the game is 2D).

#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector2&) const = default;

    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
        return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr Vector2 XY() const { return {x, y}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

/// RGBA, each 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// An axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
};

/// A 2D placement with depth: a 2x2 linear part (rotation, scale, shear) acting on
/// x/y, a z scale, and a translation. Composes like a matrix: (A * B) applies B first.
struct Placement2D {
    float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
    float sz = 1;
    Vector3 t;

    /// Translate * rotate(z degrees) * scale.
    static Placement2D FromTRS(Vector3 position, float zDegrees, Vector3 scale) {
        const float r = zDegrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        Placement2D p;
        p.a = cs * scale.x;
        p.b = sn * scale.x;
        p.c = -sn * scale.y;
        p.d = cs * scale.y;
        p.sz = scale.z;
        p.t = position;
        return p;
    }

    Placement2D operator*(const Placement2D& o) const {
        Placement2D p;
        p.a = a * o.a + c * o.b;
        p.b = b * o.a + d * o.b;
        p.c = a * o.c + c * o.d;
        p.d = b * o.c + d * o.d;
        p.sz = sz * o.sz;
        p.t = Point(o.t);
        return p;
    }

    Vector3 Point(Vector3 v) const {
        return {a * v.x + c * v.y + t.x, b * v.x + d * v.y + t.y, sz * v.z + t.z};
    }
    Vector3 Vector(Vector3 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y, sz * v.z}; }

    /// The inverse; a degenerate placement (zero scale) inverts to the identity part
    /// it cannot undo rather than to infinities.
    Placement2D Inverse() const {
        Placement2D p;
        const float det = a * d - b * c;
        if (det != 0) {
            p.a = d / det;
            p.b = -b / det;
            p.c = -c / det;
            p.d = a / det;
        }
        p.sz = sz != 0 ? 1 / sz : 1;
        const Vector3 nt = p.Vector(t);
        p.t = {-nt.x, -nt.y, -nt.z};
        return p;
    }
};

/// Float to int without undefined behaviour: NaN gives 0, values beyond the int range
/// the nearest end. Every float that becomes an int on the way to the screen goes here.
constexpr int SaturateToInt(double v) {
    if (v != v)
        return 0;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    if (v >= 2147483647.0)
        return 2147483647;
    return static_cast<int>(v);
}
inline int FloorToInt(double v) {
    return SaturateToInt(std::floor(v));
}
inline int CeilToInt(double v) {
    return SaturateToInt(std::ceil(v));
}
inline int RoundToInt(double v) {
    return SaturateToInt(std::round(v));
}

/// The largest screen coordinate, in pixels, the renderer is handed; differences of two
/// such values still fit an int.
inline constexpr float kMaxPixelCoordinate = 16777216.0f;

/// A screen coordinate brought within ±kMaxPixelCoordinate (NaN gives 0).
constexpr float ClampPixel(float v) {
    if (v != v)
        return 0;
    return v < -kMaxPixelCoordinate ? -kMaxPixelCoordinate
                                    : (v > kMaxPixelCoordinate ? kMaxPixelCoordinate : v);
}

}  // namespace engine
