/*
 * Times a single pointer position being raycast into a pile of overlapping box colliders and
 * reports how many hits came back. World, physics and screen are first set to a known state, then
 * a camera carrying the raycaster and the boxes are created, and physics is stepped once before
 * the timed loop. World and physics are cleared again at the end, because both are global and
 * would otherwise carry the boxes into the next run.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/events/event_data.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "framework/input/ivl_raycast_filter.h"
#include "framework/input/vl_2d_raycaster.h"

namespace {

class Filter : public engine::Component, public Vela::IVLRaycastFilter {
public:
    bool armed = true;
    bool IsRaycastValid() override { return armed; }
};

// One pointer's 2D raycast through the filters with `range(0)` colliders
// stacked under it (every other one disarmed), at the director's limit of 32.
void BM_VL2DRaycasterStackedColliders(benchmark::State& state) {
    engine::World::Get().Clear();
    engine::Physics2D::Reset();
    engine::Screen::Size(640, 1136);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->GetTransform()->Position({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->OrthographicSize(5.68f);
    auto* raycaster = cam->AddComponent<Vela::VL2DRaycaster>();
    raycaster->MaxRayIntersections(32);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Box" + std::to_string(i));
        go->AddComponent<engine::BoxCollider2D>()->Size({1, 1});
        // Even indices stay armed: of 8 boxes, 0, 2, 4 and 6 pass the filter.
        go->AddComponent<Filter>()->armed = i % 2 == 0;
    }
    engine::Physics2D::Step(0);
    engine::PointerEventData data;
    // The middle of the 640 by 1136 screen, in line with the camera and the unmoved boxes.
    data.position = {320, 568};
    std::vector<engine::RaycastResult> results;
    results.reserve(64);
    for (auto _ : state) {
        results.clear();
        raycaster->Raycast(data, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["hits"] = static_cast<double>(results.size());
    engine::World::Get().Clear();
    engine::Physics2D::Reset();
}
BENCHMARK(BM_VL2DRaycasterStackedColliders)->Arg(1)->Arg(8)->Arg(40);

}  // namespace
