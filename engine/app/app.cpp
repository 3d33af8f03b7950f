/*
 * Drives the program frame by frame: Step sets the clock, then interleaves the registered systems
 * with the world's own passes over behaviours and routines. Start runs the start-up hooks once and
 * then asks for the first scene. Systems sit in one vector sorted by stage and order; while a
 * frame runs, additions wait in a second vector and removals only set a flag, and MergeSystems
 * applies both afterwards. Time, world and scene state are global, so the destructor clears them
 * for whatever App comes next.
 */
#include "engine/app/app.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {
App* g_current = nullptr;

// A failing hook or system is logged; the frame goes on.
template <class Fn>
void Guarded(const std::string& what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(what + " failed: " + e.what());
    } catch (...) {
        Log::Error(what + " failed with an unknown exception");
    }
}

// Microseconds from a monotonic clock, so setting the system's date cannot make real time run
// backwards. Step divides by 1e6 to get seconds.
std::int64_t NowTicks() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

App::App() : App(Options{}) {}

App::App(Options options) : options_(options), startTicks_(NowTicks()) {
    if (g_current)
        Log::Warning("a second App was created; the newest one is current");
    g_current = this;
    Time::Reset();
}

App::~App() {
    // Objects are destroyed before g_current is cleared, so code run by their teardown can still
    // reach this App through Current().
    World::Get().Clear();
    SceneManager::Reset();
    Time::Reset();
    if (g_current == this)
        g_current = nullptr;
}

App* App::Current() {
    return g_current;
}

App::SystemId App::AddSystem(FrameStage stage, std::string name, SystemFn fn, int order) {
    // Ids start at 1, because the counter is raised before use.
    System s{++lastSystemId_, stage, order, std::move(name), std::move(fn)};
    const SystemId id = s.id;
    systemsDirty_ = true;
    // Growing systems_ now could move the very function RunStage is calling.
    if (inFrame_) {
        addedDuringFrame_.push_back(std::move(s));
    } else {
        systems_.push_back(std::move(s));
        MergeSystems();
    }
    return id;
}

void App::RemoveSystem(SystemId id) {
    for (auto& s : systems_) {
        // Flagged, not erased: a system may remove itself while its function runs. RunStage skips
        // a flagged system that has not yet had its turn this frame.
        if (s.id == id)
            s.removed = true;
    }
    systemsDirty_ = true;
    std::erase_if(addedDuringFrame_, [id](const System& s) { return s.id == id; });
    if (!inFrame_)
        MergeSystems();
}

void App::MergeSystems() {
    if (!systemsDirty_)
        return;
    systemsDirty_ = false;
    for (auto& s : addedDuringFrame_)
        systems_.push_back(std::move(s));
    addedDuringFrame_.clear();
    std::erase_if(systems_, [](const System& s) { return s.removed; });
    // Late additions are appended before the sort, and stability keeps equal orders in
    // registration order: A(0), B(5), then a new C(0) gives A, C, B.
    std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) {
        if (a.stage != b.stage)
            return a.stage < b.stage;
        return a.order < b.order;
    });
}

std::vector<std::string> App::SystemNames(FrameStage stage) const {
    std::vector<std::string> out;
    for (const auto& s : systems_) {
        if (s.stage == stage && !s.removed)
            out.push_back(s.name);
    }
    return out;
}

void App::RunStage(FrameStage stage, float dt) {
    // Indexed: systems added now wait in addedDuringFrame_, so the vector is stable.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].stage != stage || systems_[i].removed)
            continue;
        Guarded("frame system '" + systems_[i].name + "'", [&] { systems_[i].fn(dt); });
    }
}

void App::AddStartupHook(std::string name, std::function<void()> hook) {
    if (startupDone_) {
        Guarded("start-up hook '" + name + "'", hook);
        return;
    }
    hooks_.push_back({std::move(name), std::move(hook)});
}

void App::RunStartup() {
    if (startupDone_)
        return;
    // Set before the loop, so a hook registered by a running hook takes the immediate path in
    // AddStartupHook and finishes before the hook that registered it goes on.
    startupDone_ = true;
    // Hooks may register further hooks; those run in the same pass.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        auto fn = hooks_[i].fn;
        Guarded("start-up hook '" + hooks_[i].name + "'", fn);
    }
    hooks_.clear();
}

bool App::Start(std::string_view firstScene) {
    RunStartup();
    return SceneManager::LoadScene(firstScene);
}

void App::Step(float deltaTime) {
    // Infinity counts as 0 as well. The frame still runs in full, with no time passing.
    if (!std::isfinite(deltaTime) || deltaTime < 0)
        deltaTime = 0;
    if (options_.wallClock)
        realtime_ = static_cast<double>(NowTicks() - startTicks_) / 1e6;
    else
        realtime_ += deltaTime;
    Time::BeginFrame(deltaTime, realtime_);
    const float dt = Time::DeltaTime();
    World& world = World::Get();

    inFrame_ = true;
    SceneManager::BeginFrame();
    RunStage(FrameStage::Input, dt);
    RunStage(FrameStage::EventSystem, dt);
    world.RunStarts();
    world.RunUpdates();
    world.RunRoutines();
    RunStage(FrameStage::Physics, dt);
    world.RunLateUpdates();
    RunStage(FrameStage::Animation, dt);
    RunStage(FrameStage::Tween, dt);
    RunStage(FrameStage::Layout, dt);
    RunStage(FrameStage::Render, dt);
    world.RunEndOfFrameRoutines();
    world.FlushDestroys();
    // Cleared before EndFrame: no stage is being walked there, so a system added from it is merged
    // at once.
    inFrame_ = false;
    SceneManager::EndFrame();
    MergeSystems();
}

void App::Run(int frames, float frameTime) {
    for (int i = 0; i < frames && !quit_; ++i)
        Step(frameTime);
}

void App::Quit() {
    if (quit_)
        return;
    // Set before the notifications, so a handler that calls Quit again returns at once instead of
    // starting a second round.
    quit_ = true;
    World::Get().SendApplicationQuit();
    Application::Quitting().Emit();
}

void App::NotifyFocus(bool hasFocus) {
    World::Get().SendApplicationFocus(hasFocus);
    Application::FocusChanged().Emit(hasFocus);
}

void App::NotifyPause(bool paused) {
    World::Get().SendApplicationPause(paused);
    Application::PauseChanged().Emit(paused);
}

}  // namespace engine
