/*
 * Forwards a body's settings, velocity and enabled state to detail::PhysicsWorld, with body_
 * telling whether there is a simulated body to talk to.
 */
#include "engine/physics2d/rigidbody2d.h"

#include "engine/physics2d/physics_world.h"

namespace engine {

Rigidbody2D::~Rigidbody2D() {
    // A component without a body makes no call here.
    if (body_)
        detail::PhysicsWorld::BodyDisabled(this);
}

void Rigidbody2D::BodyType(RigidbodyType2D type) {
    type_ = type;
    detail::PhysicsWorld::BodySettingsChanged(this);
}

void Rigidbody2D::GravityScale(float scale) {
    gravityScale_ = scale;
    detail::PhysicsWorld::BodySettingsChanged(this);
}

Vector2 Rigidbody2D::Velocity() const {
    return body_ ? detail::PhysicsWorld::BodyVelocity(this) : velocity_;
}

void Rigidbody2D::Velocity(Vector2 velocity) {
    // Stored whether or not a body exists; an existing one is also given it.
    velocity_ = velocity;
    if (body_)
        detail::PhysicsWorld::BodyVelocity(this, velocity);
}

void Rigidbody2D::OnEnable() {
    detail::PhysicsWorld::BodyEnabled(this);
}
void Rigidbody2D::OnDisable() {
    detail::PhysicsWorld::BodyDisabled(this);
}

}  // namespace engine
