#pragma once

// Between the physics components and the world that owns their Box2D bodies.
// Only the physics2d module includes this.

#include <cstdint>

#include "engine/core/math.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace engine::detail {

struct PhysicsWorld {
    static void ColliderEnabled(Collider2D* collider);
    /// Removes the collider's fixtures at once; exits of its trigger overlaps
    /// are sent now, while both sides still exist.
    static void ColliderDisabled(Collider2D* collider);
    /// Re-attaches the colliders of the body's object to it (or back to their own bodies).
    static void BodyEnabled(Rigidbody2D* body);
    static void BodyDisabled(Rigidbody2D* body);
    static void BodySettingsChanged(Rigidbody2D* body);
    static Vector2 BodyVelocity(const Rigidbody2D* body);
    static void BodyVelocity(Rigidbody2D* body, Vector2 velocity);
    static bool TestPoint(const Collider2D* collider, Vector2 point);
    /// Whether the collider's fixtures as built hold the point (no rebuild: queries use it).
    static bool FixturesContain(const Collider2D* collider, Vector2 point);
    /// The outline changed: rebuilt before the next query or step.
    static void ShapeChanged(Collider2D* collider);
    static void RebuildChanged();
    /// For queries: each collider is reported once per query mark; its z is
    /// the one of its last sync.
    static bool Marked(const Collider2D* collider, std::uint64_t mark);
    static void Mark(Collider2D* collider, std::uint64_t mark);
    static float WorldZ(const Collider2D* collider);

    /// (Re)creates the collider's fixtures, on its rigidbody or a body of its own.
    static void Build(Collider2D* collider);
    static void Unbuild(Collider2D* collider);
    /// Refreshes the collider's box in the query tree after its fixtures moved or changed.
    static void UpdateProxy(Collider2D* collider);
    /// Bodies to their objects before a step; dynamic bodies back to them after.
    static void SyncBefore();
    static void SyncAfter();
    /// A fresh world; live colliders and bodies are rebuilt in it.
    static void ResetAll();
};

}  // namespace engine::detail
