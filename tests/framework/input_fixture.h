#pragma once

// A scene for the framework's input module: an event system driven by
// VLInputModule, a camera (100 pixels per unit, 400 x 400 screen) with a
// VL2DRaycaster, and frames stepped by hand with their own clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/events_test_support.h"
#include "framework/input/vl_2d_raycaster.h"
#include "framework/input/vl_input_module.h"

namespace input_test {

using namespace engine;
using events_test::DragRecorder;
using events_test::Recorder;
using events_test::TestCamera;
using events_test::TestSorting;

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Clear();
        Physics2D::Reset();
        Time::Reset();
        Input::State().Clear();
        Input::State().TouchSupported(true);
        Input::State().MousePresent(false);
        GameObject* es = GameObject::Create("EventSystem");
        system = es->AddComponent<EventSystem>();
        module = es->AddComponent<Vela::VLInputModule>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->GetTransform()->Position({0, 0, -10});
        cam->AddComponent<TestCamera>();
        raycaster = cam->AddComponent<Vela::VL2DRaycaster>();
        raycaster->MaxRayIntersections(32);
    }
    void TearDown() override {
        World::Get().Clear();
        Physics2D::Reset();
        Time::Reset();
        Input::State().Clear();
        Input::State().TouchSupported(false);
        Input::State().MousePresent(true);
    }

    /// A scene object at (x, y) with a box collider of `size` units, drawn at `order`.
    GameObject* Box(const std::string& name, float x, float y, float size = 1, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->Position({x, y, 0});
        go->AddComponent<BoxCollider2D>()->Size({size, size});
        go->AddComponent<TestSorting>()->order = order;
        return go;
    }
    template <class R = Recorder>
    R* Record(GameObject* go) {
        R* r = go->AddComponent<R>();
        r->log = &log;
        return r;
    }

    /// One frame of `dt` seconds: the clock moves, `feed` adds this frame's
    /// input, then the event system runs.
    template <class F>
    void Frame(float dt, F feed) {
        now += dt;
        Time::BeginFrame(dt, now);
        Input::State().BeginFrame();
        feed(Input::State());
        system->Tick();
    }
    void Frame(float dt = 1.0f / 60.0f) {
        Frame(dt, [](InputState&) {});
    }

    static Vector2 At(float x, float y) { return TestCamera::ToScreen(x, y); }

    std::vector<std::string> log;
    EventSystem* system = nullptr;
    Vela::VLInputModule* module = nullptr;
    Vela::VL2DRaycaster* raycaster = nullptr;
    float now = 0;
};

}  // namespace input_test
