/*
 * Shows the state of the live machines as text, in an overlay on the screen and in the log.
 * InstallFsm adds a per-frame system that reads the toggle key and then runs UpdateOverlay, which
 * creates the overlay when needed, refreshes its text and places it in the camera's view.
 * ShowOverlay only flips g_overlayShown and, when hiding, destroys the object, so the flag and the
 * object references are the state both sides share. With tracing on, a second system logs the
 * snapshot when the set of machines changes.
 */
#include "fsm/fsm_debug.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "fsm/fsm_component.h"
#include "fsm/state_machine.h"

namespace fsm {
namespace {

// Where the overlay's text starts in the view: at the left, below the band
// at the top where scenes put their title or a HUD bar.
constexpr float kOverlayViewportX = 0.03f;
// Viewport y grows upward, so 0.88 puts the text 12 percent of the view's height below the top
// edge.
constexpr float kOverlayViewportY = 0.88f;
// The dark panel behind the text, in design pixels around it.
constexpr float kBackdropPadding = 8.0f;
constexpr engine::Color kBackdropColor{0.05f, 0.04f, 0.09f, 0.82f};
constexpr const char* kNoMachines = "no state machines";

bool g_overlayShown = false;
engine::Ref<engine::GameObject> g_overlay;
engine::Ref<engine::GameObject> g_backdrop;

// One white pixel a world unit, stretched behind the text by its scale.
engine::Sprite* BackdropSprite() {
    // Made on the first call and kept by the static pointer, so the raw pointer handed out stays
    // valid when the overlay is destroyed and made again.
    static std::shared_ptr<engine::Sprite> sprite = [] {
        const unsigned char white[4] = {255, 255, 255, 255};
        auto texture = engine::Texture::FromPixels(1, 1, white, "FSM overlay backdrop");
        return std::make_shared<engine::Sprite>(texture, engine::PixelRect{0, 0, 1, 1}, 0.0f, 1.0f,
                                                1.0f);
    }();
    return sprite.get();
}

// Describes the label as a scene definition and lets the scene builder create it, then adds the
// backdrop as a child so that it moves with the text. Returns null when the builder yields no
// object; g_overlay then stays empty and UpdateOverlay tries again next frame.
engine::GameObject* MakeOverlay() {
    using engine::FieldValue;
    auto number = [](double d) { return FieldValue{d, ""}; };
    auto text = [](const char* s) { return FieldValue{std::string(s), ""}; };
    engine::ComponentDef label;
    label.type = "TextRenderer";
    label.fields = {
        {"fontSize", number(18)},
        {"alignment", text("UpperLeft")},
        {"width", number(620)},
        {"color",
         FieldValue{FieldValue::List{number(1), number(0.95), number(0.4), number(1)}, ""}},
        {"sortingLayerName", text("Overlay")},
        {"sortingOrder", number(32000)}};
    engine::ObjectDef object;
    object.name = "FsmDebugOverlay";
    object.components.push_back(std::move(label));
    engine::SceneDef def;
    def.file = "FSM debug overlay";
    def.objects.push_back(std::move(object));
    auto built = engine::SceneBuilder::Build(def);
    if (built.roots.empty())
        return nullptr;
    engine::GameObject* go = built.roots.front();
    // Keeps the overlay across scene changes, which would otherwise remove it with the old scene.
    engine::DontDestroyOnLoad(go);
    go->HideInHierarchy(true);
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", go->GetTransform());
    auto* panel = backdrop->AddComponent<engine::SpriteRenderer>();
    panel->SetSprite(BackdropSprite());
    panel->SetColor(kBackdropColor);
    panel->SortingLayerName("Overlay");
    // One below the label's 32000 in the same layer, so the panel is drawn behind the text.
    panel->SortingOrder(31999);
    g_backdrop = backdrop;
    return go;
}

void UpdateOverlay() {
    if (!g_overlayShown)
        return;
    if (!g_overlay)
        g_overlay = MakeOverlay();
    engine::GameObject* go = g_overlay.Get();
    if (!go)
        return;
    if (auto* label = go->GetComponent<engine::TextRenderer>()) {
        std::string text = FsmDebug::Snapshot();
        if (text.empty())
            text = kNoMachines;
        // Snapshot ends each machine's line with a newline; "A\nB\n" becomes "A\nB", leaving no
        // empty line at the end.
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        // The label is written only when the text differs, so a frame without changes leaves it
        // alone.
        if (label->Text() != text)
            label->Text(std::move(text));
        // Sized to the text as drawn last frame; a frame late when it grows.
        if (engine::GameObject* backdrop = g_backdrop.Get()) {
            const engine::Vector2 size = label->DrawnSize();
            const float pad = kBackdropPadding / engine::kDefaultPixelsPerUnit;
            // Stays hidden while the label reports no width, as there is nothing to put a panel
            // behind.
            backdrop->SetActive(size.x > 0);
            // Moving the corner left and up by pad and adding twice pad to the size leaves an
            // equal margin on all four sides. For text 4 by 2 and a pad of 0.1, the corner sits at
            // (-0.1, 0.1) and the panel measures 4.2 by 2.2.
            backdrop->GetTransform()->LocalPosition({-pad, pad, 0});
            backdrop->GetTransform()->LocalScale({size.x + 2 * pad, size.y + 2 * pad, 1});
        }
    }
    // Worked out each frame so the text keeps its place in the view as the camera moves. Without a
    // main camera it stays where it was.
    if (engine::Camera* camera = engine::Camera::Main()) {
        engine::Vector3 at =
            camera->ViewportToWorldPoint({kOverlayViewportX, kOverlayViewportY, 0});
        at.z = 0;
        go->GetTransform()->Position(at);
    }
}

}  // namespace

// Showing only sets the flag; the object appears at the next UpdateOverlay, and OverlayObject
// returns null until then. Hiding clears the reference right after Destroy, so OverlayObject
// returns null at once.
void FsmDebug::ShowOverlay(bool show) {
    g_overlayShown = show;
    if (!show && g_overlay) {
        engine::Destroy(g_overlay.Get());
        g_overlay = nullptr;
    }
}

bool FsmDebug::OverlayShown() {
    return g_overlayShown;
}

engine::GameObject* FsmDebug::OverlayObject() {
    return g_overlay.Get();
}

std::string FsmDebug::Snapshot() {
    std::string text;
    for (const StateMachine* m : StateMachine::All()) {
        text += m->DebugText();
        text += "\n";
    }
    return text;
}

void FsmDebug::LogSnapshot() {
    const auto& all = StateMachine::All();
    engine::Log::Info("[fsm] " + std::to_string(all.size()) + " machines");
    for (const StateMachine* m : all)
        engine::Log::Info("[fsm]   " + m->DebugText());
}

void InstallFsm(engine::App& app, bool trace) {
    RegisterFsmTypes(engine::TypeRegistry::Main());
    // Before the draw: the overlay shows this frame's states.
    app.AddSystem(
        engine::FrameStage::Layout, "fsm-overlay",
        [](float) {
            // Read before UpdateOverlay, so an overlay switched on by the key is made and filled
            // in the same frame.
            if (engine::Input::GetKeyDown(FsmDebug::kOverlayKey))
                FsmDebug::ToggleOverlay();
            UpdateOverlay();
        },
        1000);
    // Passed on in both cases, so installing with trace false also switches event logging off.
    StateMachine::TraceToLog(trace);
    if (!trace)
        return;
    // After the frame's events: log the whole view when machines came or went.
    auto last = std::make_shared<std::vector<const StateMachine*>>();
    // Remembers last frame's machines in a vector that the callback shares by pointer, so the list
    // survives between calls even if the callback is copied. It starts empty, so the first run
    // logs the view if there is at least one machine.
    app.AddSystem(
        engine::FrameStage::Render, "fsm-trace",
        [last](float) {
            const auto& all = StateMachine::All();
            // The sizes are compared first because this form of std::equal assumes the second
            // range is at least as long as the first. The remembered pointers are only compared,
            // never followed, since their machines may be gone.
            if (all.size() == last->size() && std::equal(all.begin(), all.end(), last->begin())) {
                return;
            }
            last->assign(all.begin(), all.end());
            FsmDebug::LogSnapshot();
        },
        1000);
}

}  // namespace fsm
