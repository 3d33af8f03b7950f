/*
 * Holds the collider components' outlines and tells the physics world when they change. A setter
 * stores its value and calls ShapeChanged, which marks the collider dirty and queues it; the world
 * later calls Shapes() and makes fixtures from the pieces. Enabling and disabling register the
 * collider with the world and remove it. Polygons that are concave or have too many points are cut
 * into triangles first, because a piece must be convex and small.
 */
#include "engine/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {
namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, negative for a right turn,
// 0 when the points are in line. (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum: positive for counter-clockwise points, negative for clockwise ones.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2;
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

/// Ear clipping: a simple polygon into counter-clockwise triangles.
std::vector<ColliderShape> Triangulate(std::vector<Vector2> pts) {
    std::vector<ColliderShape> out;
    if (pts.size() < 3)
        return out;
    if (SignedArea(pts) < 0)
        std::reverse(pts.begin(), pts.end());
    // The corners still to be cut, as indices into `pts`; clipping an ear removes one entry and
    // leaves the points alone.
    std::vector<std::size_t> idx(pts.size());
    for (std::size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    std::size_t guard = 0;
    while (idx.size() > 3 && guard++ < pts.size() * pts.size()) {
        bool clipped = false;
        for (std::size_t i = 0, n = idx.size(); i < n; ++i) {
            Vector2 a = pts[idx[(i + n - 1) % n]], b = pts[idx[i]], c = pts[idx[(i + 1) % n]];
            if (Cross(a, b, c) <= 0)
                continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                std::size_t k = idx[j];
                if (k == idx[(i + n - 1) % n] || k == idx[i] || k == idx[(i + 1) % n])
                    continue;
                // Another corner in or on the triangle blocks the ear. In the L (0,0), (2,0),
                // (2,1), (1,1), (1,2), (0,2), corner (0,0) is refused because (1,1) lies on the
                // cut from (0,2) to (2,0); (2,0) is clipped first, and the L ends as 4 triangles.
                if (InTriangle(pts[k], a, b, c))
                    empty = false;
            }
            if (!empty)
                continue;
            out.push_back(ColliderShape{false, {}, 0, {a, b, c}});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            // Start the scan over: `n` and the neighbours are out of date after the erase.
            break;
        }
        if (!clipped)
            break;  // not a simple polygon: keep what was found
    }
    if (idx.size() == 3) {
        Vector2 a = pts[idx[0]], b = pts[idx[1]], c = pts[idx[2]];
        if (Cross(a, b, c) > 0)
            out.push_back(ColliderShape{false, {}, 0, {a, b, c}});
    }
    return out;
}

// Expects counter-clockwise points, where a right turn means a dent. Flat corners pass.
bool IsConvex(const std::vector<Vector2>& p) {
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0)
            return false;
    }
    return true;
}

}  // namespace

Collider2D::~Collider2D() {
    // The world keeps pointers to us in its fixtures: take them back first.
    if (registered_)
        detail::PhysicsWorld::ColliderDisabled(this);
}

void Collider2D::Offset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::IsTrigger(bool trigger) {
    if (isTrigger_ == trigger)
        return;
    isTrigger_ = trigger;
    // A trigger rides its own body: re-attach.
    if (registered_) {
        // Leaving sends the exit messages of current overlaps; entering again builds with the new
        // flag, which decides between the Rigidbody2D's body and one of its own.
        detail::PhysicsWorld::ColliderDisabled(this);
        detail::PhysicsWorld::ColliderEnabled(this);
    }
}

void Collider2D::ShapeChanged() {
    // The build clears this flag, so several changes before the next query or step cost one
    // rebuild.
    dirty_ = true;
    if (registered_)
        detail::PhysicsWorld::ShapeChanged(this);
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    auto* rb = GetGameObject() ? GetComponent<Rigidbody2D>() : nullptr;
    // A disabled Rigidbody2D counts as none, and the collider then gets a body of its own.
    return rb && rb->IsActiveAndEnabled() ? rb : nullptr;
}

// Tests this collider alone, whatever its layer or the QueriesHitTriggers setting.
bool Collider2D::OverlapPoint(Vector2 point) const {
    return detail::PhysicsWorld::TestPoint(this, point);
}

void Collider2D::OnEnable() {
    detail::PhysicsWorld::ColliderEnabled(this);
}
void Collider2D::OnDisable() {
    detail::PhysicsWorld::ColliderDisabled(this);
}

void BoxCollider2D::Size(Vector2 size) {
    size_ = size;
    ShapeChanged();
}

std::vector<ColliderShape> BoxCollider2D::Shapes() const {
    // Taking the absolute size keeps the corners counter-clockwise when a side is negative.
    float hx = std::fabs(size_.x) / 2, hy = std::fabs(size_.y) / 2;
    Vector2 o = Offset();
    return {ColliderShape{
        false,
        {},
        0,
        {{o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}}}};
}

void CircleCollider2D::Radius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::vector<ColliderShape> CircleCollider2D::Shapes() const {
    return {ColliderShape{true, Offset(), std::fabs(radius_), {}}};
}

void PolygonCollider2D::Points(std::vector<Vector2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

std::vector<ColliderShape> PolygonCollider2D::Shapes() const {
    std::vector<Vector2> pts;
    pts.reserve(points_.size());
    Vector2 o = Offset();
    for (Vector2 p : points_)
        pts.push_back(p + o);
    // Too few points make no pieces, so the collider stays registered but touches nothing.
    if (pts.size() < 3)
        return {};
    // Fix the winding before IsConvex, which would take a clockwise outline for a dented one.
    if (SignedArea(pts) < 0)
        std::reverse(pts.begin(), pts.end());
    // The world skips pieces above Box2D's vertex limit, so even a convex outline of 9 points is
    // split, into 7 triangles if no corner is flat.
    if (pts.size() <= 8 && IsConvex(pts))
        return {ColliderShape{false, {}, 0, pts}};
    return Triangulate(pts);
}

}  // namespace engine
