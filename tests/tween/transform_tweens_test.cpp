// Tweens of transforms, driven by the frame loop.

#include "tween/transform_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "support/app_fixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Starts each test with an empty tween list and installs the tween system in the fresh app, so
// that Frames advances the tweens.
class TransformTweenTest : public engine::testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        tween::Tweens::KillAll();
        tween::InstallTweens(*app);
    }
    void TearDown() override {
        tween::Tweens::KillAll();
        AppFixture::TearDown();
    }
};

TEST_F(TransformTweenTest, PopInScaleOvershootsAndEndsAtOne) {
    GameObject* box = GameObject::Create("Box");
    box->GetTransform()->LocalScale({0, 0, 0});
    tween::LocalScaleTo(box->GetTransform(), {1, 1, 1}, 0.3f).Easing(tween::Ease::OutBack);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1, 0.01f);
        peak = std::max(peak, box->GetTransform()->LocalScale().x);
    }
    // OutBack peaks at about 1.1, so samples 0.01 s apart must catch more than 1.05.
    EXPECT_GT(peak, 1.05f);
    // Exact comparison works because the last step writes the end vector itself, not an
    // interpolated one.
    EXPECT_EQ(box->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(TransformTweenTest, LocalMoveOfOneAxisLeavesTheOthers) {
    GameObject* card = GameObject::Create("Card");
    card->GetTransform()->LocalPosition({10, 20, 0});
    tween::LocalMoveX(card->GetTransform(), -165, 0.5f).Delay(0.05f).Easing(tween::Ease::OutQuart);
    Frames(5, 0.01f);  // still in the delay
    EXPECT_EQ(card->GetTransform()->LocalPosition().x, 10);
    // This 0.6 s outlasts the 0.5 s move. y keeps its 20 because only x is changed in the position
    // written back.
    Frames(30, 0.02f);
    EXPECT_EQ(card->GetTransform()->LocalPosition(), (Vector3{-165, 20, 0}));

    tween::LocalMoveTo(card->GetTransform(), {0, 0, 1}, 0.2f).Easing(tween::Ease::Linear);
    // Half of a linear 0.2 s move: x goes from -165 to -82.5 and z from 0 to 0.5.
    Frames(1, 0.1f);
    EXPECT_NEAR(card->GetTransform()->LocalPosition().x, -82.5f, 1e-3f);
    EXPECT_NEAR(card->GetTransform()->LocalPosition().z, 0.5f, 1e-4f);
}

TEST_F(TransformTweenTest, DestroyedObjectStopsItsTweenSilently) {
    GameObject* box = GameObject::Create("Box");
    bool completed = false;
    tween::LocalScaleTo(box->GetTransform(), {2, 2, 2}, 1.0f).OnComplete([&] { completed = true; });
    Frames(2, 0.1f);
    engine::Destroy(box);
    // Two more seconds would have finished the one-second tween, so the flag staying false shows
    // that destruction does not count as completion.
    Frames(20, 0.1f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tween::Tweens::ActiveCount(), 0);
}

}  // namespace
