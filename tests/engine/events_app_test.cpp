/*
 * Runs pointer input through the app's frame loop, from input scripts or a live system to the
 * events an object in a built scene receives. BuildScene makes an event system, a camera and a
 * drawer, and attaches a recorder that writes the drawer's events to the fixture's log. Tests then
 * start a script, step enough frames for its waits and compare the log. Physics and input are
 * static state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "engine/events/interaction.h"
#include "engine/input/input_script.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "events_test_support.h"
#include "support/app_fixture.h"
#include "support/defs.h"

namespace events_test {
namespace {

using namespace engine::testing;

/// A whole frame loop: the scene comes from definitions, the input from a script.
class InteractionApp : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Physics2D::Reset();
        Input::State().Clear();
        RegisterInteractionTypes(TypeRegistry::Main());
        InstallInteraction(*app);
    }
    // Scripts switch touch support to suit their mode, so clearing the input is not enough: the
    // touch and mouse flags are put back by hand for the tests that follow.
    void TearDown() override {
        AppFixture::TearDown();
        Physics2D::Reset();
        Input::State().Clear();
        Input::State().TouchSupported(false);
        Input::State().MousePresent(true);
    }

    // Only the drawer's body differs between tests; it is passed in so that a test can also supply
    // a faulty one and read the resulting issues from the returned value.
    BuildResult BuildScene(ComponentDef drawerBody) {
        SceneDef def;
        ObjectDef es = Obj("EventSystem");
        es.components = {Comp("EventSystem", {{"pixelDragThreshold", V(10)}}),
                         Comp("StandaloneInputModule")};
        ObjectDef cam = Obj("Main Camera");
        cam.tag = "MainCamera";
        cam.transform = {{"position", List({V(0), V(0), V(-10)})}};
        cam.components = {Comp("Physics2DRaycaster", {{"maxRayIntersections", V(32)}})};
        ObjectDef drawer = Obj("Drawer");
        drawer.transform = {{"position", List({V(1.0), V(-0.5), V(0)})}};
        drawer.components = {Comp("BoxCollider2D", {{"size", List({V(1.4), V(0.8)})}}),
                             std::move(drawerBody)};
        def.objects = {es, cam, drawer};
        BuildResult built = SceneBuilder::Build(def);
        // The camera component belongs to the presentation layer; the test's own stands in.
        GameObject::Find("Main Camera")->AddComponent<TestCamera>();
        // Attached after the build, so the definitions hold only what the scene builder is being
        // tested on.
        Record(GameObject::Find("Drawer"));
        return built;
    }
    void Record(GameObject* go) { go->AddComponent<Recorder>()->log = &log; }

    std::vector<std::string> log;
};

TEST_F(InteractionApp, ScriptedTapOnANamedObjectClicksIt) {
    auto built = BuildScene(Comp("Rigidbody2D", {{"bodyType", V("Kinematic")}}));
    EXPECT_TRUE(built.issues.empty()) << built.issues[0].message;
    auto* rb = GameObject::Find("Drawer")->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->BodyType(), RigidbodyType2D::Kinematic);

    for (auto mode : {"mode touch\n", "mode mouse\n"}) {
        SCOPED_TRACE(mode);
        // Both modes play on the same scene, so without this the second pass would count the first
        // pass's click as well.
        log.clear();
        auto script = InputScript::Parse(std::string(mode) +
                                         "wait 0.05\npress @Drawer\nwait 0.05\nrelease @Drawer\n");
        ASSERT_TRUE(script);
        PlayInputScript(*app, *script);
        Frames(12);
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(std::count(log.begin(), log.end(), "Drawer:click"), 1);
        // mode[5] is the first letter after "mode ", so 't' means touch. Playing the script must
        // have set touch support to match its mode line.
        EXPECT_EQ(Input::State().TouchSupported(), mode[5] == 't');
    }
}

TEST_F(InteractionApp, ScriptsCountMissingObjectsAndStopWhenAsked) {
    BuildScene(Comp("Rigidbody2D", {{"bodyType", V("Static")}}));
    // Both steps name an object that does not exist. Each adds one failure, giving 2, and the
    // script still runs to its end.
    auto missing = InputScript::Parse("press @Nobody\nrelease @Nobody\n");
    auto late = InputScript::Parse("wait 1\npress @Drawer\nrelease @Drawer\n");
    auto tap = InputScript::Parse("wait 0.05\npress @Drawer\nwait 0.05\nrelease @Drawer\n");
    ASSERT_TRUE(missing && late && tap);

    PlayedScript first = PlayInputScript(*app, *missing);
    Frames(2);
    EXPECT_TRUE(first.Finished());
    EXPECT_EQ(first.Failures(), 2);
    first.Stop();

    // Stopped during its one-second wait, this script must never reach its press. It stays
    // unfinished, and the single click counted at the end belongs to the tap script; a press that
    // still fired would add a second.
    PlayedScript stopped = PlayInputScript(*app, *late);
    Frames(2);
    stopped.Stop();
    PlayedScript second = PlayInputScript(*app, *tap);
    Frames(70);  // past the stopped script's wait
    EXPECT_FALSE(stopped.Finished());
    EXPECT_TRUE(second.Finished());
    EXPECT_EQ(second.Failures(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Drawer:click"), 1);
}

TEST_F(InteractionApp, UnknownBodyTypeIsReportedAndTheRestBuilds) {
    auto built = BuildScene(Comp("Rigidbody2D", {{"bodyType", V("Floating")}}));
    // The bad body type costs one issue and no more: the collider on the same object is still
    // built with its size of 1.4.
    ASSERT_EQ(built.issues.size(), 1u);
    EXPECT_NE(built.issues[0].message.find("unknown body type 'Floating'"), std::string::npos);
    auto* box = GameObject::Find("Drawer")->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->Size().x, 1.4f, 1e-6);
}

TEST_F(InteractionApp, RecordedInputPlaysBackTheSameEvents) {
    BuildScene(Comp("Rigidbody2D", {{"bodyType", V("Static")}}));
    InputRecorder recorder(InputScript::Mode::Touch);
    RecordInput(*app, recorder);
    Input::State().TouchSupported(true);
    Vector2 drawer = TestCamera::ToScreen(1, -0.5f);
    // Live input as a back-end would feed it, after the frame starts.
    App::SystemId live = app->AddSystem(FrameStage::Input, "live", [&, frame = 0](float) mutable {
        // The count lives in the mutable lambda and carries over between calls. It is 1 on the
        // first frame, so the press, move and release on frames 3, 5 and 8 all fall within the 10
        // frames stepped below.
        ++frame;
        if (frame == 3)
            Input::State().TouchDown(0, drawer);
        if (frame == 5)
            Input::State().TouchMove(0, drawer + Vector2(3, 0));
        if (frame == 8)
            Input::State().TouchUp(0, drawer + Vector2(3, 0));
    });
    Frames(10);
    // Recording and live input both end before the replay, so the second log comes from the script
    // alone.
    StopRecordingInput();
    app->RemoveSystem(live);
    std::vector<std::string> liveLog = log;
    // An exact count, because two empty logs would also compare equal below.
    ASSERT_EQ(liveLog.size(), 5u);

    // Going through text and back tests the written form of the script along with its playback.
    auto text = recorder.Script().Write();
    auto replay = InputScript::Parse(text);
    ASSERT_TRUE(replay) << text;
    log.clear();
    PlayInputScript(*app, *replay);
    Frames(12);
    EXPECT_EQ(log, liveLog) << text;
}

}  // namespace
}  // namespace events_test
