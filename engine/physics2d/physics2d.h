#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

/// One collider met by a query.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    /// Where the ray meets the collider's plane, in world units.
    Vector3 point;
    /// Along the ray from its origin, in world units.
    float distance = 0;
};

/// The 2D physics world of the running scene: queries against every enabled
/// collider, and the step that moves bodies and reports trigger overlaps.
///
/// Colliders without a Rigidbody2D on their object stay where their object
/// is; a trigger collider always rides a body that reports overlaps with every
/// other collider, whatever the kinds of the two bodies.
struct Physics2D {
    /// Layer mask of every layer.
    static constexpr int kAllLayers = ~0;
    /// The layer whose objects pointer rays pass through by default (a dragged
    /// item's image that carries a trigger, for example).
    static constexpr int kIgnoreRaycastLayer = 2;
    /// Every layer but kIgnoreRaycastLayer: the pointer raycaster's default mask.
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    /// Gravity for dynamic bodies, in world units per second squared (default (0, -9.81)).
    static Vector2 Gravity();
    static void Gravity(Vector2 gravity);
    /// Whether queries meet trigger colliders too (default true).
    static bool QueriesHitTriggers();
    static void QueriesHitTriggers(bool hit);

    /// Brings bodies in line with their objects, advances the simulation by
    /// `dt` seconds, writes dynamic bodies back to their objects and then
    /// sends OnTriggerEnter2D / OnTriggerExit2D. The frame loop calls it.
    static void Step(float dt);

    /// The first collider (in creation order) containing the point; null when none.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
    /// Every collider containing the point, in creation order.
    static void OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out,
                                int layerMask = kAllLayers);

    /// The colliders a 3D ray meets within `maxDistance`, nearest first (equal
    /// distances in creation order), at most `maxCount` of them (0: all).
    /// Each collider lies in the plane z = its object's z. Answers the count.
    static int GetRayIntersection(Vector3 origin, Vector3 direction, float maxDistance,
                                  std::vector<RaycastHit2D>& hits, int maxCount = 0,
                                  int layerMask = kAllLayers);

    /// Removes every body, keeping the settings (tests; the world is rebuilt lazily).
    static void Reset();
};

}  // namespace engine
