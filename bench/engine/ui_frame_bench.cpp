// CPU side of a frame with a UI canvas of 200 graphics (a scrolled grid of 100
// cells, each an image with a text label), alone and beside 500 sprites: the
// canvas's placement, layout and drawing-order walk, its quads, and the sort.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// Keeps the texture and sprites alive while the scene is drawn, since the renderers and images are
// given raw pointers. Returning it by value leaves those pointers good: moving the vector moves
// the owners, not the sprites.
struct Scene {
    Camera* camera = nullptr;
    std::shared_ptr<Texture> texture;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

// Expects an App to exist already. Sprites go straight into the world, while the UI is nested as
// canvas, view, content, cell, label; each cell adds two graphics, an image and a text.
Scene MakeScene(int spriteCount, int uiCells, Vector2 cellSize = {110, 90}) {
    Scene s;
    Screen::Size(640, 1136);
    SortingLayers::Set({"Background", "Default", "Foreground", "VLUILayer", "Overlay"});
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->Tag("MainCamera");
    camGo->GetTransform()->Position({0, 0, -10});
    s.camera = camGo->AddComponent<Camera>();
    s.camera->OrthographicSize(5.68f);
    s.camera->FarClipPlane(1010);

    const unsigned char white[4] = {255, 255, 255, 255};
    s.texture = Texture::FromPixels(1, 1, white, "bench");
    for (int i = 0; i < 8; ++i)
        s.sprites.push_back(std::make_unique<Sprite>(s.texture, PixelRect{0, 0, 1, 1}));
    const char* layers[] = {"Background", "Default", "Foreground"};
    for (int i = 0; i < spriteCount; ++i) {
        GameObject* go = GameObject::Create("s");
        // The centres run from x -3 to 3 and, for 500 sprites, from y -5 to 4.5, which all lies
        // inside the camera's view.
        go->GetTransform()->Position({(i % 25) * 0.25f - 3.0f, (i / 25) * 0.5f - 5.0f, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(s.sprites[i % s.sprites.size()].get());
        r->SortingLayerName(layers[i % 3]);
        // Gives 0, 37, 24, 11 and so on, so neighbouring sprites are added out of sorting order.
        r->SortingOrder((i * 37) % 50);
    }

    GameObject* canvasGo = GameObject::Create("Canvas", nullptr, true);
    auto* canvas = canvasGo->AddComponent<Canvas>();
    canvas->WorldCamera(s.camera);
    canvas->SortingLayerName("VLUILayer");
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    scaler->UiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->ReferenceResolution({640, 1136});
    // Scales by height alone. The reference size equals the screen size set above, so the scale
    // comes out at 1 and the sizes below are in screen pixels.
    scaler->MatchWidthOrHeight(1);

    GameObject* view = GameObject::Create("View", canvasGo->GetTransform(), true);
    view->GetRectTransform()->SizeDelta({600, 1000});
    auto* scroll = view->AddComponent<ScrollRect>();
    view->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", view->GetTransform(), true);
    RectTransform* crt = content->GetRectTransform();
    // The content hangs from the top edge of the view: anchors and a zero width delta give it the
    // view's 600 width, and the top pivot lets it grow downwards.
    crt->AnchorMin({0, 1});
    crt->AnchorMax({1, 1});
    crt->Pivot({0.5f, 1});
    crt->SizeDelta({0, 0});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    // With 600 across and gaps of 8, cells of 110 by 90 fit five to a row, as 5 * 110 + 4 * 8 =
    // 582. That makes 20 rows and a height of 20 * 90 + 19 * 8 = 1,952, nearly twice the view.
    // Cells of 50 by 80 fit ten to a row and need only 10 * 80 + 9 * 8 = 872 of the 1,000.
    grid->CellSize(cellSize);
    grid->Spacing({8, 8});
    // Takes the content's height from the grid's preferred height, so it follows the number of
    // cells.
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->VerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    scroll->Content(crt);
    scroll->Horizontal(false);
    for (int i = 0; i < uiCells; ++i) {
        GameObject* cell = GameObject::Create("Cell", content->GetTransform(), true);
        cell->AddComponent<Image>()->SetSprite(s.sprites[i % s.sprites.size()].get());
        GameObject* label = GameObject::Create("Label", cell->GetTransform(), true);
        RectTransform* lrt = label->GetRectTransform();
        // Anchors at opposite corners and a zero size delta stretch the label over its whole cell.
        lrt->AnchorMin({0, 0});
        lrt->AnchorMax({1, 1});
        lrt->SizeDelta({0, 0});
        auto* text = label->AddComponent<Text>();
        // The labels read 1, 2, 3 and so on, so the texts differ from cell to cell.
        text->SetText(std::to_string(i + 1));
        text->FontSize(28);
        text->Alignment(TextAnchor::MiddleCenter);
    }
    return s;
}

void BM_UIFrame(benchmark::State& state) {
    App app;
    // The first argument is the number of sprites and the second the number of cells.
    Scene scene = MakeScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // One list serves all frames, so its storage can be kept from one to the next.
    DrawList list;
    Presentation::BuildFrame(list, scene.camera);  // texts are set once, not per frame
    for (auto _ : state) {
        Presentation::BuildFrame(list, scene.camera);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Size());
}
// 100 cells = 200 UI graphics; with and without the 500 sprites of a busy level.
// Part of the grid lies outside the view and is clipped away.
BENCHMARK(BM_UIFrame)->Args({0, 100})->Args({500, 100})->Unit(benchmark::kMicrosecond);

// Differs from BM_UIFrame only in cell size, with the count fixed at 100. The grid is 872 high
// here and fits the view, so the difference in time shows what clipped cells save.
void BM_UIFrameAllVisible(benchmark::State& state) {
    App app;
    // Small cells: all 200 graphics inside the view.
    Scene scene = MakeScene(static_cast<int>(state.range(0)), 100, {50, 80});
    DrawList list;
    // An untimed first frame, so that setting the texts and other first-time work stays out of the
    // result.
    Presentation::BuildFrame(list, scene.camera);
    for (auto _ : state) {
        Presentation::BuildFrame(list, scene.camera);
        benchmark::DoNotOptimize(list.Items().data());
    }
    state.counters["items"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_UIFrameAllVisible)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

// Updates the canvases without a draw list, so no quads are collected or sorted. Set against
// BM_UIFrame with no sprites, it shows how the frame's time is split.
void BM_CanvasUpdateOnly(benchmark::State& state) {
    App app;
    Scene scene = MakeScene(0, static_cast<int>(state.range(0)));
    // The first update handles everything just created; the loop then measures updates in which
    // nothing has changed.
    Canvas::ForceUpdateCanvases();
    for (auto _ : state)
        Canvas::ForceUpdateCanvases();
}
BENCHMARK(BM_CanvasUpdateOnly)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
