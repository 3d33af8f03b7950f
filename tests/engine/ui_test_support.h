#pragma once

// A UI test scene: a 640 x 1136 screen, the main camera at z = -10 with the
// orthographic size 5.68 (100 pixels per unit), and a canvas in screen space with
// that camera, scaled for a 640 x 1136 design. Helpers add UI objects and drive
// frames with the event system and scripted input.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/events/event_system.h"
#include "engine/events/graphic_raycaster.h"
#include "engine/events/interaction.h"
#include "engine/events/standalone_input_module.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "support/app_fixture.h"

namespace ui_test {

using namespace engine;

class UIFixture : public engine::testing::AppFixture {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 1136;

    void SetUp() override {
        AppFixture::SetUp();
        RegisterPresentationTypes(TypeRegistry::Main());
        RegisterInteractionTypes(TypeRegistry::Main());
        RegisterUITypes(TypeRegistry::Main());
        InstallInteraction(*app);
        InstallUI(*app);
        Input::State().Clear();
        savedWidth_ = Screen::Width();
        savedHeight_ = Screen::Height();
        Screen::Size(kWidth, kHeight);

        GameObject* cam = GameObject::Create("Main Camera");
        cam->Tag("MainCamera");
        cam->GetTransform()->Position({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->OrthographicSize(5.68f);
        camera->FarClipPlane(1010);

        GameObject* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>();

        canvasObject = GameObject::Create("Canvas", nullptr, true);
        canvas = canvasObject->AddComponent<Canvas>();
        canvas->WorldCamera(camera);
        scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->UiScaleMode(ScaleMode::ScaleWithScreenSize);
        scaler->ReferenceResolution({640, 1136});
        scaler->MatchWidthOrHeight(1);
        canvasObject->AddComponent<GraphicRaycaster>();
        Canvas::ForceUpdateCanvases();
    }

    void TearDown() override {
        AppFixture::TearDown();
        Input::State().Clear();
        Screen::Size(savedWidth_, savedHeight_);
    }

    /// A UI object under `parent` (the canvas by default), centred on its anchor
    /// at `position` with `size`.
    GameObject* Ui(const std::string& name, Vector2 position, Vector2 size,
                   Transform* parent = nullptr) {
        GameObject* go =
            GameObject::Create(name, parent ? parent : canvasObject->GetTransform(), true);
        RectTransform* rt = go->GetRectTransform();
        rt->AnchoredPosition(position);
        rt->SizeDelta(size);
        return go;
    }

    /// Screen point of a canvas point (canvas units from its centre).
    Vector2 Screen(Vector2 canvasPoint) const {
        return {kWidth / 2.0f + canvasPoint.x, kHeight / 2.0f + canvasPoint.y};
    }

    /// Plays a touch script ("press x y", "move x y", "release x y", "wait s", one
    /// per line) and steps frames of 1/60 s until it ends, then `extra` more.
    void Play(const std::string& lines, int extra = 2) {
        std::string error;
        auto script = InputScript::Parse("mode touch\n" + lines, &error);
        ASSERT_TRUE(script) << error;
        // What was just built is drawn (and so hit by rays) before the first press.
        Canvas::ForceUpdateCanvases();
        PlayInputScript(*app, *script);
        int waits = 0;
        for (const InputAction& a : script->actions)
            waits += a.kind == InputAction::Kind::Wait;
        // Each wait is shorter than a frame, so it takes one.
        Frames(waits + 2 + extra);
    }

    /// A drag from `from` to `to` (screen points) in `steps` moves, one per frame.
    static std::string Drag(Vector2 from, Vector2 to, int steps = 8) {
        std::string s = "press " + Num(from.x) + " " + Num(from.y) + "\nwait 0.016\n";
        for (int i = 1; i <= steps; ++i) {
            const Vector2 p = from + (to - from) * (static_cast<float>(i) / steps);
            s += "move " + Num(p.x) + " " + Num(p.y) + "\nwait 0.016\n";
        }
        s += "release " + Num(to.x) + " " + Num(to.y) + "\n";
        return s;
    }
    static std::string Tap(Vector2 at) {
        return "press " + Num(at.x) + " " + Num(at.y) + "\nwait 0.016\nrelease " + Num(at.x) + " " +
               Num(at.y) + "\n";
    }
    static std::string Num(float v) { return std::to_string(v); }

    int savedWidth_ = 0, savedHeight_ = 0;
    Camera* camera = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace ui_test
