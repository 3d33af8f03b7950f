/*
 * Plays two small clips through the animator controller widget and checks when the animator is on,
 * where the object stands and which callbacks arrive. Clip events travel from the Animator to the
 * widget, which passes them on with the clip's name; the fixture turns them into strings in calls.
 * Frames() has to run first so that the widget's Start has happened, and Advance() then moves
 * animation time by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/presentation.h"
#include "engine/scene/type_registry.h"
#include "framework/widgets/register_widgets.h"
#include "framework/widgets/vl_animator_ctrl.h"
#include "support/app_fixture.h"

namespace {

using namespace engine;
using Vela::VLAnimatorCtrl;

// Moves x from 0 to 10 in one second, so x shows directly how far the clip has come: 0.5 s would
// be 5. The completion event sits on the very last key.
constexpr const char* kOpen = R"({
    "length": 1.0,
    "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}],
    "events": [{"time": 0.5, "function": "onVLEvent", "string": "half"},
               {"time": 1.0, "function": "onVLAnimateComplete"}]})";

// Its completion event sits at the end of a 0.5 s loop, so it comes round once per loop.
constexpr const char* kSpin = R"({
    "loop": true, "length": 0.5,
    "curves": [{"property": "localPosition.y", "keys": [[0, 0], [0.5, 5]]}],
    "events": [{"time": 0.5, "function": "onVLAnimateComplete"}]})";

class AnimatorCtrl : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        RegisterPresentationTypes(TypeRegistry::Main());
        Vela::RegisterFrameworkWidgetTypes(TypeRegistry::Main());
        go = GameObject::Create("Door");
        animator = go->AddComponent<Animator>();
        // Added before the "spin" clip, which makes "open" the default state that the auto-play
        // test expects.
        animator->AddClip(AnimationClip::Parse(kOpen, "Animations/open.json"));
        animator->AddClip(AnimationClip::Parse(kSpin, "Animations/spin.json"));
        ctrl = go->AddComponent<VLAnimatorCtrl>();
        // The prefixes keep the callbacks apart: "done:" for a clip that has ended, "loop:" for a
        // finished loop, and the clip name itself for a named event.
        ctrl->onComplete = [this](const std::string& clip) { calls.push_back("done:" + clip); };
        ctrl->onLoopComplete = [this](const std::string& clip) { calls.push_back("loop:" + clip); };
        ctrl->onEvent = [this](const std::string& clip, const std::string& name) {
            calls.push_back(clip + ":" + name);
        };
    }
    // Updates the animators without running a whole frame, so Start is not called from here.
    void Advance(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i)
            Animator::UpdateAll(dt);
    }
    float X() const { return go->GetTransform()->LocalPosition().x; }

    GameObject* go = nullptr;
    Animator* animator = nullptr;
    VLAnimatorCtrl* ctrl = nullptr;
    std::vector<std::string> calls;
};

TEST_F(AnimatorCtrl, WithoutAutoPlayNothingMovesUntilPlay) {
    Frames();  // Start switches the animator off
    EXPECT_FALSE(animator->Enabled());
    Advance(5);
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(AnimatorCtrl, NonLoopingClipEndsWithTheAnimatorOffAndThePlayedName) {
    Frames();
    ctrl->Play("open");
    // Twelve steps of 0.1 s make 1.2 s, past the end at 1.0 s even with rounding in the sum. The
    // extra steps must neither move x beyond 10 nor report the end twice.
    Advance(12);
    EXPECT_EQ(calls, (std::vector<std::string>{"open:half", "done:open"}));
    EXPECT_FALSE(animator->Enabled());
    EXPECT_NEAR(X(), 10, 1e-4);
}

TEST_F(AnimatorCtrl, LoopingClipReportsEachLoopAndKeepsPlaying) {
    Frames();
    ctrl->Play("spin");
    // Eleven steps make 1.1 s, which passes the loop ends at 0.5 s and 1.0 s but not the one at
    // 1.5 s: two reports.
    Advance(11);
    EXPECT_EQ(calls, (std::vector<std::string>{"loop:spin", "loop:spin"}));
    EXPECT_TRUE(animator->Enabled());
}

TEST_F(AnimatorCtrl, StopBeginAndStopEndFreezeOnTheFirstAndLastFrame) {
    Frames();
    // Jumping to the last frame lands on the completion event's time, yet calls stays empty:
    // posing the object raises no events.
    ctrl->StopEnd("open");
    EXPECT_NEAR(X(), 10, 1e-4);
    EXPECT_FALSE(animator->Enabled());
    ctrl->StopBegain("open");
    EXPECT_NEAR(X(), 0, 1e-4);
    Advance(5);
    EXPECT_NEAR(X(), 0, 1e-4);
    EXPECT_TRUE(calls.empty());
}

TEST_F(AnimatorCtrl, AutoPlayStartsTheDefaultStateAndKnowsItsName) {
    // Set before Frames() because Start reads it and would otherwise switch the animator off.
    ctrl->m_IsAutoPlay = true;
    Frames();
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(ctrl->ClipName(), "open");
}

}  // namespace
