// CPU side of a frame: collecting and sorting the draw list for 500 sprites and
// 200 UI quads (what a busy level with its panels shows), no GPU work.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace {

using namespace engine;

void BM_BuildFrame(benchmark::State& state) {
    App app;
    Screen::Size(640, 1136);
    // Every layer name used below, for the sprites and for the UI quads, has to be in this list.
    SortingLayers::Set({"Background", "Default", "Foreground", "VLUILayer", "Overlay"});
    const char* layers[] = {"Background", "Default", "Foreground"};
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->Tag("MainCamera");
    camGo->GetTransform()->Position({0, 0, -10});
    Camera* camera = camGo->AddComponent<Camera>();
    camera->OrthographicSize(5.68f);
    camera->FarClipPlane(1010);

    const unsigned char white[4] = {255, 255, 255, 255};
    // All sprites and UI quads share this one white pixel. The quads take a raw pointer to it, so
    // the shared pointer is kept for the whole function.
    auto texture = Texture::FromPixels(1, 1, white, "bench");
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int i = 0; i < 8; ++i)
        sprites.push_back(std::make_unique<Sprite>(texture, PixelRect{0, 0, 1, 1}));

    const int spriteCount = static_cast<int>(state.range(0));
    for (int i = 0; i < spriteCount; ++i) {
        GameObject* go = GameObject::Create("s");
        // Rows of 25 columns: sprite 0 is at (-3, -5) and sprite 499, in column 24 of row 19, at
        // (3, 4.5). The camera sees 5.68 units up and down and 5.68 * 640 / 1136 = 3.2 to each
        // side, so all 500 centres are in view.
        go->GetTransform()->Position({(i % 25) * 0.25f - 3.0f, (i / 25) * 0.5f - 5.0f, 0});
        go->GetTransform()->Rotation(static_cast<float>(i % 7) * 10.0f);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(sprites[i % sprites.size()].get());
        r->SortingLayerName(layers[i % 3]);
        // 37 and 50 share no factor, so the orders 0, 37, 24, 11, 48 and so on pass through all 50
        // values before repeating. The sprites are thus added out of order and the sort has work
        // to do.
        r->SortingOrder((i * 37) % 50);
    }
    // The UI canvas's quads come through a draw source, in hierarchy order.
    const int uiCount = static_cast<int>(state.range(1));
    const int uiLayer = SortingLayers::Rank("VLUILayer");
    // The callback refers to locals of this function, which is why the source is removed again
    // before they go out of scope.
    int source = Presentation::AddDrawSource([&](DrawList& list, const Camera*) {
        for (int i = 0; i < uiCount; ++i) {
            list.AddRect(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 40, 28, 36,
                         texture.get(), Color::White(), uiLayer, 0);
        }
    });

    DrawList list;
    for (auto _ : state) {
        Presentation::BuildFrame(list, camera);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Size());
    Presentation::RemoveDrawSource(source);
}
BENCHMARK(BM_BuildFrame)->Args({500, 200})->Unit(benchmark::kMicrosecond);

// Sorts 700 items, the 500 sprites and 200 quads of the frame above, without collecting them.
void BM_SortOnly(benchmark::State& state) {
    DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        // Refilled before each pass with the clock stopped, because the last pass left the list
        // sorted and sorting it again would measure a different case.
        list.Clear();
        for (int i = 0; i < 700; ++i) {
            auto& item = list.Add();
            item.layer = i % 4;
            item.order = (i * 37) % 50;
        }
        state.ResumeTiming();
        list.Sort();
    }
}
BENCHMARK(BM_SortOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
