// One pointer's raycast through the event system: a camera's 2D physics
// raycaster over overlapping and scattered colliders, plus a UI canvas.

#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/events/event_camera.h"
#include "engine/events/event_data.h"
#include "engine/events/event_system.h"
#include "engine/events/graphic_raycaster.h"
#include "engine/events/graphic_target.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics2d_raycaster.h"

namespace {

using namespace engine;

// With these two values the screen is 1000 / 100 = 10 world units across, from -5 to 5 around the
// origin.
constexpr float kPixelsPerUnit = 100;
constexpr float kScreen = 1000;

// Stands in for a real camera with a fixed linear mapping. Screen point (500, 500) becomes world
// (0, 0, -10) and (600, 500) becomes (1, 0, -10); the way back gives the same pixels. The two
// conversions have to stay inverse to each other.
class BenchCamera : public Behaviour, public IEventCamera {
public:
    Vector3 EventScreenToWorld(Vector2 s) const override {
        return {(s.x - kScreen / 2) / kPixelsPerUnit, (s.y - kScreen / 2) / kPixelsPerUnit, -10};
    }
    Vector2 EventWorldToScreen(Vector3 w) const override {
        return {w.x * kPixelsPerUnit + kScreen / 2, w.y * kPixelsPerUnit + kScreen / 2};
    }
    // No pointer position is turned away by the view test, so the ray is not cut short there.
    bool EventPointInView(Vector2) const override { return true; }
    float EventNearClip() const override { return 0.3f; }
    float EventFarClip() const override { return 1000; }
};

// A graphic with a fixed rectangle and depth, so the raycaster's questions cost next to nothing to
// answer. Set canvas before calling Register and leave it alone afterwards, because the destructor
// unregisters with the same pointer.
class BenchGraphic : public Behaviour, public IRaycastGraphic {
public:
    GameObject* canvas = nullptr;
    Rect rect;
    int depth = 0;
    GameObject* RaycastObject() const override { return GetGameObject(); }
    bool RaycastTarget() const override { return true; }
    bool RaycastActive() const override { return true; }
    Rect RaycastScreenRect() const override { return rect; }
    int RaycastDepth() const override { return depth; }
    void Register() { GraphicRegistry::Register(canvas, this); }
    ~BenchGraphic() override { GraphicRegistry::Unregister(canvas, this); }
};

/// `overlapping` colliders under the pointer, `scattered` ones spread over a
/// field 100 units wide, and 200 UI graphics of which a few cover the pointer.
struct Scene {
    EventSystem* system = nullptr;

    // Starts by clearing the world and the physics state, since both are shared by the whole
    // process and the library may run a benchmark function several times.
    Scene(int overlapping, int scattered) {
        World::Get().Clear();
        Physics2D::Reset();
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* cam = GameObject::Create("Camera");
        cam->AddComponent<BenchCamera>();
        cam->AddComponent<Physics2DRaycaster>()->MaxRayIntersections(32);

        // The fixed seed gives the same layout for the same counts on every run, which keeps
        // timings comparable.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> near(-0.2f, 0.2f), far(-50, 50), z(0, 5);
        for (int i = 0; i < overlapping; ++i) {
            GameObject* go = GameObject::Create("o");
            go->GetTransform()->Position({near(rng), near(rng), z(rng)});
            // Centres lie within 0.2 of the origin and a box reaches 0.5 from its centre, so even
            // the outermost one still covers the origin, where the pointer lands.
            go->AddComponent<BoxCollider2D>()->Size({1, 1});
        }
        for (int i = 0; i < scattered; ++i) {
            GameObject* go = GameObject::Create("s");
            float x = far(rng), y = far(rng);
            // Anything closer than 2 units to the origin is moved: an x between -2 and 2 becomes
            // one between 8 and 12, far more than the radius of 0.3 away from the pointer.
            if (x * x + y * y < 4)
                x += 10;  // keep them away from the pointer
            go->GetTransform()->Position({x, y, z(rng)});
            go->AddComponent<CircleCollider2D>()->Radius(0.3f);
        }
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<GraphicRaycaster>();
        // The upper bound leaves room for the 60 pixel quad, so it ends at or before the screen
        // edge.
        std::uniform_real_distribution<float> pos(0, kScreen - 60);
        for (int i = 0; i < 200; ++i) {
            GameObject* go = GameObject::Create("g", canvas->GetTransform(), true);
            auto* g = go->AddComponent<BenchGraphic>();
            g->canvas = canvas;
            // The first five span 470 to 530 on both axes and so cover the pointer at (500, 500).
            // The rest are placed at random and may cover it too.
            g->rect = i < 5 ? Rect{kScreen / 2 - 30, kScreen / 2 - 30, 60, 60}
                            : Rect{pos(rng), pos(rng), 60, 60};
            g->depth = i;
            g->Register();
        }
        // Runs after all objects are placed and before the first ray or timed step; with a length
        // of 0 no simulated time passes.
        Physics2D::Step(0);
    }
    ~Scene() {
        World::Get().Clear();
        Physics2D::Reset();
    }
};

void PointerRaycast(benchmark::State& state, int overlapping, int scattered) {
    Scene scene(overlapping, scattered);
    // The pointer sits at the screen centre, which BenchCamera maps to the world origin. The
    // result list lives outside the loop, so its storage can be used again by each pass.
    PointerEventData data{Ref<EventSystem>(scene.system)};
    data.position = {kScreen / 2, kScreen / 2};
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        scene.system->RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
    }
    // Taken from the last pass, as a check that the rays hit what the scene was built to offer.
    state.counters["hits"] = static_cast<double>(results.size());
}

/// The target case: 1,000 overlapping and 1,000 scattered colliders, 200 graphics.
void BM_PointerRaycast(benchmark::State& state) {
    PointerRaycast(state, 1000, 1000);
}
BENCHMARK(BM_PointerRaycast)->Unit(benchmark::kMicrosecond);

/// Growth with the number of scattered colliders (1,000 overlapping kept).
void BM_PointerRaycastScattered(benchmark::State& state) {
    PointerRaycast(state, 1000, static_cast<int>(state.range(0)));
}
// The library adds both ends and the powers of 4 between them, so the sizes are 1000, 1024, 4096,
// 16384 and 64000 rather than multiples of 1000.
BENCHMARK(BM_PointerRaycastScattered)
    ->RangeMultiplier(4)
    ->Range(1000, 64000)
    ->Unit(benchmark::kMicrosecond);

/// Growth with the number of colliders under the pointer.
void BM_PointerRaycastOverlapping(benchmark::State& state) {
    PointerRaycast(state, static_cast<int>(state.range(0)), 1000);
}
// By the same rule the sizes here are 250, 256, 1024 and 4000.
BENCHMARK(BM_PointerRaycastOverlapping)
    ->RangeMultiplier(4)
    ->Range(250, 4000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

/// The frame's physics step over the same scene: every collider is checked
/// against its object, nothing moves.
void BM_PhysicsStepStill(benchmark::State& state) {
    // The argument counts only the scattered colliders. With the 1,000 overlapping ones the two
    // runs hold 2,000 and 5,000.
    Scene scene(1000, static_cast<int>(state.range(0)));
    for (auto _ : state)
        engine::Physics2D::Step(1.0f / 60);
}
BENCHMARK(BM_PhysicsStepStill)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
