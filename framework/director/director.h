#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/scene.h"
#include "framework/director/vl_engine_config.h"
#include "framework/director/vl_multicast.h"

namespace engine {
class App;
class Camera;
class GameObject;
}  // namespace engine

namespace Vela {

class VLAudioManager;
class VLEventManager;
class VLInputModule;
class VLLaunchApp;
class VLSchedule;
class VLUICanvas;

/// The director's start-up errors (missing configuration, missing launch class).
class VLNullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void InstallDirector(engine::App& app);

using SceneIsReadyHandle = VLDelegate<void()>;
using LoadSceneHandle = VLDelegate<void()>;
using EscapeButtonHandle = VLDelegate<void()>;

/// Starts and drives the framework. Made once by the engine's start-up hook
/// (InstallDirector), before the first scene: it builds its root object (kept
/// across scene loads), the shared event manager, scheduler and audio manager,
/// the screen adaptation and the UI canvas, then starts the launch class the
/// engine configuration names. Every scene that becomes active gets its main
/// camera set up. Once per frame, after every Update, it runs event removals,
/// the scheduler, audio release and the back key, in that order.
/// Main thread only.
class VLDirector {
public:
    static inline const std::string Application_EnterBackground = "Application_EnterBackground";
    static inline const std::string Application_EnterForeground = "Application_EnterForeground";
    /// Part of the public tags; the framework never raises it.
    static inline const std::string Application_Exite = "Application_Exite";

    /// The director's component on the root object, named "VLDirectorGo".
    class VLDirectorGo : public engine::Behaviour {
    public:
        VLDirector* m_Director = nullptr;

    protected:
        void LateUpdate() override;
        void OnApplicationFocus(bool hasFocus) override;
        void OnApplicationPause(bool pause) override;
        void OnApplicationQuit() override;

    private:
        bool m_hasFocus = true;
    };

    /// The director, or null before start-up.
    static VLDirector* SP() { return s_instance; }
    /// Called after each active-scene change, once its camera is set up.
    static VLMulticast<void()>& SceneIsReadyMethod();
    /// Called when the back key goes down.
    static VLMulticast<void()>& EscapeButtonMethod();

    ~VLDirector();
    VLDirector(const VLDirector&) = delete;
    VLDirector& operator=(const VLDirector&) = delete;

    /// Design pixels per screen pixel; positive and finite from start-up on.
    float UIScale() const { return m_UIScale; }
    /// The main camera of the current scene; null in a scene without one.
    engine::Camera* MainCamera() const { return m_MainCamera.Get(); }
    Vela::VLInputModule* VLInputModule() const { return m_VLInputModule.Get(); }
    const VLEngineConfig& EngineConfig() const { return m_EngineConfig; }
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    float CameraSize() const { return m_CameraSize; }
    const engine::Scene& CurScene() const { return m_curScene; }
    /// The framework's UI canvas; null when its template could not be made.
    VLUICanvas* UICanvas() const;
    engine::GameObject* Root() const;

    /// Replaces the loaded scenes with `sceneName` (at the end of the frame when
    /// called during one). With a handle, a routine on the root object calls it
    /// at the end of the frame of the request. A scene that does not exist is
    /// logged and the current scene stays.
    void LoadScene(std::string_view sceneName, LoadSceneHandle handle = {});

    /// Routines on the root object: they survive scene loads.
    engine::RoutineHandle StartRoutine(engine::Routine routine);
    engine::RoutineHandle StartRoutine(engine::Routine routine, std::string name);
    void StopRoutine(engine::RoutineHandle routine);
    void StopRoutine(std::string_view methodName);

    /// One late frame step (VLDirectorGo calls it): event removals, scheduler,
    /// audio release, back key.
    void LateStep(float dt);

    /// Tears the director and the shared instances it made down, so that a
    /// new App in the same process can start again (tests). The game never calls it.
    static void Release();

private:
    friend void InstallDirector(engine::App& app);

    /// The start-up hook's work: makes the director, stores it in SP, sets it up.
    static void Initialize();

    VLDirector();
    void _init();
    void OnActiveSceneChanged(engine::Scene oldScene, engine::Scene newScene);
    void ApplyPause(bool hasFocus, bool pause);

    static inline VLDirector* s_instance = nullptr;

    engine::Ref<VLDirectorGo> m_Root;
    engine::Ref<engine::Camera> m_MainCamera;
    VLEngineConfig m_EngineConfig;
    float m_MatchWidthOrHeight = 1;
    float m_CameraSize = 5.68f;
    float m_UIScale = 1;
    engine::Scene m_curScene;
    engine::Ref<Vela::VLInputModule> m_VLInputModule;
    engine::Ref<VLUICanvas> m_VLUICanvas;

    std::unique_ptr<VLEventManager> m_eventManager;
    std::unique_ptr<VLSchedule> m_schedule;
    std::unique_ptr<VLAudioManager> m_audioManager;
    std::unique_ptr<VLLaunchApp> m_launch;
    engine::Signal<engine::Scene, engine::Scene>::Id m_sceneChangedId = 0;
};

using VLDirectorGo = VLDirector::VLDirectorGo;

}  // namespace Vela
