/*
 * Builds, drives and tears down the framework's runtime around one persistent root object.
 * Initialize() publishes the instance and then runs _init(), which loads the configuration,
 * publishes the managers, works out the screen fit, creates the canvas and finally starts the
 * launch class. From then on the engine drives it: the root component forwards its late update and
 * pause callbacks through m_Director, and the scene manager's signal leads to
 * OnActiveSceneChanged(). The root, camera and canvas are held as engine references and tested for
 * null before use, since the engine may destroy them first.
 */
#include "framework/director/director.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/events/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/vl_launch_app.h"
#include "framework/event_manager.h"
#include "framework/input/vl_2d_raycaster.h"
#include "framework/input/vl_input_module.h"
#include "framework/schedule.h"
#include "framework/ui/ui_canvas.h"

namespace Vela {

namespace {

// In English: "There is no engine configuration file in the Resources folder!"
const char* const kNoEngineConfig = "Resources文件夹下没有引擎配置文件!";
const char* const kNoLaunchClass = "你没有设置游戏启动类!";

// Both parameters are taken by value so that the coroutine frame owns them: the routine resumes at
// the end of the frame, after the caller's arguments are gone.
engine::Routine LoadThenCall(std::string sceneName, LoadSceneHandle handle) {
    engine::SceneManager::LoadScene(sceneName);
    co_await engine::EndOfFrame{};
    handle();
}

}  // namespace

// ---- VLDirectorGo ----

void VLDirector::VLDirectorGo::LateUpdate() {
    // The destructor of VLDirector nulls m_Director, so a root that outlives its director does
    // nothing here.
    if (m_Director)
        m_Director->LateStep(engine::Time::DeltaTime());
}

// Raises no event itself; the flag is read when the next pause callback arrives, so a focus change
// counts there only if it came first.
void VLDirector::VLDirectorGo::OnApplicationFocus(bool hasFocus) {
    m_hasFocus = hasFocus;
}

void VLDirector::VLDirectorGo::OnApplicationPause(bool pause) {
    if (m_Director)
        m_Director->ApplyPause(m_hasFocus, pause);
}

// Quitting raises the background event whatever the focus and pause state, and goes to the shared
// event manager directly instead of through m_Director.
void VLDirector::VLDirectorGo::OnApplicationQuit() {
    if (VLEventManager* events = VLEventManager::SP())
        events->ExecuteEvent(Application_EnterBackground);
}

// ---- VLDirector ----

VLMulticast<void()>& VLDirector::SceneIsReadyMethod() {
    // A function-local static belongs to no director: handlers can be added before Initialize(),
    // and they stay registered after Release().
    static VLMulticast<void()> handlers;
    return handlers;
}

VLMulticast<void()>& VLDirector::EscapeButtonMethod() {
    static VLMulticast<void()> handlers;
    return handlers;
}

void VLDirector::Initialize() {
    if (s_instance != nullptr)
        return;
    // The instance is stored before _init() runs, so that code called from there, such as the
    // launch class's StartUp(), can already use SP().
    s_instance = new VLDirector();
    s_instance->_init();
}

void VLDirector::Release() {
    delete s_instance;
    s_instance = nullptr;
}

VLDirector::VLDirector() {
    engine::GameObject* go = engine::GameObject::Create("VLDirectorGo", nullptr);
    VLDirectorGo* root = go->AddComponent<VLDirectorGo>();
    root->m_Director = this;
    m_Root = root;
    // The pointer input module (and the event system it requires) lives here.
    if (!go->GetComponent<engine::EventSystem>())
        go->AddComponent<engine::EventSystem>();
    m_VLInputModule = go->AddComponent<Vela::VLInputModule>();
    go->HideInHierarchy(true);
    engine::DontDestroyOnLoad(go);
}

VLDirector::~VLDirector() {
    // The connected lambda captures this, so it is cut off before anything it uses is torn down.
    engine::SceneManager::ActiveSceneChanged().Disconnect(m_sceneChangedId);
    // Each shared pointer is cleared only while it still names this director's manager; one that
    // was replaced in the meantime is left alone.
    if (VLEventManager::SP() == m_eventManager.get())
        VLEventManager::SP(nullptr);
    if (VLSchedule::SP() == m_schedule.get())
        VLSchedule::SP(nullptr);
    if (VLAudioManager::SP() == m_audioManager.get())
        VLAudioManager::SP(nullptr);
    // The audio manager removes its sources from the root, so it goes first.
    m_audioManager.reset();
    if (VLDirectorGo* root = m_Root.Get())
        root->m_Director = nullptr;
    // Runs while m_eventManager and m_schedule still exist; those two are freed after this body,
    // as members.
    m_launch.reset();
}

void VLDirector::_init() {
    auto config = VLEngineConfig::Load();
    if (!config)
        throw VLNullReferenceException(kNoEngineConfig);
    m_EngineConfig = *config;

    // Each manager is published as soon as it is made. The audio manager needs Root(), which the
    // constructor has already created.
    m_eventManager = std::make_unique<VLEventManager>();
    VLEventManager::SP(m_eventManager.get());
    m_schedule = std::make_unique<VLSchedule>();
    VLSchedule::SP(m_schedule.get());
    m_audioManager = std::make_unique<VLAudioManager>(Root());
    VLAudioManager::SP(m_audioManager.get());

    m_sceneChangedId = engine::SceneManager::ActiveSceneChanged().Connect(
        [this](engine::Scene oldScene, engine::Scene newScene) {
            OnActiveSceneChanged(oldScene, newScene);
        });

    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    VLScreenAdaptation fallback;
    // Until a screen is known the design itself stands in for it.
    fallback = ComputeScreenAdaptation(
        m_EngineConfig.ReferenceResolution(), m_EngineConfig.ScreenAdaptationEnum(),
        engine::RoundToInt(m_EngineConfig.ReferenceResolution().x),
        engine::RoundToInt(m_EngineConfig.ReferenceResolution().y), fallback);
    const VLScreenAdaptation fit =
        ComputeScreenAdaptation(m_EngineConfig.ReferenceResolution(),
                                m_EngineConfig.ScreenAdaptationEnum(), width, height, fallback);
    if (width <= 0 || height <= 0) {
        engine::Log::Warning("VLDirector: the screen is " + std::to_string(width) + "x" +
                             std::to_string(height) + "; the design resolution stands in for it");
    }
    m_MatchWidthOrHeight = fit.MatchWidthOrHeight;
    m_UIScale = fit.UIScale;
    m_CameraSize = fit.CameraSize;

    // A missing canvas is logged and start-up goes on, unlike a missing configuration or launch
    // class, which throws.
    if (engine::GameObject* canvasGo = engine::Instantiate("VLUICanvas")) {
        engine::DontDestroyOnLoad(canvasGo);
        m_VLUICanvas = canvasGo->GetComponent<VLUICanvas>();
        if (VLUICanvas* canvas = m_VLUICanvas.Get())
            canvas->init();
        else
            engine::Log::Error("VLDirector: the template VLUICanvas has no VLUICanvas component");
    } else {
        engine::Log::Error("VLDirector: no UI canvas (template VLUICanvas missing)");
    }

    // Comes last so that StartUp() finds the managers, the screen fit and the canvas in place.
    m_launch =
        VLLaunchRegistry::Create(m_EngineConfig.AssemblyName(), m_EngineConfig.LaunchClassName());
    if (!m_launch)
        throw VLNullReferenceException(kNoLaunchClass);
    m_launch->StartUp();
}

VLUICanvas* VLDirector::UICanvas() const {
    return m_VLUICanvas.Get();
}

engine::GameObject* VLDirector::Root() const {
    VLDirectorGo* root = m_Root.Get();
    return root ? root->GetGameObject() : nullptr;
}

void VLDirector::OnActiveSceneChanged(engine::Scene, engine::Scene newScene) {
    m_curScene = newScene;
    engine::GameObject* cameraGo = engine::GameObject::FindWithTag("MainCamera");
    engine::Camera* camera = cameraGo ? cameraGo->GetComponent<engine::Camera>() : nullptr;
    if (camera == nullptr) {
        // Logged once per scene: there is nothing to retry every frame.
        engine::Log::Warning("VLDirector: scene '" + newScene.Name() +
                             "' has no camera tagged MainCamera; camera set-up skipped");
        // Keeps MainCamera() from returning a camera of the previous scene.
        m_MainCamera = nullptr;
    } else {
        // A raycaster already on the camera keeps its own limit.
        if (m_EngineConfig.EngineEventSystem()) {
            // The scene's 2D raycaster, limited to 32 intersections.
            if (!cameraGo->GetComponent<VL2DRaycaster>())
                cameraGo->AddComponent<VL2DRaycaster>()->MaxRayIntersections(32);
        }
        m_MainCamera = camera;
        camera->Orthographic(true);
        camera->OrthographicSize(m_CameraSize);
        if (VLUICanvas* canvas = m_VLUICanvas.Get())
            canvas->Camera(camera);
        // The clip distance counts from the camera, so the camera's z is subtracted: far 100 with
        // z -10 gives 110, which reaches z 100 when looking along +z.
        camera->FarClipPlane(m_EngineConfig.CameraFar() - m_EngineConfig.CameraPosZ);
        engine::Transform* t = camera->GetTransform();
        engine::Vector3 p = t->Position();
        p.z = m_EngineConfig.CameraPosZ;
        t->Position(p);
    }
    // Also reached without a camera, so handlers must expect MainCamera() to be null.
    if (!SceneIsReadyMethod().Empty())
        SceneIsReadyMethod()();
}

void VLDirector::ApplyPause(bool hasFocus, bool pause) {
    VLEventManager* events = VLEventManager::SP();
    if (events == nullptr)
        return;
    // Focus and pause must agree: focused and running is foreground, unfocused and paused is
    // background. The two mixed states raise nothing.
    if (hasFocus && !pause)
        events->ExecuteEvent(Application_EnterForeground);
    else if (!hasFocus && pause)
        events->ExecuteEvent(Application_EnterBackground);
}

void VLDirector::LateStep(float dt) {
    if (m_eventManager)
        m_eventManager->Update();
    if (m_schedule)
        m_schedule->Update(dt);
    if (m_audioManager)
        m_audioManager->Update();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !EscapeButtonMethod().Empty())
        EscapeButtonMethod()();
}

void VLDirector::LoadScene(std::string_view sceneName, LoadSceneHandle handle) {
    // Tests Empty(), not Alive(): a handle whose target has died still takes the routine path, and
    // calling it there does nothing.
    if (handle.Empty()) {
        engine::SceneManager::LoadScene(sceneName);
        return;
    }
    // The view is copied into a string because the routine may outlive the caller's text. The name
    // lets StopRoutine("LoadScene") address it.
    StartRoutine(LoadThenCall(std::string(sceneName), std::move(handle)), "LoadScene");
}

// Once the root is gone, the routine is not passed on and the caller gets an empty handle.
engine::RoutineHandle VLDirector::StartRoutine(engine::Routine routine) {
    VLDirectorGo* root = m_Root.Get();
    return root ? root->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

engine::RoutineHandle VLDirector::StartRoutine(engine::Routine routine, std::string name) {
    VLDirectorGo* root = m_Root.Get();
    return root ? root->StartRoutine(std::move(routine), std::move(name)) : engine::RoutineHandle{};
}

void VLDirector::StopRoutine(engine::RoutineHandle routine) {
    if (VLDirectorGo* root = m_Root.Get())
        root->StopRoutine(routine);
}

void VLDirector::StopRoutine(std::string_view methodName) {
    if (VLDirectorGo* root = m_Root.Get())
        root->StopRoutine(methodName);
}

}  // namespace Vela
