#pragma once

// Helpers for the event system and physics tests: a camera, sprite sorting,
// UI graphics, a handler that records every event it hears, and a fixture
// that drives frames by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/events/event_camera.h"
#include "engine/events/event_data.h"
#include "engine/events/event_handlers.h"
#include "engine/events/event_system.h"
#include "engine/events/graphic_raycaster.h"
#include "engine/events/graphic_target.h"
#include "engine/events/standalone_input_module.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics2d_raycaster.h"

namespace events_test {

using namespace engine;

/// An orthographic camera at the origin: 100 pixels per unit, a 400 x 400
/// screen centred on the camera, looking along +z from z = -10.
class TestCamera : public Behaviour, public IEventCamera {
public:
    static constexpr float kPixelsPerUnit = 100;
    static constexpr float kScreen = 400;

    Vector3 EventScreenToWorld(Vector2 s) const override {
        Vector3 p = GetTransform()->Position();
        return {p.x + (s.x - kScreen / 2) / kPixelsPerUnit,
                p.y + (s.y - kScreen / 2) / kPixelsPerUnit, p.z};
    }
    Vector2 EventWorldToScreen(Vector3 w) const override {
        Vector3 p = GetTransform()->Position();
        return ToScreen(w.x - p.x, w.y - p.y);
    }
    bool EventPointInView(Vector2 s) const override {
        return s.x >= 0 && s.y >= 0 && s.x <= kScreen && s.y <= kScreen;
    }
    float EventNearClip() const override { return 0.3f; }
    float EventFarClip() const override { return 1000; }

    /// Screen point of a world point.
    static Vector2 ToScreen(float x, float y) {
        return {x * kPixelsPerUnit + kScreen / 2, y * kPixelsPerUnit + kScreen / 2};
    }
};

/// Stands in for a sprite renderer's drawing order.
class TestSorting : public Component, public ISortingInfo {
public:
    int layer = 0;
    int order = 0;
    int SortingLayerValue() const override { return layer; }
    int SortingOrderValue() const override { return order; }
};

/// A UI graphic with a fixed screen rectangle, registered with a canvas object.
class TestGraphic : public Behaviour, public IRaycastGraphic {
public:
    GameObject* canvas = nullptr;
    Rect rect;
    int depth = 0;
    bool target = true;

    GameObject* RaycastObject() const override { return GetGameObject(); }
    bool RaycastTarget() const override { return target; }
    bool RaycastActive() const override { return IsActiveAndEnabled(); }
    Rect RaycastScreenRect() const override { return rect; }
    int RaycastDepth() const override { return depth; }

protected:
    void OnEnable() override { GraphicRegistry::Register(canvas, this); }
    void OnDisable() override { GraphicRegistry::Unregister(canvas, this); }
};

/// Appends "object:event" for every pointer event it receives.
class Recorder : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;

    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

protected:
    void Add(const std::string& what) { log->push_back(GetGameObject()->Name() + ":" + what); }
};

/// Also receives the drag events.
class DragRecorder : public Recorder,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Add("potential"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
};

/// Exposes the records of the standalone module.
class TestModule : public StandaloneInputModule {
public:
    PointerEventData* Record(int id) const { return GetLastPointerEventData(id); }
};

/// A scene with an event system, a test module and a camera with a 2D raycaster.
class EventsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        log.clear();
        World::Get().Clear();
        Physics2D::Reset();
        Input::State().Clear();
        Input::State().TouchSupported(true);
        Input::State().MousePresent(false);
        GameObject* es = GameObject::Create("EventSystem");
        system = es->AddComponent<EventSystem>();
        module = es->AddComponent<TestModule>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->GetTransform()->Position({0, 0, -10});
        cam->AddComponent<TestCamera>();
        raycaster = cam->AddComponent<Physics2DRaycaster>();
    }
    void TearDown() override {
        World::Get().Clear();
        Physics2D::Reset();
        Input::State().Clear();
        Input::State().TouchSupported(false);
        Input::State().MousePresent(true);
    }

    /// A scene object at (x, y) with a box collider of `size` units and a recorder.
    GameObject* Box(const std::string& name, float x, float y, float size = 1,
                    Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->GetTransform()->Position({x, y, 0});
        go->AddComponent<BoxCollider2D>()->Size({size, size});
        return go;
    }
    template <class R = Recorder>
    R* Record(GameObject* go) {
        R* r = go->AddComponent<R>();
        r->log = &log;
        return r;
    }

    /// One frame: new input state, `feed` adds this frame's events, then the
    /// event system runs.
    template <class F>
    void Frame(F feed) {
        Input::State().BeginFrame();
        feed(Input::State());
        system->Tick();
    }
    void Frame() {
        Frame([](InputState&) {});
    }

    std::vector<std::string> log;
    EventSystem* system = nullptr;
    TestModule* module = nullptr;
    Physics2DRaycaster* raycaster = nullptr;
};

}  // namespace events_test
