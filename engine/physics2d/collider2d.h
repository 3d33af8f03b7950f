#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

namespace detail {
struct PhysicsWorld;
}

/// A piece of a collider's outline in its object's local space: a circle, or
/// a convex polygon of at most 8 points.
struct ColliderShape {
    bool circle = false;
    Vector2 center;  // circle
    float radius = 0;
    std::vector<Vector2> points;  // polygon, counter-clockwise
};

/// Base of the 2D colliders: an outline on the object, an offset and a
/// trigger flag. Enabled on an active object it takes part in queries and,
/// as or against a trigger, in trigger messages. With a Rigidbody2D on the
/// same object it moves with that body; otherwise it follows its object.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    Vector2 Offset() const { return offset_; }
    void Offset(Vector2 offset);
    bool IsTrigger() const { return isTrigger_; }
    void IsTrigger(bool trigger);

    /// The Rigidbody2D it moves with, or null.
    Rigidbody2D* AttachedRigidbody() const;
    /// Whether the world point lies inside (false while disabled).
    bool OverlapPoint(Vector2 point) const;

    /// The outline in local space with the offset applied (no scale).
    virtual std::vector<ColliderShape> Shapes() const = 0;

protected:
    /// Enter and leave the physics world: an override must call these.
    void OnEnable() override;
    void OnDisable() override;
    /// Rebuilds the physics shapes on the next step (after an outline change).
    void ShapeChanged();

private:
    friend struct detail::PhysicsWorld;

    Vector2 offset_;
    bool isTrigger_ = false;
    // Physics state, owned by the world. The fixtures' user data points back
    // here; they are destroyed whenever the collider is disabled or destroyed.
    b2Body* body_ = nullptr;
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    Vector3 builtScale_;
    std::int32_t slot_ = -1;  // its entry in the world's query table while registered
    bool dirty_ = true;
    bool registered_ = false;
};

/// An axis-aligned box (before the object's rotation), `size` in local units.
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return size_; }
    void Size(Vector2 size);
    std::vector<ColliderShape> Shapes() const override;

private:
    Vector2 size_{1, 1};
};

/// A circle of `radius` local units (the larger of the object's x and y scale applies).
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius_; }
    void Radius(float radius);
    std::vector<ColliderShape> Shapes() const override;

private:
    float radius_ = 0.5f;
};

/// A simple polygon (convex or not) given by its points in local units.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return points_; }
    void Points(std::vector<Vector2> points);
    std::vector<ColliderShape> Shapes() const override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
