/*
 * Hooks input, event dispatch and 2D physics into the App's frame loop as systems, and registers
 * their component types for loading. Within the input stage the order numbers set the sequence:
 * the input state begins its frame, then the recorder notes the frame's time, then scripts feed
 * their actions. Those three share Input::State(), which the event system's modules read later in
 * the frame. A playing script is owned jointly by its system and the handle given to the caller,
 * while a recording is tracked in file-level variables, so one runs at a time.
 */
#include "engine/events/interaction.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/events/event_camera.h"
#include "engine/events/event_system.h"
#include "engine/events/graphic_raycaster.h"
#include "engine/events/standalone_input_module.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/physics2d_raycaster.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

/// Before every other input system: back-ends feed after the frame starts.
constexpr int kInputFrameOrder = -1000;
/// Scripted input plays after the frame starts and before live back-ends.
constexpr int kInputScriptOrder = -500;
/// The recorder notes each frame before any input of it arrives.
constexpr int kInputRecorderOrder = -900;

// Gives the script player a pixel position for a named object. The lookup runs anew on each call,
// so the answer follows an object or camera that has moved. A missing object and a missing camera
// both give nullopt, which the player counts as a failure.
std::optional<Vector2> LocateOnScreen(std::string_view name) {
    GameObject* go = GameObject::Find(name);
    if (!go)
        return std::nullopt;
    // Static because EventCameraOf hands back a raw pointer: whatever it stores in the adapter has
    // to outlive that call.
    static std::unique_ptr<IEventCamera> adapter;
    IEventCamera* camera = EventCameraOf(GameObject::FindWithTag("MainCamera"), adapter);
    if (!camera)
        return std::nullopt;
    return camera->EventWorldToScreen(go->GetTransform()->Position());
}

struct BodyTypeName {
    const char* name;
    RigidbodyType2D type;
};
constexpr BodyTypeName kBodyTypes[] = {
    {"Dynamic", RigidbodyType2D::Dynamic},
    {"Kinematic", RigidbodyType2D::Kinematic},
    {"Static", RigidbodyType2D::Static},
};

}  // namespace

// Call this once per App: the system ids are dropped, and a second call would add another set,
// stepping physics twice a frame. The callbacks look up the input state and the current event
// system each frame, so a replaced or absent EventSystem is handled.
void InstallInteraction(App& app) {
    app.AddSystem(
        FrameStage::Input, "input frame", [](float) { Input::State().BeginFrame(); },
        kInputFrameOrder);
    app.AddSystem(FrameStage::EventSystem, "event system", [](float) {
        if (EventSystem* es = EventSystem::Current())
            es->Tick();
    });
    app.AddSystem(FrameStage::Physics, "physics 2d", [](float dt) { Physics2D::Step(dt); });
}

// The player is shared between the frame callback and the returned handle, so dropping the handle
// does not stop the script. The system stays in the loop after the last action until Stop removes
// it.
PlayedScript PlayInputScript(App& app, InputScript script) {
    auto player = std::make_shared<InputScriptPlayer>(std::move(script), LocateOnScreen);
    // Switches the touch and mouse flags at once, before any action plays. If scripts of different
    // modes overlap, the one started last decides the flags.
    player->Prepare(Input::State());
    PlayedScript played;
    played.app_ = &app;
    played.player_ = player;
    played.system_ = app.AddSystem(
        FrameStage::Input, "input script",
        [player](float) { player->Step(Time::UnscaledDeltaTime(), Input::State()); },
        kInputScriptOrder);
    return played;
}

// A default-made handle has no player and counts as finished, so a loop waiting on it ends.
bool PlayedScript::Finished() const {
    return !player_ || player_->Finished();
}

int PlayedScript::Failures() const {
    return player_ ? player_->Failures() : 0;
}

// The App is held by plain pointer, so it is compared with the current App before being used.
// Zeroing the id turns a second Stop into a no-op; the player is kept, so Finished and Failures
// still answer.
void PlayedScript::Stop() {
    if (app_ && system_ && App::Current() == app_)
        app_->RemoveSystem(system_);
    system_ = 0;
}

namespace {
// Not owned; null while nothing is being recorded.
App* g_recordingApp = nullptr;
App::SystemId g_recordingFrames = 0;
}  // namespace

// Ends a running recording first, since the input state has a single observer slot. Both callbacks
// keep a plain pointer to the recorder.
void RecordInput(App& app, InputRecorder& recorder) {
    StopRecordingInput();
    InputRecorder* target = &recorder;
    // After the input frame begins, before scripts and back-ends feed it.
    g_recordingFrames = app.AddSystem(
        FrameStage::Input, "input recorder",
        [target](float) { target->BeginFrame(Time::UnscaledDeltaTime()); }, kInputRecorderOrder);
    g_recordingApp = &app;
    // By the time an action arrives here, the system above has already given the recorder this
    // frame's time, which Add needs to work out the wait.
    Input::State().SetObserver([target](const InputAction& action) { target->Add(action); });
}

// Clears the observer even when no recording is running, so an observer set elsewhere is dropped
// too.
void StopRecordingInput() {
    Input::State().SetObserver({});
    // An App already gone took its systems with it.
    if (g_recordingApp && g_recordingApp == App::Current() && g_recordingFrames != 0)
        g_recordingApp->RemoveSystem(g_recordingFrames);
    g_recordingApp = nullptr;
    g_recordingFrames = 0;
}

// The quoted names are the keys under which types and properties are registered, so renaming one
// changes what a scene file has to say. Each property passes the same member name twice because
// getter and setter are overloads.
void RegisterInteractionTypes(TypeRegistry& registry) {
    registry.Register<EventSystem>("EventSystem")
        .Property("sendNavigationEvents", &EventSystem::SendNavigationEvents,
                  &EventSystem::SendNavigationEvents)
        .Property("pixelDragThreshold", &EventSystem::PixelDragThreshold,
                  &EventSystem::PixelDragThreshold);
    registry.Register<StandaloneInputModule>("StandaloneInputModule")
        .Property("horizontalAxis", &StandaloneInputModule::HorizontalAxis,
                  &StandaloneInputModule::HorizontalAxis)
        .Property("verticalAxis", &StandaloneInputModule::VerticalAxis,
                  &StandaloneInputModule::VerticalAxis)
        .Property("submitButton", &StandaloneInputModule::SubmitButton,
                  &StandaloneInputModule::SubmitButton)
        .Property("cancelButton", &StandaloneInputModule::CancelButton,
                  &StandaloneInputModule::CancelButton)
        .Property("inputActionsPerSecond", &StandaloneInputModule::InputActionsPerSecond,
                  &StandaloneInputModule::InputActionsPerSecond)
        .Property("repeatDelay", &StandaloneInputModule::RepeatDelay,
                  &StandaloneInputModule::RepeatDelay)
        .Property("forceModuleActive", &StandaloneInputModule::ForceModuleActive,
                  &StandaloneInputModule::ForceModuleActive);
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<Physics2DRaycaster>("Physics2DRaycaster")
        .Property("maxRayIntersections", &Physics2DRaycaster::MaxRayIntersections,
                  &Physics2DRaycaster::MaxRayIntersections)
        .Property("eventMask", &Physics2DRaycaster::EventMask, &Physics2DRaycaster::EventMask);

    registry.Register<Collider2D>("Collider2D")
        .Property("offset", &Collider2D::Offset, &Collider2D::Offset)
        .Property("isTrigger", &Collider2D::IsTrigger, &Collider2D::IsTrigger);
    registry.Register<BoxCollider2D, Collider2D>("BoxCollider2D")
        .Property("size", &BoxCollider2D::Size, &BoxCollider2D::Size);
    registry.Register<CircleCollider2D, Collider2D>("CircleCollider2D")
        .Property("radius", &CircleCollider2D::Radius, &CircleCollider2D::Radius);
    registry.Register<PolygonCollider2D, Collider2D>("PolygonCollider2D")
        .Property("points", &PolygonCollider2D::Points, &PolygonCollider2D::Points);
    // The body type is written as a word, so it needs its own load function, and with it a copy
    // function.
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Custom(
            "bodyType",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                auto& rb = static_cast<Rigidbody2D&>(c);
                if (const auto* text = std::get_if<std::string>(&v.value)) {
                    // The match is exact: "Kinematic" finds the second entry, while "kinematic"
                    // finds none and is reported, leaving the body's type as it was.
                    for (const auto& t : kBodyTypes) {
                        if (*text == t.name) {
                            rb.BodyType(t.type);
                            return;
                        }
                    }
                    ctx.Report(v,
                               "unknown body type '" + *text + "' (Dynamic, Kinematic or Static)");
                    return;
                }
                fields::Mismatch(v, "body type name", ctx);
            },
            [](Component& to, const Component& from, const CopyContext&) {
                static_cast<Rigidbody2D&>(to).BodyType(
                    static_cast<const Rigidbody2D&>(from).BodyType());
            })
        .Property("gravityScale", &Rigidbody2D::GravityScale, &Rigidbody2D::GravityScale);
}

}  // namespace engine
