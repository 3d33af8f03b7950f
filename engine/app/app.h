#pragma once

// The frame loop. One Step(dt) runs, in order:
//   1 FrameStage::Input        platform events -> input state (back-end, input module)
//   2 FrameStage::EventSystem  raycasters and the active input module
//   3 Start of newly enabled behaviours, Update of every enabled behaviour, then
//     routines resumed after a frame or a delay
//   4 FrameStage::Physics      physics step and trigger enter/exit messages
//   5 LateUpdate of every enabled behaviour
//   6 FrameStage::Animation, Tween, Layout, Render
//   7 routines waiting for the end of the frame; destroys; a requested scene load
//
// Engine parts and modules plug into stages 1, 2, 4 and 6 by registering a frame
// system: a named callback with an order inside its stage (lower first, then in
// order of registration). Each part has its own install function taking the App
// (no self-registering statics), called by the program's main and by tests.
// A system may add or remove systems; the change applies from the next frame.
// A hook, system or lifecycle message that throws is logged and the frame goes on.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FrameStage { Input, EventSystem, Physics, Animation, Tween, Layout, Render };

class App {
public:
    using SystemId = std::uint64_t;
    using SystemFn = std::function<void(float deltaTime)>;

    struct Options {
        /// Real time from the wall clock; otherwise it advances by each frame's dt
        /// (deterministic headless runs and tests).
        bool wallClock = false;
    };

    App();
    explicit App(Options options);
    /// Destroys every object (kept ones too) and resets time and scenes.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The App alive now, or null.
    static App* Current();

    /// Registers a frame system in `stage`; `deltaTime` is the scaled frame time.
    SystemId AddSystem(FrameStage stage, std::string name, SystemFn fn, int order = 0);
    void RemoveSystem(SystemId id);
    /// Names of the systems of a stage in run order (diagnostics, tests).
    std::vector<std::string> SystemNames(FrameStage stage) const;

    /// Registers a start-up hook: hooks run once, in order of registration, before the
    /// first scene loads (Start). A hook added after start-up runs at once.
    void AddStartupHook(std::string name, std::function<void()> hook);
    /// Runs the start-up hooks if they have not run yet.
    void RunStartup();
    /// Start-up hooks, then the first scene. False when the scene could not be loaded.
    bool Start(std::string_view firstScene);

    /// One frame of `deltaTime` seconds (unscaled; negative or NaN counts as 0).
    void Step(float deltaTime);
    /// `frames` frames of `frameTime` seconds each; stops early once Quit was requested.
    void Run(int frames, float frameTime);
    bool InFrame() const { return inFrame_; }

    /// Asks the loop to stop after the current frame; quit notifications (behaviours,
    /// then Application::Quitting) are sent once.
    void Quit();
    bool QuitRequested() const { return quit_; }

    /// Application notifications to every active and enabled behaviour, then to the
    /// Application signals; the platform back-end calls these from stage 1.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

private:
    struct System {
        SystemId id;
        FrameStage stage;
        int order;
        std::string name;
        SystemFn fn;
        bool removed = false;
    };
    void RunStage(FrameStage stage, float dt);
    void MergeSystems();

    Options options_;
    std::vector<System> systems_;
    std::vector<System> addedDuringFrame_;
    SystemId lastSystemId_ = 0;
    struct Hook {
        std::string name;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    bool systemsDirty_ = false;
    bool startupDone_ = false;
    bool inFrame_ = false;
    bool quit_ = false;
    double realtime_ = 0;
    std::int64_t startTicks_ = 0;
};

}  // namespace engine
