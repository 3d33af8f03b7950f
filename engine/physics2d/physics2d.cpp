#include "engine/physics2d/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics_world.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
/// Outlines smaller than this (world units) cannot make a Box2D shape.
constexpr float kMinExtent = 0.001f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

/// What queries read of a collider, kept side by side so that a query over
/// many candidates does not chase each collider and object through memory.
/// A fixture's user data is its collider's slot index + 1.
struct Slot {
    Collider2D* collider = nullptr;
    float z = 0;    // the object's world z at the last sync
    int layer = 0;  // the object's layer at the last sync
    bool trigger = false;
    std::int32_t proxy = -1;  // its box in the query tree; -1 while it has no shape
    float proxyZ = 0;         // the z packed into the proxy
    int band = 0;             // the depth band whose tree holds the proxy
};

/// A query-tree proxy's user data: the collider's z and its slot, so that a
/// ray can pass over a candidate by depth without reading its slot.
void* PackProxy(float z, std::int32_t slot) {
    std::uint32_t bits;
    std::memcpy(&bits, &z, sizeof bits);
    return reinterpret_cast<void*>((static_cast<std::uintptr_t>(bits) << 32) |
                                   static_cast<std::uint32_t>(slot));
}
float ProxyZ(const void* data) {
    auto bits = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data) >> 32);
    float z;
    std::memcpy(&z, &bits, sizeof z);
    return z;
}
std::size_t ProxySlot(const void* data) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(data));
}

/// Depth bands of the query trees, in world units along z.
constexpr float kBandDepth = 1.0f;

int BandOf(float z) {
    float b = std::floor(z / kBandDepth);
    if (!(b > -1e9f))
        return -1000000000;  // also NaN
    if (b > 1e9f)
        return 1000000000;
    return static_cast<int>(b);
}

std::vector<Slot>& Slots() {
    static std::vector<Slot> slots;
    return slots;
}

std::vector<std::int32_t>& FreeSlots() {
    static std::vector<std::int32_t> free;
    return free;
}

Slot* SlotOf(b2Fixture* f) {
    std::uintptr_t index = f->GetUserData().pointer;
    return index ? &Slots()[index - 1] : nullptr;
}

Collider2D* ColliderOf(b2Fixture* f) {
    Slot* slot = SlotOf(f);
    return slot ? slot->collider : nullptr;
}

/// Point in fixture, with a little slack: a polygon outline split into
/// triangles must not miss a point that lies on one of the inner edges.
bool Contains(b2Fixture* f, const b2Vec2& p) {
    if (f->GetType() != b2Shape::e_polygon)
        return f->TestPoint(p);
    const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
    b2Vec2 local = b2MulT(f->GetBody()->GetTransform(), p);
    constexpr float kSlack = 1e-5f;
    for (int i = 0; i < poly->m_count; ++i) {
        if (b2Dot(poly->m_normals[i], local - poly->m_vertices[i]) > kSlack)
            return false;
    }
    return true;
}

struct TriggerEvent {
    Ref<Collider2D> a;
    Ref<Collider2D> b;
    bool enter;
};

/// Two colliders of one object never touch each other.
class Filter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        if (ca && cb && ca->GetGameObject() == cb->GetGameObject())
            return false;
        return b2ContactFilter::ShouldCollide(a, b);
    }
};

class Listener : public b2ContactListener {
public:
    std::vector<TriggerEvent>* queue = nullptr;
    void BeginContact(b2Contact* c) override { Add(c, true); }
    void EndContact(b2Contact* c) override { Add(c, false); }

private:
    void Add(b2Contact* c, bool enter) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor())
            return;
        queue->push_back({Ref<Collider2D>(ColliderOf(fa)), Ref<Collider2D>(ColliderOf(fb)), enter});
    }
};

struct Settings {
    Vector2 gravity{0, -9.81f};
    bool queriesHitTriggers = true;
};

Settings& Config() {
    static Settings s;
    return s;
}

/// A pair of colliders currently overlapping as or against a trigger,
/// counted over their fixtures (a polygon may be several).
struct Overlap {
    const Collider2D* a;
    const Collider2D* b;
    int count;
};

struct State {
    b2World world{b2Vec2(Config().gravity.x, Config().gravity.y)};
    Filter filter;
    Listener listener;
    std::vector<TriggerEvent> events;
    std::vector<Overlap> overlaps;
    std::vector<Collider2D*> colliders;  // enabled, in enable order
    std::vector<Rigidbody2D*> bodies;
    std::vector<Ref<Collider2D>> changed;  // outlines to rebuild before the next query
    // One box per collider (around all its fixtures), apart from the world's
    // own broad phase: queries walk these without touching fixtures or bodies.
    // One tree per depth band, so that a ray wanting only its nearest hits
    // stops at the first bands.
    std::map<int, b2DynamicTree> bands;

    State() {
        world.SetContactFilter(&filter);
        world.SetContactListener(&listener);
        // A resting body must keep reporting trigger overlaps.
        world.SetAllowSleeping(false);
        listener.queue = &events;
    }
};

std::unique_ptr<State>& StatePtr() {
    static std::unique_ptr<State> s;
    return s;
}

State& S() {
    auto& s = StatePtr();
    if (!s)
        s = std::make_unique<State>();
    return *s;
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        default:
            return b2_dynamicBody;
    }
}

struct Pose {
    Vector3 position;
    float rotation;
};

Pose PoseOf(const Component* c) {
    Transform* t = c->GetGameObject()->GetTransform();
    return {t->Position(), t->Rotation()};
}

bool Differs(const b2Body* body, const Pose& pose) {
    const b2Vec2& p = body->GetPosition();
    return p.x != pose.position.x || p.y != pose.position.y ||
           body->GetAngle() != pose.rotation * kDegToRad;
}

void SendTrigger(Collider2D* to, Collider2D* other, bool enter) {
    GameObject* go = to->GetGameObject();
    if (!go || go->IsDestroying())
        return;
    std::vector<Ref<Behaviour>> receivers;
    for (Behaviour* b : go->GetComponents<Behaviour>())
        receivers.emplace_back(b);
    for (auto& r : receivers) {
        Behaviour* b = r.Get();
        if (!b || !b->IsActiveAndEnabled())
            continue;
        if (enter)
            b->OnTriggerEnter2D(other);
        else
            b->OnTriggerExit2D(other);
    }
}

/// Turns queued fixture contacts into collider enter/exit messages: a pair
/// enters with its first touching fixture and exits with its last.
///
/// A handler that switches a collider off re-enters here: the exits that made
/// go out at once, while both colliders still exist, as they do outside a
/// handler (each call works only on the events queued since the last).
void Deliver(State& s) {
    while (!s.events.empty()) {
        std::vector<TriggerEvent> batch;
        batch.swap(s.events);
        for (auto& e : batch) {
            const Collider2D* ka = e.a.Get();
            const Collider2D* kb = e.b.Get();
            if (!ka || !kb)
                continue;
            if (ka > kb)
                std::swap(ka, kb);
            auto it = std::find_if(s.overlaps.begin(), s.overlaps.end(),
                                   [&](const Overlap& o) { return o.a == ka && o.b == kb; });
            bool send = false;
            if (e.enter) {
                if (it == s.overlaps.end()) {
                    s.overlaps.push_back({ka, kb, 1});
                    send = true;
                } else {
                    ++it->count;
                }
            } else if (it != s.overlaps.end()) {
                if (--it->count == 0) {
                    s.overlaps.erase(it);
                    send = true;
                }
            }
            if (!send)
                continue;
            // The older collider hears first, whatever order Box2D reports the pair in.
            Collider2D* first = e.a.Get();
            Collider2D* second = e.b.Get();
            if (first->InstanceId() > second->InstanceId())
                std::swap(first, second);
            Ref<Collider2D> firstRef(first), secondRef(second);
            SendTrigger(first, second, e.enter);
            // A handler may have destroyed either side.
            if (firstRef && secondRef)
                SendTrigger(second, first, e.enter);
        }
    }
}

void ForgetOverlaps(State& s, const Collider2D* c) {
    s.overlaps.erase(std::remove_if(s.overlaps.begin(), s.overlaps.end(),
                                    [&](const Overlap& o) { return o.a == c || o.b == c; }),
                     s.overlaps.end());
}

bool LayerIn(int layer, int mask) {
    return layer < 0 || layer > 31 || (mask & (1 << layer)) != 0;
}

}  // namespace

namespace detail {

void PhysicsWorld::Unbuild(Collider2D* c) {
    State& s = S();
    if (!c->body_)
        return;
    if (c->ownsBody_) {
        s.world.DestroyBody(c->body_);  // ends its contacts
    } else {
        for (b2Fixture* f : c->fixtures_)
            c->body_->DestroyFixture(f);
    }
    c->body_ = nullptr;
    c->ownsBody_ = false;
    c->fixtures_.clear();
    UpdateProxy(c);
}

void PhysicsWorld::UpdateProxy(Collider2D* c) {
    if (c->slot_ < 0)
        return;
    State& s = S();
    Slot& slot = Slots()[static_cast<std::size_t>(c->slot_)];
    if (c->fixtures_.empty()) {
        if (slot.proxy >= 0)
            s.bands[slot.band].DestroyProxy(slot.proxy);
        slot.proxy = -1;
        return;
    }
    b2AABB box = c->fixtures_.front()->GetAABB(0);
    for (b2Fixture* f : c->fixtures_)
        box.Combine(f->GetAABB(0));
    if (slot.proxy >= 0 && slot.proxyZ != slot.z) {
        // The depth is part of the proxy: a new one for a new depth.
        s.bands[slot.band].DestroyProxy(slot.proxy);
        slot.proxy = -1;
    }
    if (slot.proxy < 0) {
        slot.band = BandOf(slot.z);
        slot.proxy = s.bands[slot.band].CreateProxy(box, PackProxy(slot.z, c->slot_));
        slot.proxyZ = slot.z;
    } else {
        s.bands[slot.band].MoveProxy(slot.proxy, box, b2Vec2_zero);
    }
}

void PhysicsWorld::Build(Collider2D* c) {
    State& s = S();
    Unbuild(c);
    Transform* t = c->GetGameObject()->GetTransform();
    Vector3 scale = t->LossyScale();
    c->builtScale_ = scale;
    if (c->slot_ < 0) {
        auto& free = FreeSlots();
        if (free.empty()) {
            c->slot_ = static_cast<std::int32_t>(Slots().size());
            Slots().emplace_back();
        } else {
            c->slot_ = free.back();
            free.pop_back();
        }
    }
    {
        Slot& slot = Slots()[static_cast<std::size_t>(c->slot_)];
        slot.collider = c;
        slot.z = t->Position().z;
        slot.layer = c->GetGameObject()->Layer();
        slot.trigger = c->IsTrigger();
    }
    c->dirty_ = false;

    Rigidbody2D* rb = c->AttachedRigidbody();
    if (rb && rb->body_ && !c->IsTrigger()) {
        c->body_ = rb->body_;
        c->ownsBody_ = false;
    } else {
        Pose pose = PoseOf(c);
        b2BodyDef def;
        def.type = c->IsTrigger() ? b2_dynamicBody : b2_staticBody;
        def.gravityScale = 0;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.rotation * kDegToRad;
        c->body_ = s.world.CreateBody(&def);
        c->ownsBody_ = true;
    }

    b2FixtureDef fd;
    fd.isSensor = c->IsTrigger();
    // Sensors carry no mass, so their body's mass never depends on them.
    fd.density = c->IsTrigger() ? 0.0f : 1.0f;
    fd.userData.pointer = static_cast<std::uintptr_t>(c->slot_) + 1;
    const float sx = scale.x, sy = scale.y;
    for (const ColliderShape& piece : c->Shapes()) {
        if (piece.circle) {
            float r = piece.radius * std::max(std::fabs(sx), std::fabs(sy));
            if (r < kMinExtent)
                continue;
            b2CircleShape shape;
            shape.m_p.Set(piece.center.x * sx, piece.center.y * sy);
            shape.m_radius = r;
            fd.shape = &shape;
            c->fixtures_.push_back(c->body_->CreateFixture(&fd));
            continue;
        }
        if (piece.points.size() < 3 || piece.points.size() > b2_maxPolygonVertices)
            continue;
        b2Vec2 v[b2_maxPolygonVertices];
        int n = 0;
        float area = 0;
        bool tooClose = false;
        for (const Vector2& p : piece.points)
            v[n++].Set(p.x * sx, p.y * sy);
        for (int i = 0; i < n; ++i) {
            const b2Vec2& a = v[i];
            const b2Vec2& b = v[(i + 1) % n];
            area += a.x * b.y - b.x * a.y;
            if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop)
                tooClose = true;
        }
        if (tooClose || std::fabs(area) / 2 < kMinExtent * kMinExtent)
            continue;
        if (area < 0)
            std::reverse(v, v + n);  // a mirroring scale flips the winding
        b2PolygonShape shape;
        shape.Set(v, n);
        fd.shape = &shape;
        c->fixtures_.push_back(c->body_->CreateFixture(&fd));
    }
    UpdateProxy(c);
    if (c->fixtures_.empty() && !c->Shapes().empty()) {
        Log::Warning("Collider2D on " + c->GetGameObject()->Name() +
                     " is too small to collide with anything");
    }
}

void PhysicsWorld::ShapeChanged(Collider2D* c) {
    S().changed.emplace_back(c);
}

/// Rebuilds the colliders whose outline changed since the last query.
void PhysicsWorld::RebuildChanged() {
    State& s = S();
    if (s.changed.empty())
        return;
    std::vector<Ref<Collider2D>> changed;
    changed.swap(s.changed);
    for (auto& ref : changed) {
        Collider2D* c = ref.Get();
        if (c && c->registered_ && c->dirty_)
            Build(c);
    }
}

void PhysicsWorld::ColliderEnabled(Collider2D* c) {
    State& s = S();
    if (!c->registered_) {
        s.colliders.push_back(c);
        c->registered_ = true;
    }
    Build(c);
}

void PhysicsWorld::ColliderDisabled(Collider2D* c) {
    auto& ptr = StatePtr();
    if (!ptr)
        return;
    State& s = *ptr;
    Unbuild(c);
    s.colliders.erase(std::remove(s.colliders.begin(), s.colliders.end(), c), s.colliders.end());
    c->registered_ = false;
    if (c->slot_ >= 0) {
        Slots()[static_cast<std::size_t>(c->slot_)] = Slot{};
        FreeSlots().push_back(c->slot_);
        c->slot_ = -1;
    }
    // Box2D ended the contacts while both colliders still exist: tell both sides now.
    if (!s.world.IsLocked())
        Deliver(s);
    ForgetOverlaps(s, c);
}

void PhysicsWorld::BodyEnabled(Rigidbody2D* rb) {
    State& s = S();
    if (!rb->body_) {
        Pose pose = PoseOf(rb);
        b2BodyDef def;
        def.type = ToBox2D(rb->type_);
        def.gravityScale = rb->gravityScale_;
        def.position.Set(pose.position.x, pose.position.y);
        def.angle = pose.rotation * kDegToRad;
        def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.y);
        rb->body_ = s.world.CreateBody(&def);
        rb->lastPosition_ = pose.position;
        rb->lastRotation_ = pose.rotation;
        s.bodies.push_back(rb);
    }
    for (Collider2D* c : rb->GetComponents<Collider2D>()) {
        if (c->registered_ && !c->IsTrigger())
            Build(c);
    }
}

void PhysicsWorld::BodyDisabled(Rigidbody2D* rb) {
    auto& ptr = StatePtr();
    if (!ptr || !rb->body_)
        return;
    State& s = *ptr;
    b2Body* body = rb->body_;
    const b2Vec2& v = body->GetLinearVelocity();
    rb->velocity_ = {v.x, v.y};
    // Colliders on it move back to bodies of their own.
    std::vector<Collider2D*> riders;
    for (Collider2D* c : s.colliders) {
        if (c->body_ == body)
            riders.push_back(c);
    }
    for (Collider2D* c : riders)
        Unbuild(c);
    s.world.DestroyBody(body);
    rb->body_ = nullptr;
    s.bodies.erase(std::remove(s.bodies.begin(), s.bodies.end(), rb), s.bodies.end());
    GameObject* go = rb->GetGameObject();
    for (Collider2D* c : riders) {
        // During teardown the object may already be going: only rebuild live colliders.
        if (go && !go->IsDestroying() && c->IsActiveAndEnabled())
            Build(c);
    }
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D* rb) {
    if (!rb->body_)
        return;
    rb->body_->SetType(ToBox2D(rb->type_));
    rb->body_->SetGravityScale(rb->gravityScale_);
}

Vector2 PhysicsWorld::BodyVelocity(const Rigidbody2D* rb) {
    const b2Vec2& v = rb->body_->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsWorld::BodyVelocity(Rigidbody2D* rb, Vector2 v) {
    rb->body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

bool PhysicsWorld::FixturesContain(const Collider2D* c, Vector2 p) {
    b2Vec2 point(p.x, p.y);
    for (b2Fixture* f : c->fixtures_) {
        if (Contains(f, point))
            return true;
    }
    return false;
}

bool PhysicsWorld::TestPoint(const Collider2D* c, Vector2 p) {
    if (!c->body_)
        return false;
    if (c->dirty_)
        Build(const_cast<Collider2D*>(c));
    b2Vec2 point(p.x, p.y);
    for (b2Fixture* f : c->fixtures_) {
        if (Contains(f, point))
            return true;
    }
    return false;
}

void PhysicsWorld::SyncBefore() {
    State& s = S();
    for (Rigidbody2D* rb : s.bodies) {
        Pose pose = PoseOf(rb);
        if (pose.position.x != rb->lastPosition_.x || pose.position.y != rb->lastPosition_.y ||
            pose.rotation != rb->lastRotation_) {
            // Moved by the scene: the body jumps there.
            rb->body_->SetTransform(b2Vec2(pose.position.x, pose.position.y),
                                    pose.rotation * kDegToRad);
            rb->lastPosition_ = pose.position;
            rb->lastRotation_ = pose.rotation;
        }
    }
    for (Collider2D* c : s.colliders) {
        Transform* t = c->GetGameObject()->GetTransform();
        if (c->dirty_ || !(t->LossyScale() == c->builtScale_)) {
            Build(c);
            continue;
        }
        Pose pose{t->Position(), t->Rotation()};
        Slot& slot = Slots()[static_cast<std::size_t>(c->slot_)];
        slot.z = pose.position.z;
        slot.layer = c->GetGameObject()->Layer();
        bool depthMoved = slot.proxy >= 0 && slot.proxyZ != slot.z;
        if (c->ownsBody_ && c->body_ && Differs(c->body_, pose)) {
            c->body_->SetTransform(b2Vec2(pose.position.x, pose.position.y),
                                   pose.rotation * kDegToRad);
            UpdateProxy(c);
        } else if (depthMoved) {
            UpdateProxy(c);
        }
    }
}

void PhysicsWorld::SyncAfter() {
    State& s = S();
    for (Rigidbody2D* rb : s.bodies) {
        if (rb->type_ != RigidbodyType2D::Dynamic)
            continue;
        Transform* t = rb->GetGameObject()->GetTransform();
        const b2Vec2& p = rb->body_->GetPosition();
        Vector3 pos{p.x, p.y, t->Position().z};
        float rot = rb->body_->GetAngle() / kDegToRad;
        t->Position(pos);
        t->Rotation(rot);
        rb->lastPosition_ = pos;
        rb->lastRotation_ = rot;
    }
    // Colliders riding a body moved with it (simulated, or put where its object is).
    for (Collider2D* c : s.colliders) {
        if (!c->ownsBody_ && c->body_)
            UpdateProxy(c);
    }
}

void PhysicsWorld::ResetAll() {
    auto& ptr = StatePtr();
    if (!ptr)
        return;
    std::vector<Collider2D*> colliders = ptr->colliders;
    std::vector<Rigidbody2D*> bodies = ptr->bodies;
    for (Collider2D* c : colliders) {
        c->body_ = nullptr;
        c->ownsBody_ = false;
        c->fixtures_.clear();
        c->registered_ = false;
        c->dirty_ = true;
        c->slot_ = -1;
    }
    Slots().clear();
    FreeSlots().clear();
    for (Rigidbody2D* rb : bodies)
        rb->body_ = nullptr;
    ptr.reset();
    for (Rigidbody2D* rb : bodies)
        BodyEnabled(rb);
    for (Collider2D* c : colliders)
        ColliderEnabled(c);
}

}  // namespace detail

Vector2 Physics2D::Gravity() {
    return Config().gravity;
}

void Physics2D::Gravity(Vector2 gravity) {
    Config().gravity = gravity;
    if (auto& s = StatePtr())
        s->world.SetGravity(b2Vec2(gravity.x, gravity.y));
}

bool Physics2D::QueriesHitTriggers() {
    return Config().queriesHitTriggers;
}
void Physics2D::QueriesHitTriggers(bool hit) {
    Config().queriesHitTriggers = hit;
}

void Physics2D::Step(float dt) {
    auto& ptr = StatePtr();
    if (!ptr)
        return;
    State& s = *ptr;
    detail::PhysicsWorld::SyncBefore();
    s.world.Step(dt > 0 ? dt : 0, kVelocityIterations, kPositionIterations);
    detail::PhysicsWorld::SyncAfter();
    Deliver(s);
}

namespace {

/// Colliders containing `p`, each once, in creation order.
struct PointQuery {
    const b2DynamicTree* tree = nullptr;
    const Slot* slots = Slots().data();
    Vector2 point;
    int mask = Physics2D::kAllLayers;
    std::vector<Collider2D*>* out = nullptr;

    bool QueryCallback(std::int32_t proxy) {
        const Slot& slot = slots[ProxySlot(tree->GetUserData(proxy))];
        if (slot.trigger && !Config().queriesHitTriggers)
            return true;
        if (!LayerIn(slot.layer, mask) ||
            !detail::PhysicsWorld::FixturesContain(slot.collider, point))
            return true;
        out->push_back(slot.collider);
        return true;
    }
};

void QueryPoint(Vector2 p, int mask, std::vector<Collider2D*>& out) {
    out.clear();
    auto& ptr = StatePtr();
    if (!ptr)
        return;
    detail::PhysicsWorld::RebuildChanged();
    PointQuery q;
    q.point = p;
    q.mask = mask;
    q.out = &out;
    b2AABB box;
    box.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
    for (auto& [band, tree] : ptr->bands) {
        q.tree = &tree;
        tree.Query(&q, box);
    }
    std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) {
        return a->InstanceId() < b->InstanceId();
    });
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    std::vector<Collider2D*> found;
    QueryPoint(point, layerMask, found);
    return found.empty() ? nullptr : found.front();
}

void Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& out, int layerMask) {
    QueryPoint(point, layerMask, out);
}

namespace {

/// Nearest first; equal distances in creation order. A type, not a function,
/// so that the heap operations inline it.
struct NearerHit {
    bool operator()(const RaycastHit2D& a, const RaycastHit2D& b) const {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    }
};
constexpr NearerHit Nearer{};

}  // namespace

namespace detail {

/// Candidates for a ray: every collider whose box meets the ray's shadow on
/// the plane. With a limit, only the nearest `maxCount` are kept (a heap whose
/// top is the farthest kept), and a candidate farther than all of them is not
/// even tested against its outline.
struct RayQuery {
    const b2DynamicTree* tree = nullptr;
    const Slot* slots = Slots().data();
    Vector3 origin, dir;
    float maxDistance = 0;
    float dirLength = 1;
    int mask = Physics2D::kAllLayers;
    std::size_t maxCount = 0;
    std::vector<RaycastHit2D>* out = nullptr;

    bool QueryCallback(std::int32_t proxy) {
        const void* data = tree->GetUserData(proxy);
        // The ray's parameter where it meets the collider's plane.
        float t = (ProxyZ(data) - origin.z) / dir.z;
        float distance = t * dirLength;
        if (t < 0 || distance > maxDistance)
            return true;
        bool full = maxCount > 0 && out->size() >= maxCount;
        // Farther than every hit kept: not worth reading (equal ones are, for their order).
        if (full && distance > out->front().distance)
            return true;
        const Slot& slot = slots[ProxySlot(data)];
        if (slot.trigger && !Config().queriesHitTriggers)
            return true;
        if (!LayerIn(slot.layer, mask))
            return true;
        Vector3 at = origin + dir * t;
        RaycastHit2D hit{slot.collider, at, distance};
        if (full && !Nearer(hit, out->front()))
            return true;
        if (!PhysicsWorld::FixturesContain(slot.collider, {at.x, at.y}))
            return true;
        if (maxCount == 0) {
            out->push_back(hit);
            return true;
        }
        if (full) {
            std::pop_heap(out->begin(), out->end(), Nearer);
            out->back() = hit;
        } else {
            out->push_back(hit);
        }
        std::push_heap(out->begin(), out->end(), Nearer);
        return true;
    }
};

}  // namespace detail

int Physics2D::GetRayIntersection(Vector3 origin, Vector3 direction, float maxDistance,
                                  std::vector<RaycastHit2D>& hits, int maxCount, int layerMask) {
    hits.clear();
    auto& ptr = StatePtr();
    float len = direction.Magnitude();
    // A ray along the plane meets no 2D collider face on.
    if (!ptr || len <= 0 || std::fabs(direction.z) < 1e-6f * len || maxDistance < 0)
        return 0;

    detail::PhysicsWorld::RebuildChanged();
    detail::RayQuery q;
    q.maxCount = maxCount > 0 ? static_cast<std::size_t>(maxCount) : 0;
    q.origin = origin;
    q.dir = direction;
    q.dirLength = len;
    q.maxDistance = maxDistance;
    q.mask = layerMask;
    q.out = &hits;
    // The ray's shadow on the plane, from its start to its end.
    Vector3 end = origin + direction * (std::isfinite(maxDistance) ? maxDistance / len : 1e6f);
    b2AABB box;
    box.lowerBound.Set(std::min(origin.x, end.x) - 1e-4f, std::min(origin.y, end.y) - 1e-4f);
    box.upperBound.Set(std::max(origin.x, end.x) + 1e-4f, std::max(origin.y, end.y) + 1e-4f);
    // Bands nearest the camera first; once the nearest hits wanted are found,
    // a band that starts beyond all of them has nothing to add.
    auto visit = [&](int band, b2DynamicTree& tree) {
        float nearZ = direction.z > 0 ? static_cast<float>(band) * kBandDepth
                                      : static_cast<float>(band + 1) * kBandDepth;
        float t = std::max(0.0f, (nearZ - origin.z) / direction.z);
        float nearest = t * len;
        if (nearest > maxDistance)
            return false;
        if (q.maxCount > 0 && hits.size() >= q.maxCount && nearest > hits.front().distance)
            return false;
        q.tree = &tree;
        tree.Query(&q, box);
        return true;
    };
    auto& bands = ptr->bands;
    int start = BandOf(origin.z);
    if (direction.z > 0) {
        for (auto it = bands.lower_bound(start); it != bands.end(); ++it) {
            if (!visit(it->first, it->second))
                break;
        }
    } else {
        for (auto it = bands.upper_bound(start); it != bands.begin();) {
            --it;
            if (!visit(it->first, it->second))
                break;
        }
    }

    if (q.maxCount > 0) {
        std::sort_heap(hits.begin(), hits.end(), Nearer);
    } else {
        std::sort(hits.begin(), hits.end(), Nearer);
    }
    return static_cast<int>(hits.size());
}

void Physics2D::Reset() {
    detail::PhysicsWorld::ResetAll();
}

}  // namespace engine
