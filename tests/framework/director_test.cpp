/*
 * Drives a real director through start-up, screen fitting, scene loads, application events, the
 * back key and routines, and checks what reaches the camera, the UI canvas and the log. Most cases
 * write a configuration and scenes through the fixture, start the director, then load scenes at
 * once or run frames, since requested loads, routines and destroyed objects take effect only as
 * frames pass. Handlers that must be plain functions record into static lists, which are cleared
 * before use because they outlive a single test. The last cases cover component singletons and the
 * multicast event, the latter without a director.
 */
#include "framework/director/director.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "director_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/component_singleton.h"
#include "framework/event_manager.h"
#include "framework/schedule.h"
#include "framework/ui/ui_canvas.h"

namespace {

using Vela::ComputeScreenAdaptation;
using Vela::ScreenAdaptationEnum;
using Vela::VLDirector;
using Vela::VLScreenAdaptation;
using Vela::testing::DirectorFixture;
using Vela::testing::TestLaunchLog;

struct AdaptationCase {
    const char* name;
    ScreenAdaptationEnum strategy;
    int width, height;
    float match, uiScale, cameraSize;
};

TEST(ScreenAdaptation, FitsTheDesignToTheScreen) {
    // UIScale is design units per screen pixel, and CameraSize is half the screen height in design
    // units, divided by 100. Fixing the width on the tablet gives 640 / 1536 = 0.416667 and 2048 *
    // 0.416667 / 200 = 4.266667. Fixing the height on the tall phone would give 1136 / 1920 and
    // leave 1080 * 0.591667 = 639 units of width, short of 640, so the width is matched there too:
    // 640 / 1080 = 0.592593.
    const AdaptationCase cases[] = {
        {"tall phone, fix height", ScreenAdaptationEnum::FixHeight, 1080, 1920, 0, 0.592593f,
         5.688889f},
        {"tall phone, fix width", ScreenAdaptationEnum::FixWidth, 1080, 1920, 0, 0.592593f,
         5.688889f},
        {"tablet, fix height", ScreenAdaptationEnum::FixHeight, 1536, 2048, 1, 0.554688f, 5.68f},
        {"tablet, fix width", ScreenAdaptationEnum::FixWidth, 1536, 2048, 0, 0.416667f, 4.266667f},
        {"design size, fix height", ScreenAdaptationEnum::FixHeight, 640, 1136, 1, 1, 5.68f},
        {"design size, fix width", ScreenAdaptationEnum::FixWidth, 640, 1136, 0, 1, 5.68f},
    };
    for (const AdaptationCase& c : cases) {
        SCOPED_TRACE(c.name);
        VLScreenAdaptation r =
            ComputeScreenAdaptation({640, 1136}, c.strategy, c.width, c.height, {});
        EXPECT_EQ(r.MatchWidthOrHeight, c.match);
        EXPECT_NEAR(r.UIScale, c.uiScale, 5e-7);
        EXPECT_NEAR(r.CameraSize, c.cameraSize, 5e-6);
    }
}

TEST(ScreenAdaptation, AnUnusableScreenOrDesignKeepsTheLastGoodFit) {
    const VLScreenAdaptation last{0, 0.5f, 4.0f};
    // Each case has a size that can't be divided by or has no meaning as a screen, so the result
    // must be the previous fit, whichever side the strategy fixes.
    struct Case {
        const char* name;
        float designX, designY;
        int width, height;
    } cases[] = {
        {"minimised window", 640, 1136, 0, 0}, {"zero width", 640, 1136, 0, 1920},
        {"zero height", 640, 1136, 1080, 0},   {"negative size", 640, 1136, -5, 100},
        {"zero design", 0, 0, 1080, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (ScreenAdaptationEnum s :
             {ScreenAdaptationEnum::FixHeight, ScreenAdaptationEnum::FixWidth}) {
            VLScreenAdaptation r =
                ComputeScreenAdaptation({c.designX, c.designY}, s, c.width, c.height, last);
            EXPECT_EQ(r.MatchWidthOrHeight, last.MatchWidthOrHeight);
            EXPECT_EQ(r.UIScale, last.UIScale);
            EXPECT_EQ(r.CameraSize, last.CameraSize);
        }
    }
}

// Writes the default configuration and three scenes but doesn't start the director, so a test can
// still overwrite the configuration before StartDirector. Room has its camera off the origin,
// which shows whether set-up keeps the scene's x and y.
class DirectorTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        WriteAsset("VLEngineConfig.json", Config());
        AddScene("Room", CameraScene(1.5f, -2));
        AddScene("Other", CameraScene());
        AddScene("NoCamera", R"({"objects": [ {"name": "Lamp"} ]})");
    }
};

TEST_F(DirectorTest, StartUpBuildsTheFrameworkInOrderAndStartsTheLaunchClassOnce) {
    StartDirector(1080, 1920);
    VLDirector* director = VLDirector::SP();
    ASSERT_NE(director, nullptr);
    EXPECT_NE(Vela::VLEventManager::SP(), nullptr);
    EXPECT_NE(Vela::VLSchedule::SP(), nullptr);
    ASSERT_NE(Vela::VLAudioManager::SP(), nullptr);
    EXPECT_EQ(TestLaunchLog::StartUps(), 1);

    engine::GameObject* root = director->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "VLDirectorGo");
    EXPECT_TRUE(root->HideInHierarchy());
    EXPECT_EQ(Vela::VLAudioManager::SP()->AudioRoot(), root);
    ASSERT_NE(director->UICanvas(), nullptr);
    EXPECT_EQ(director->UICanvas()->Canvas()->GetRenderMode(),
              engine::RenderMode::ScreenSpaceCamera);

    // With the default strategy this screen is slightly narrower than the design, so the width is
    // matched and the scale is 640 / 1080.
    EXPECT_EQ(director->MatchWidthOrHeight(), 0);
    EXPECT_NEAR(director->UIScale(), 0.592593f, 5e-7);

    // Root and canvas survive scene loads; a second start-up does nothing.
    ASSERT_TRUE(Load("Room"));
    ASSERT_TRUE(Load("Other"));
    Frames(1);
    EXPECT_EQ(director->Root(), root);
    EXPECT_NE(director->UICanvas(), nullptr);
    // Releasing the director takes the shared managers down with it, not just its own instance.
    VLDirector::Release();
    EXPECT_EQ(VLDirector::SP(), nullptr);
    EXPECT_EQ(Vela::VLEventManager::SP(), nullptr);
}

TEST_F(DirectorTest, AZeroSizedScreenAtStartUpStillGivesAPositiveFiniteScale) {
    engine::LogCapture log;
    StartDirector(0, 0);
    VLDirector* director = VLDirector::SP();
    ASSERT_NE(director, nullptr);
    EXPECT_TRUE(std::isfinite(director->UIScale()));
    EXPECT_GT(director->UIScale(), 0);
    // There is no earlier fit to keep at start-up, so the camera falls back to the design's own
    // half height: 1136 / 2 / 100 = 5.68.
    EXPECT_FLOAT_EQ(director->CameraSize(), 5.68f);
    ASSERT_TRUE(Load("Room"));
    EXPECT_FLOAT_EQ(director->MainCamera()->OrthographicSize(), 5.68f);
}

TEST_F(DirectorTest, MissingConfigurationStopsStartUpBeforeAnySharedInstance) {
    std::remove((assets / "VLEngineConfig.json").c_str());
    // Without this, a copy of the configuration cached earlier could still be served after the
    // file is gone.
    engine::Resources::ClearCache();
    engine::LogCapture log;
    StartDirector();
    EXPECT_TRUE(log.Contains("Resources文件夹下没有引擎配置文件!"));
    // The director itself exists even when start-up stops early, so a non-null SP() doesn't mean
    // that the managers are there.
    ASSERT_NE(VLDirector::SP(), nullptr);
    EXPECT_EQ(Vela::VLEventManager::SP(), nullptr);
    EXPECT_EQ(Vela::VLSchedule::SP(), nullptr);
    EXPECT_EQ(Vela::VLAudioManager::SP(), nullptr);
    EXPECT_EQ(TestLaunchLog::StartUps(), 0);
}

TEST_F(DirectorTest, AMissingLaunchClassLeavesEverythingButTheGame) {
    // A name that matches no class and an empty name must end the same way: the framework is up,
    // only the game's launch class isn't started.
    for (const char* name : {"NoSuchLaunch", ""}) {
        SCOPED_TRACE(name);
        WriteAsset("VLEngineConfig.json", R"({"m_AssemblyName": "Tests", "m_LaunchClassName": ")" +
                                              std::string(name) + "\"}");
        engine::LogCapture log;
        StartDirector();
        EXPECT_TRUE(log.Contains("你没有设置游戏启动类!"));
        EXPECT_NE(Vela::VLEventManager::SP(), nullptr);
        EXPECT_NE(Vela::VLAudioManager::SP(), nullptr);
        EXPECT_NE(VLDirector::SP()->UICanvas(), nullptr);
        EXPECT_EQ(TestLaunchLog::StartUps(), 0);
        // The next pass needs a start-up from nothing, so both the director and the App are
        // replaced.
        VLDirector::Release();
        app = std::make_unique<engine::App>();
    }
}

TEST_F(DirectorTest, BadConfigurationMembersAreReportedAndKeepTheirDefaults) {
    // One member has the wrong type, one an unknown enum name and one an unknown key; the last is
    // valid and must still be read despite its neighbours.
    WriteAsset("VLEngineConfig.json", Config(R"(, "m_CameraFar": "far", "m_ScreenAdaptationEnum":
        "Sideways", "m_Colour": 3, "CameraPosZ": -4)"));
    engine::LogCapture log;
    StartDirector();
    const Vela::VLEngineConfig& config = VLDirector::SP()->EngineConfig();
    EXPECT_EQ(config.CameraFar(), 1000);
    EXPECT_EQ(config.ScreenAdaptationEnum(), ScreenAdaptationEnum::FixHeight);
    EXPECT_EQ(config.CameraPosZ, -4);
    EXPECT_EQ(config.LaunchClassName(), "TestLaunch");
    EXPECT_TRUE(log.Contains("m_CameraFar"));
    // The rejected value was "Sideways", so finding FixWidth in the log shows that the report
    // names an accepted value.
    EXPECT_TRUE(log.Contains("FixWidth"));
    EXPECT_TRUE(log.Contains("m_Colour"));
    EXPECT_EQ(TestLaunchLog::StartUps(), 1);
}

// A design size beyond what any screen fits is refused before it reaches an int.
TEST_F(DirectorTest, AReferenceResolutionOutOfRangeKeepsTheDefault) {
    // One component is bad in each pair: 1e23 and 2147483648 don't fit a 32-bit int, the latter by
    // just one, while 0 and -5 lie below the lower limit of 1.
    for (const char* size : {"[1e23, 1136]", "[640, 2147483648]", "[0, 1136]", "[640, -5]"}) {
        WriteAsset("VLEngineConfig.json",
                   std::string(R"({"m_ReferenceResolution": )") + size +
                       R"(, "m_AssemblyName": "Tests", "m_LaunchClassName": "TestLaunch"})");
        engine::LogCapture log;
        StartDirector();
        EXPECT_EQ(VLDirector::SP()->EngineConfig().ReferenceResolution(),
                  engine::Vector2(640, 1136))
            << size;
        EXPECT_TRUE(log.Contains("m_ReferenceResolution")) << size;
        EXPECT_TRUE(log.Contains("from 1 to 100000")) << size;
        VLDirector::Release();
        app = std::make_unique<engine::App>();
    }
}

TEST_F(DirectorTest, EverySceneGetsItsMainCameraSetUpBeforeSceneIsReady) {
    WriteAsset("VLEngineConfig.json", Config(R"(, "m_CameraFar": 50, "CameraPosZ": -20)"));
    StartDirector(1536, 2048);
    VLDirector* director = VLDirector::SP();
    // Reads the camera inside the event, because a check after Load couldn't tell whether the
    // set-up came before or after it. A size of -1 stands for no camera.
    struct Probe {
        static void Ready() {
            engine::Camera* cam = VLDirector::SP()->MainCamera();
            Seen().push_back(cam ? cam->OrthographicSize() : -1);
        }
        // A local class can't have static data members, so the list lives in a static function.
        static std::vector<float>& Seen() {
            static std::vector<float> seen;
            return seen;
        }
    };
    Probe::Seen().clear();
    VLDirector::SceneIsReadyMethod().Add(&Probe::Ready);

    ASSERT_TRUE(Load("Room"));
    engine::Camera* cam = director->MainCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->Orthographic());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 5.68f);
    // The far plane is a distance from the camera. With the camera at z -20 and the configured far
    // end at 50, it is 50 - (-20) = 70.
    EXPECT_FLOAT_EQ(cam->FarClipPlane(), 70.0f);
    const engine::Vector3 p = cam->GetTransform()->Position();
    // x and y stay as the scene placed them; only z comes from the configuration.
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, -2.0f);
    EXPECT_FLOAT_EQ(p.z, -20.0f);
    EXPECT_EQ(director->UICanvas()->Camera(), cam);
    EXPECT_EQ(director->CurScene().Name(), "Room");

    ASSERT_TRUE(Load("Other"));
    EXPECT_EQ(director->UICanvas()->Camera(), director->MainCamera());
    // Two loads give two entries, so the event ran once per scene and found the fitted size each
    // time.
    EXPECT_EQ(Probe::Seen(), (std::vector<float>{5.68f, 5.68f}));
}

TEST_F(DirectorTest, ASceneWithoutMainCameraLogsOnceAndIsStillReady) {
    StartDirector();
    int ready = 0;
    static int* readyCount = nullptr;
    // The lambda captures nothing, so it reaches the local counter through a static pointer. The
    // pointer is assigned here rather than initialised, because a static initialiser runs only
    // once even if the test is repeated.
    readyCount = &ready;
    VLDirector::SceneIsReadyMethod().Add([] { ++*readyCount; });
    engine::LogCapture log;
    ASSERT_TRUE(Load("NoCamera"));
    // Extra frames would reveal a search for the camera that logs again on each frame.
    Frames(5);
    EXPECT_EQ(log.Count("has no camera tagged MainCamera"), 1);
    EXPECT_EQ(VLDirector::SP()->MainCamera(), nullptr);
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(Load("Room"));
    EXPECT_NE(VLDirector::SP()->MainCamera(), nullptr);
}

struct EventLog : engine::Object {
    std::vector<std::string> tags;
    void On(const std::string& tag, const Vela::VLEventArgs&) { tags.push_back(tag); }
    // Needs a started director, because the event manager is null before that.
    void Listen() {
        for (const std::string& tag :
             {VLDirector::Application_EnterBackground, VLDirector::Application_EnterForeground,
              VLDirector::Application_Exite}) {
            Vela::VLEventManager::SP()->AddEvent(
                tag, Vela::VLEventHandler::Bind(this, &EventLog::On), this);
        }
    }
};

TEST_F(DirectorTest, PauseAndQuitBecomeBackgroundAndForegroundEvents) {
    StartDirector();
    EventLog events;
    events.Listen();
    // An event needs both signals to agree: unpaused with focus is foreground, paused without
    // focus is background, and a mixed state sends nothing. Focus is notified first because the
    // pause notification is judged against it.
    struct Case {
        const char* name;
        bool focus, pause;
        std::vector<std::string> expected;
    } cases[] = {
        {"resumed with focus", true, false, {VLDirector::Application_EnterForeground}},
        {"paused without focus", false, true, {VLDirector::Application_EnterBackground}},
        {"paused while still focused", true, true, {}},
        {"resumed without focus", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.tags.clear();
        app->NotifyFocus(c.focus);
        app->NotifyPause(c.pause);
        EXPECT_EQ(events.tags, c.expected);
    }
    events.tags.clear();
    app->Quit();
    // The log also listens for Application_Exite, so this exact match shows that quitting sends
    // the background event alone.
    EXPECT_EQ(events.tags, std::vector<std::string>{VLDirector::Application_EnterBackground});
}

// Gathers scheduler ticks and back key calls in one list, so their order within a frame can be
// compared.
struct StepLog : engine::Object {
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void Tick(float) { Calls().push_back("schedule"); }
    static void Escape() {
        // The audio step of this frame has already released the finished sound.
        const bool released = Vela::VLAudioManager::SP()->FirstSound() == nullptr;
        Calls().push_back(released ? "escape after audio" : "escape before audio");
    }
};

TEST_F(DirectorTest, BackKeyRunsItsHandlersOncePerPressAfterSchedulerAndAudio) {
    StartDirector();
    StepLog ticker;
    StepLog::Calls().clear();
    Vela::VLSchedule::SP()->AddScheduleEntry(Vela::VLLoopHandler::Bind(&ticker, &StepLog::Tick),
                                             &ticker);
    VLDirector::EscapeButtonMethod().Add(&StepLog::Escape);
    // Runs the new scheduler entry once, then the list is cleared so that only the frames under
    // test count.
    Frames(1);
    StepLog::Calls().clear();

    // A sound of a missing clip never plays: the next audio step releases it.
    Vela::VLAudioManager::SP()->PlaySound("Audio/missing");
    ASSERT_NE(Vela::VLAudioManager::SP()->FirstSound(), nullptr);
    auto& input = engine::Input::State();
    // BeginFrame opens a new input frame and has to come before the key change, so that the press
    // counts as new in the frame that follows.
    input.BeginFrame();
    input.KeyDown(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(StepLog::Calls(), (std::vector<std::string>{"schedule", "escape after audio"}));

    // Held down: no further call; released and pressed again: one more.
    StepLog::Calls().clear();
    // No key change follows, so Escape is still down but no longer newly pressed.
    input.BeginFrame();
    Frames(1);
    input.BeginFrame();
    input.KeyUp(engine::KeyCode::Escape);
    Frames(1);
    input.BeginFrame();
    input.KeyDown(engine::KeyCode::Escape);
    Frames(1);
    // Three frames ran: held, released and pressed again. The scheduler ticks in each, while the
    // back key handler runs only in the third.
    EXPECT_EQ(StepLog::Calls(),
              (std::vector<std::string>{"schedule", "schedule", "schedule", "escape after audio"}));
}

TEST_F(DirectorTest, LoadSceneOfAMissingSceneKeepsTheCurrentOne) {
    StartDirector();
    ASSERT_TRUE(Load("Room"));
    engine::LogCapture log;
    VLDirector::SP()->LoadScene("Nowhere");
    // The request isn't carried out on the spot, so frames must pass before the failure and the
    // kept scene can be checked.
    Frames(2);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Room");
    EXPECT_EQ(VLDirector::SP()->CurScene().Name(), "Room");
    EXPECT_NE(VLDirector::SP()->MainCamera(), nullptr);
}

// Asks for a scene load from inside a frame, during its first Update; the flag keeps later updates
// from asking again.
struct LoadProbe : engine::Behaviour {
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    static void Done() {
        Calls().push_back("handle in " + engine::SceneManager::GetActiveScene().Name());
    }
    void Update() override {
        if (request) {
            request = false;
            VLDirector::SP()->LoadScene("Other", Vela::LoadSceneHandle(&LoadProbe::Done));
            Calls().push_back("requested");
        }
    }
    bool request = true;
};

TEST_F(DirectorTest, LoadSceneWithAHandleCallsItAtTheEndOfTheFrameOfTheRequest) {
    StartDirector();
    ASSERT_TRUE(Load("Room"));
    LoadProbe::Calls().clear();
    engine::GameObject::Create("Prober")->AddComponent<LoadProbe>();
    // One frame covers the whole sequence: Update makes the request, the handle runs at the end of
    // the frame while Room is still active, and Other is active once the frame is over. A handle
    // therefore must not expect the new scene.
    Frames(1);
    // The routine lives on the root object, so the load it asked for does not cut it off.
    EXPECT_EQ(LoadProbe::Calls(), (std::vector<std::string>{"requested", "handle in Room"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Other");
    // Further frames must add no entry, neither a second handle call nor a new request.
    Frames(2);
    EXPECT_EQ(LoadProbe::Calls().size(), 2u);
}

// Waits before it counts, so the first frame after the start gives 1. It never ends by itself and
// writes through the pointer, so the counter must outlive its last resumption.
engine::Routine CountFrames(int* frames) {
    for (;;) {
        co_await engine::NextFrame{};
        ++*frames;
    }
}

TEST_F(DirectorTest, RoutinesOnTheDirectorSurviveSceneLoadsAndStopByName) {
    StartDirector();
    ASSERT_TRUE(Load("Room"));
    int frames = 0;
    // The name is passed along with the routine because StopRoutine finds it by that text.
    ASSERT_TRUE(VLDirector::SP()->StartRoutine(CountFrames(&frames), "CountFrames"));
    Frames(2);
    ASSERT_TRUE(Load("Other"));
    Frames(2);
    // Two frames before the load and two after it: a routine cut off by the load would have stayed
    // at 2.
    EXPECT_EQ(frames, 4);
    VLDirector::SP()->StopRoutine("CountFrames");
    Frames(2);
    EXPECT_EQ(frames, 4);
}

}  // namespace

namespace {

struct Jukebox : Vela::ComponentSingleton<Jukebox> {};

TEST_F(DirectorTest, ComponentSingletonIsTheLastCreatedUntilItIsDestroyed) {
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    auto* first = engine::GameObject::Create("A")->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), first);
    engine::GameObject* sleeping = engine::GameObject::Create("B");
    // Deactivated before the component is added, so that adding it doesn't wake it at once.
    sleeping->SetActive(false);
    auto* second = sleeping->AddComponent<Jukebox>();
    EXPECT_EQ(Jukebox::Instance(), first);  // made when its object first wakes
    sleeping->SetActive(true);
    EXPECT_EQ(Jukebox::Instance(), second);
    engine::Destroy(sleeping);
    // Destruction is carried out as the frame runs, not by the Destroy call itself.
    Frames(1);
    // The first component is still alive, but the singleton doesn't fall back to it once the
    // latest one is gone.
    EXPECT_EQ(Jukebox::Instance(), nullptr);
}

}  // namespace

namespace {

// Writes its label into a shared list on each call. With owner set it also unregisters itself,
// using a freshly bound handle, which works because handles are matched by equality and not by
// instance.
struct Caller : engine::Object {
    std::string label;
    std::vector<std::string>* calls = nullptr;
    Vela::VLMulticast<void()>* owner = nullptr;
    void Call() {
        calls->push_back(label);
        if (owner)  // removes itself while the call is running
            owner->Remove(Vela::EscapeButtonHandle::Bind(this, &Caller::Call));
    }
};

TEST(VLMulticast, AddedTwiceRunsTwiceAndRemoveTakesTheLastAdded) {
    Vela::VLMulticast<void()> event;
    std::vector<std::string> calls;
    Caller a, b;
    a.label = "a";
    b.label = "b";
    a.calls = b.calls = &calls;
    auto ha = Vela::EscapeButtonHandle::Bind(&a, &Caller::Call);
    auto hb = Vela::EscapeButtonHandle::Bind(&b, &Caller::Call);
    event.Add(ha);
    event.Add(hb);
    event.Add(ha);
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    calls.clear();
    // The handlers stand as a, b, a. Taking the last match leaves a, b; taking the first would
    // leave b, a.
    event.Remove(ha);
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // A handler removing itself mid-call still runs this time, not the next.
    calls.clear();
    // From here b removes itself when called: the first call gives a, b and the second only a.
    b.owner = &event;
    event();
    event();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
}

}  // namespace
