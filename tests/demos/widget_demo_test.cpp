// The widget scene of the framework demo as shipped, played end to end
// through scripted touches and the back key.

#include <gtest/gtest.h>

#include <string>

#include "demos/vl_widget_demo.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "engine/events/interaction.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/material.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/resources/build_settings.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/widgets/vl_page_view.h"
#include "shipped_demo_fixture.h"

namespace {

using Vela::VLDirector;
using Vela::VLWidgetDemo;

class WidgetDemoTest : public Vela::testing::ShippedDemoFixture<640, 1136> {
protected:
    /// Plays a touch script and steps frames of 1/60 s through it and a little beyond.
    void Play(const std::string& lines, int frames) {
        std::string error;
        auto script = engine::InputScript::Parse("mode touch\n" + lines, &error);
        ASSERT_TRUE(script) << error;
        engine::PlayInputScript(*app, *script);
        Frames(frames);
    }
    static std::string Tap(const std::string& object) {
        return "press @" + object + "\nwait 0.05\nrelease @" + object + "\nwait 0.1\n";
    }
    static std::string Label(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<missing>";
    }

    VLWidgetDemo* demo = nullptr;
};

TEST_F(WidgetDemoTest, HoldToggleArmGemAndFlickPagesAsAPlayerWould) {
    ASSERT_TRUE(app->Start("WidgetDemo"));
    Frames(2);
    engine::GameObject* demoObject = engine::GameObject::Find("Demo");
    ASSERT_NE(demoObject, nullptr);
    demo = demoObject->GetComponent<VLWidgetDemo>();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(Label("ArmLabel"), "gem armed");
    EXPECT_EQ(Label("PageLabel"), "page 1 of 3");
    EXPECT_TRUE(engine::GameObject::Find("GrayGem")
                    ->GetComponent<engine::Image>()
                    ->MaterialForRendering()
                    ->DrawsGray());
    EXPECT_FALSE(engine::GameObject::Find("NormalGem")
                     ->GetComponent<engine::Image>()
                     ->MaterialForRendering()
                     ->DrawsGray());

    // Held for about a third of a second: one long-press tick per frame, one click.
    Play("press @HoldButton\nwait 0.33\nrelease @HoldButton\nwait 0.05\n", 30);
    EXPECT_GE(demo->m_LongPressTicks, 15);
    EXPECT_LE(demo->m_LongPressTicks, 25);
    EXPECT_EQ(demo->m_Clicks, 1);
    EXPECT_EQ(Label("HoldLabel"),
              "held " + std::to_string(demo->m_LongPressTicks) + " ticks, 1 click");

    // Armed, the gem takes the tap; disarmed, the tap reaches the backdrop.
    Play(Tap("Gem"), 15);
    EXPECT_EQ(demo->m_TargetHits, 1);
    EXPECT_EQ(demo->m_BackdropHits, 0);
    Play(Tap("ArmToggle"), 15);
    EXPECT_EQ(Label("ArmLabel"), "gem disarmed");
    Play(Tap("Gem"), 15);
    EXPECT_EQ(demo->m_TargetHits, 1);
    EXPECT_EQ(demo->m_BackdropHits, 1);
    // The back key arms it again.
    Play("key 27\nwait 0.05\n", 6);
    EXPECT_TRUE(demo->TargetArmed());
    EXPECT_EQ(Label("ArmLabel"), "gem armed");
    Play(Tap("Gem"), 15);
    EXPECT_EQ(demo->m_TargetHits, 2);
    EXPECT_EQ(Label("HitLabel"), "gem hit 2, backdrop hit 1");

    // A quick flick left on the pages turns to the second one.
    Play(
        "press 400 240\nwait 0.016\nmove 380 240\nwait 0.016\nmove 350 240\nwait 0.016\n"
        "move 320 240\nwait 0.016\nmove 300 240\nwait 0.016\nrelease 300 240\n",
        60);
    auto* pages = engine::GameObject::Find("Pages")->GetComponent<Vela::VLPageView>();
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(Label("PageLabel"), "page 2 of 3");
    EXPECT_FALSE(pages->IsGliding()) << "the glide has ended";
}

}  // namespace
