#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

namespace detail {
struct PhysicsWorld;
}

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Gives the colliders of its object a body: dynamic ones fall with gravity
/// and are moved by the simulation (written back to the object after each
/// step); kinematic and static ones follow their object.
class Rigidbody2D : public Behaviour {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return type_; }
    void BodyType(RigidbodyType2D type);
    /// Multiplies the world's gravity for this body (dynamic only).
    float GravityScale() const { return gravityScale_; }
    void GravityScale(float scale);
    /// Linear velocity in world units per second.
    Vector2 Velocity() const;
    void Velocity(Vector2 velocity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::PhysicsWorld;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    Vector2 velocity_;  // kept while there is no body
    b2Body* body_ = nullptr;
    Vector3 lastPosition_;
    float lastRotation_ = 0;
};

}  // namespace engine
