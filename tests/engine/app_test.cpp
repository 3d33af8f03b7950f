/*
 * Drives the App frame by frame and checks what runs, in which order and with which time. The
 * tests hang small lambdas on frame stages, start-up hooks and signals, which write to lists or
 * counters, and then compare these with the expected sequence. The Frame fixture supplies app and
 * the Frames helper. Signals and time are reached through static calls, so a handler connected in
 * a test has to be disconnected there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "support/app_fixture.h"

namespace engine {
namespace {

using Frame = testing::AppFixture;
std::vector<std::string> g_order;

// Behaviour callbacks write to the same list as the systems, which shows where Update and
// LateUpdate fall among the stages.
class Marks : public Behaviour {
protected:
    void Update() override { g_order.push_back("Update"); }
    void LateUpdate() override { g_order.push_back("LateUpdate"); }
};

TEST_F(Frame, StagesRunInTheDocumentedOrder) {
    g_order.clear();
    // The returned lambda keeps only the pointer, which is fine for string literals since they
    // live as long as the program.
    auto mark = [](const char* what) { return [what](float) { g_order.push_back(what); }; };
    // Registered out of order on purpose.
    app->AddSystem(FrameStage::Render, "render", mark("Render"));
    app->AddSystem(FrameStage::Physics, "physics", mark("Physics"));
    app->AddSystem(FrameStage::Layout, "layout", mark("Layout"));
    app->AddSystem(FrameStage::Tween, "tween", mark("Tween"));
    app->AddSystem(FrameStage::Animation, "animators", mark("Animation"));
    app->AddSystem(FrameStage::EventSystem, "events", mark("EventSystem"));
    // Within a stage the order number decides: with 10 this system runs after "input", although
    // that one is added later.
    app->AddSystem(FrameStage::Input, "input late", mark("Input 2"), 10);
    app->AddSystem(FrameStage::Input, "input", mark("Input 1"));
    GameObject::Create("a")->AddComponent<Marks>();
    Frames(1);
    EXPECT_EQ(g_order,
              (std::vector<std::string>{"Input 1", "Input 2", "EventSystem", "Update", "Physics",
                                        "LateUpdate", "Animation", "Tween", "Layout", "Render"}));
}

TEST_F(Frame, SystemsAddedOrRemovedDuringAFrameChangeTheNextOne) {
    int runs = 0, added = 0;
    App::SystemId self = 0;
    // The lambda holds self by reference because the id is known only once AddSystem returns. By
    // the time a frame calls the lambda, self is set.
    self = app->AddSystem(FrameStage::Input, "once", [&](float) {
        ++runs;
        app->RemoveSystem(self);
        app->AddSystem(FrameStage::Input, "added", [&](float) { ++added; });
    });
    // In this frame "once" removes itself and adds "added", which does not run until the next
    // frame. The two frames that follow therefore give added = 2 while runs stays 1.
    Frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(added, 0);
    Frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(app->SystemNames(FrameStage::Input), std::vector<std::string>{"added"});
}

TEST_F(Frame, StartupHooksRunOnceBeforeTheFirstScene) {
    std::vector<std::string> seen;
    // The provider notes each load, so the list shows the hooks and the scene in one sequence. An
    // empty scene is enough for Start to succeed.
    SceneManager::SetProvider([&](std::string_view name) -> std::shared_ptr<const SceneDef> {
        seen.push_back("load " + std::string(name));
        return std::make_shared<const SceneDef>();
    });
    app->AddStartupHook("director", [&] { seen.push_back("director"); });
    app->AddStartupHook("second", [&] { seen.push_back("second"); });
    EXPECT_TRUE(app->Start("Welcome"));
    // Start has already run the hooks; this second call must not add them to the list again.
    app->RunStartup();
    EXPECT_EQ(seen, (std::vector<std::string>{"director", "second", "load Welcome"}));
}

TEST_F(Frame, AFailingHookOrSystemIsLoggedAndTheRestRuns) {
    LogCapture capture;
    // Quiet mode does not keep messages from the capture, which is read further down.
    Log::SetQuiet(true);
    int ran = 0;
    app->AddStartupHook("bad", [] { throw std::runtime_error("no engine configuration"); });
    app->AddStartupHook("good", [&] { ++ran; });
    app->AddSystem(FrameStage::Input, "bad input",
                   [](float) { throw std::runtime_error("device gone"); });
    app->AddSystem(FrameStage::Input, "good input", [&](float) { ++ran; });
    app->RunStartup();
    Frames(1);
    Log::SetQuiet(false);
    // One from the good hook and one from the good system: an exception in a neighbour registered
    // earlier stops neither.
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(capture.Contains("start-up hook 'bad' failed: no engine configuration"));
    EXPECT_TRUE(capture.Contains("frame system 'bad input' failed: device gone"));
}

TEST_F(Frame, PlatformNotificationsReachTheApplicationSignals) {
    std::vector<std::string> seen;
    auto a =
        Application::FocusChanged().Connect([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
    auto b = Application::PauseChanged().Connect(
        [&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    auto c = Application::Quitting().Connect([&] { seen.push_back("quit"); });
    app->NotifyFocus(false);
    app->NotifyPause(true);
    app->Quit();
    // The second Quit must not signal again, so "quit" appears once in the list.
    app->Quit();
    // The handlers refer to the local list, so they have to be gone before the test returns and
    // the list with them.
    Application::FocusChanged().Disconnect(a);
    Application::PauseChanged().Disconnect(b);
    Application::Quitting().Disconnect(c);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "quit"}));
}

TEST_F(Frame, TimeAdvancesPerFrameAndIgnoresBadFrameTimes) {
    Time::TimeScale(0.5f);
    app->Run(4, 0.25f);
    // Four frames of 0.25 s make 1 s of unscaled time. At a scale of 0.5 that is 0.5 s of game
    // time and 0.125 s per frame.
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.125f);
    // A negative or NaN step still counts as a frame, from 4 to 6, but adds no time. Letting NaN
    // into the sum would spoil every later reading.
    app->Step(-1);
    app->Step(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.0f);
    EXPECT_EQ(Time::FrameCount(), 6);
    // A negative scale is raised to 0, so game time can stand still but not run backwards.
    Time::TimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

}  // namespace
}  // namespace engine
