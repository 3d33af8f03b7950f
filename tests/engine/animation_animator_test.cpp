/*
 * Plays small JSON clips on an Animator and checks the pose and the named events they produce.
 * Each test starts from one object carrying an EventRecorder and an Animator with the clips
 * "slide" and "spin". Play picks a state, Advance moves time on through Animator::UpdateAll, and
 * the result is read from the transform and from the recorder's list. That list is static, so
 * SetUp has to empty it before each test. Clips for special cases are added within the tests that
 * need them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/presentation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_registry.h"
#include "support/app_fixture.h"

namespace {

using namespace engine;

// Receives the animation events by name and writes down each call.
class EventRecorder : public Behaviour {
public:
    // One list serves all recorders, so tests can read it without holding the component, even
    // after its object was switched off.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void onVLAnimateComplete() { Calls().push_back("complete"); }
    void onVLEvent(std::string name) { Calls().push_back("event:" + name); }
};

// The state name used with Play is the file name without folder and extension:
// "Animations/slide.json" is played as "slide".
std::shared_ptr<AnimationClip> Clip(const char* json, const char* name) {
    auto clip = AnimationClip::Parse(json, name);
    EXPECT_NE(clip, nullptr);
    return clip;
}

// x runs from 0 to 10 in one second, so it shows the clip time directly: x = 4 means 0.4 s. One
// event lies in the middle and one exactly at the end, where a step past the length must still
// fire it.
constexpr const char* kSlide = R"({
    "length": 1.0,
    "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}],
    "events": [{"time": 0.5, "function": "onVLEvent", "string": "half"},
               {"time": 1.0, "function": "onVLAnimateComplete"}]})";

// Turns 180 degrees per second and starts again every 0.5 s, so its event falls at 0.25, 0.75,
// 1.25 s and so on.
constexpr const char* kSpin = R"({
    "loop": true, "length": 0.5,
    "curves": [{"property": "rotation", "keys": [[0, 0], [0.5, 90]]}],
    "events": [{"time": 0.25, "function": "onVLEvent", "string": "tick"}]})";

class AnimatorTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterPresentationTypes(TypeRegistry::Main());
        // Events name their functions as strings, so the methods are registered under exactly the
        // names that the clips use.
        TypeRegistry::Main()
            .Register<EventRecorder>("EventRecorder")
            .Method("onVLAnimateComplete", &EventRecorder::onVLAnimateComplete)
            .Method("onVLEvent", &EventRecorder::onVLEvent);
        EventRecorder::Calls().clear();
        go = GameObject::Create("Door");
        go->AddComponent<EventRecorder>();
        animator = go->AddComponent<Animator>();
        animator->AddClip(Clip(kSlide, "Animations/slide.json"));
        animator->AddClip(Clip(kSpin, "Animations/spin.json"));
    }
    // Steps the animator as the frame loop's animation stage would.
    void Advance(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            Animator::UpdateAll(dt);
    }
    float X() const { return go->GetTransform()->LocalPosition().x; }

    GameObject* go = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimeAndANonLoopingClipCompletesOnce) {
    animator->Play("slide", 0, 0);
    // Four steps reach 0.4 s, short of the event at 0.5 s; the fifth step lands on it.
    Advance(4, 0.1f);
    EXPECT_NEAR(X(), 4, 1e-4);
    EXPECT_TRUE(EventRecorder::Calls().empty());
    Advance(1, 0.1f);
    EXPECT_EQ(EventRecorder::Calls(), std::vector<std::string>{"event:half"});
    Advance(20, 0.1f);  // well past the end
    EXPECT_EQ(EventRecorder::Calls(), (std::vector<std::string>{"event:half", "complete"}));
    EXPECT_NEAR(X(), 10, 1e-4);  // held on the last frame
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.name, "slide");
    EXPECT_FALSE(info.loop);
    // The time stops at the clip's length: 2.5 s were played, yet the normalized time is 1 and not
    // 2.5.
    EXPECT_NEAR(info.normalizedTime, 1.0f, 1e-6);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventEveryPass) {
    animator->Play("spin");
    Advance(1, 1.3f);  // one long step covers three passes of 0.25 s marks: .25, .75, 1.25
    EXPECT_EQ(EventRecorder::Calls().size(), 3u);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().loop);
    // 1.3 s is two full passes of 0.5 s plus 0.3 s, which gives 0.3 / 0.5 * 90 = 54 degrees.
    EXPECT_NEAR(go->GetTransform()->LocalRotation(), 0.3f / 0.5f * 90, 1e-3);
}

TEST_F(AnimatorTest, PlayHonoursKeepTimeEmptyNameLayersAndZeroSteps) {
    // The third argument is a fraction of the clip's length. Layer -1 is accepted here just as
    // layer 0 is elsewhere.
    animator->Play("slide", -1, 0.5f);
    animator->Update(0);  // evaluates the pose without firing
    EXPECT_NEAR(X(), 5, 1e-4);
    EXPECT_TRUE(EventRecorder::Calls().empty());
    Advance(1, 0.2f);
    animator->Play("slide");  // same state, keep the time
    Advance(1, 0.1f);
    // 0.5 s at the start, 0.2 s and 0.1 s add up to 0.8 s, so x is 8. Had the second Play
    // restarted the clip, x would be 1.
    EXPECT_NEAR(X(), 8, 1e-4);
    animator->Play("", 0, 1.0f);  // the current state, at its end
    animator->Update(0);
    EXPECT_NEAR(X(), 10, 1e-4);
    animator->Play("spin");  // another state starts from 0 by default
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0, 1e-6);
    EXPECT_EQ(animator->CurrentClip()->Name(), "spin");

    LogCapture log;
    // A request for an unknown state or layer is logged and changes nothing: "spin" stays the
    // current clip.
    animator->Play("nothing");
    animator->Play("slide", 3, 0);
    EXPECT_EQ(animator->CurrentClip()->Name(), "spin");
    EXPECT_TRUE(log.Contains("no state \"nothing\""));
    EXPECT_TRUE(log.Contains("no layer 3"));
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsPose) {
    animator->Play("slide", 0, 0);
    Advance(3, 0.1f);
    animator->Enabled(false);
    Advance(5, 0.1f);
    // The five steps while disabled add no time. After enabling, one step leads from 3 to 4; if
    // the time had run on unseen, x would be 9.
    EXPECT_NEAR(X(), 3, 1e-4);
    animator->Enabled(true);
    Advance(1, 0.1f);
    EXPECT_NEAR(X(), 4, 1e-4);
}

TEST_F(AnimatorTest, CompletionHandlerMayStopTheAnimatorMidStep) {
    // The completion handler switching the animator off must not see later events.
    auto clip = Clip(R"({"length": 1, "events": [
        {"time": 0.2, "function": "onVLAnimateComplete"},
        {"time": 0.4, "function": "onVLEvent", "string": "late"}]})",
                     "stop.json");
    animator->AddClip(clip);
    animator->Play("stop", 0, 0);
    // Stopper sits on the same object as the animator, so GetComponent finds it. The recorder
    // there has a method of the same name, and the expected list shows that it is called too.
    struct Stopper : Behaviour {
        void onVLAnimateComplete() { GetComponent<Animator>()->Enabled(false); }
    };
    TypeRegistry::Main().Register<Stopper>("Stopper").Method("onVLAnimateComplete",
                                                             &Stopper::onVLAnimateComplete);
    go->AddComponent<Stopper>();
    // One step of 0.5 s crosses both events, at 0.2 s and 0.4 s. The first one disables the
    // animator, so the second must be dropped although it falls within the same step.
    Advance(1, 0.5f);
    EXPECT_EQ(EventRecorder::Calls(), std::vector<std::string>{"complete"});
    EXPECT_FALSE(animator->Enabled());
}

TEST_F(AnimatorTest, ActiveCurvesSwitchChildrenAndTheirOwnObject) {
    // The clip's path "Lid" is matched with the name of this child; a curve without a path acts on
    // the animator's own object.
    GameObject* lid = GameObject::Create("Lid", go->GetTransform());
    animator->AddClip(Clip(R"({"length": 1, "curves": [
        {"path": "Lid", "property": "active", "keys": [[0, true], [0.5, false]]},
        {"property": "active", "keys": [[0, true], [0.8, false]]}],
        "events": [{"time": 0.9, "function": "onVLEvent", "string": "after"}]})",
                           "hide.json"));
    animator->Play("hide", 0, 0);
    // At 0.6 s the lid's key at 0.5 s has passed, but the one at 0.8 s for the object itself has
    // not.
    Advance(3, 0.2f);
    EXPECT_FALSE(lid->ActiveSelf());
    EXPECT_TRUE(go->ActiveSelf());
    Advance(2, 0.2f);  // t = 1.0: the clip hides its own object, which stops it
    EXPECT_FALSE(go->ActiveSelf());
    // The event at 0.9 s comes after the object was hidden at 0.8 s, so it never fires, not even
    // with the further steps below.
    EXPECT_TRUE(EventRecorder::Calls().empty());
    Advance(3, 0.2f);
    EXPECT_TRUE(EventRecorder::Calls().empty());
}

TEST_F(AnimatorTest, CurvesForMissingObjectsOrPropertiesAreReportedOnce) {
    auto clip = Clip(R"({"length": 1, "curves": [
        {"path": "Nobody", "property": "localPosition.x", "keys": [[0, 1]]},
        {"property": "alpha", "keys": [[0, 0.5]]},
        {"property": "localPosition.y", "keys": [[0, 7]]}]})",
                     "odd.json");
    animator->AddClip(clip);
    LogCapture log;
    animator->Play("odd", 0, 0);
    Advance(3, 0.1f);
    // Three frames were played, so a count of 1 shows that a curve without a target is not
    // reported again on each frame.
    EXPECT_EQ(log.Count("no object 'Nobody'"), 1);
    EXPECT_EQ(log.Count("has no colour to animate"), 1);
    EXPECT_NEAR(go->GetTransform()->LocalPosition().y, 7, 1e-5);  // the good curve still plays

    // With a sprite renderer the alpha curve binds.
    go->AddComponent<SpriteRenderer>();
    // "odd" is still the current state, so going through "slide" makes the next Play a real change
    // of state, not a repeat that keeps the old one.
    animator->Play("slide", 0, 0);
    animator->Play("odd", 0, 0);
    Advance(1, 0.1f);
    EXPECT_NEAR(go->GetComponent<SpriteRenderer>()->GetColor().a, 0.5f, 1e-5);
}

}  // namespace
