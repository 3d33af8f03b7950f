// The framework demo as shipped: its configuration, canvas, panels and scene.

#include <gtest/gtest.h>

#include "demos/demo_launch.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/interaction.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/ui/ui_canvas.h"
#include "framework/ui/ui_ctrl_template.h"
#include "framework/ui/ui_manager.h"
#include "shipped_demo_fixture.h"

namespace {

using Vela::VLDemoIds;
using Vela::VLDemoPanelCtrl;
using Vela::VLDirector;

class FrameworkDemoTest : public Vela::testing::ShippedDemoFixture<720, 1280> {
protected:
    VLDemoPanelCtrl* Panel(int id) {
        return dynamic_cast<VLDemoPanelCtrl*>(Vela::VLUIMananger::SP().GetUICtrl(id));
    }
    // Plays a script of player input through the input module, to its end.
    void Play(const char* script) {
        auto parsed = engine::InputScript::Parse(script);
        ASSERT_TRUE(parsed);
        engine::PlayInputScript(*app, std::move(*parsed));
        Frames(30);
    }
    void PressBack() { Play("key 27\n"); }
};

TEST_F(FrameworkDemoTest, ShowsBothPanelsFrontOverBackChimesAndTogglesWithTheBackKey) {
    ASSERT_TRUE(app->Start("FrameworkDemo"));
    Vela::VLUIMananger::SP().Reset();  // a fresh director: its event manager is new
    Vela::RegisterDemoPanels();
    Frames(2);
    ASSERT_NE(VLDirector::SP(), nullptr);
    ASSERT_NE(VLDirector::SP()->MainCamera(), nullptr);
    VLDemoPanelCtrl* back = Panel(VLDemoIds::BackPanel);
    VLDemoPanelCtrl* front = Panel(VLDemoIds::FrontPanel);
    ASSERT_TRUE(back && front);
    ASSERT_TRUE(back->IsUILoaded() && front->IsUILoaded());
    EXPECT_TRUE(back->IsShow() && front->IsShow());
    // Shown front first, yet drawn on top.
    EXPECT_LT(back->View()->GetTransform()->GetSiblingIndex(),
              front->View()->GetTransform()->GetSiblingIndex());
    EXPECT_NE(Vela::VLAudioManager::SP()->FirstSound(), nullptr);

    PressBack();
    EXPECT_FALSE(front->IsShow());
    EXPECT_FALSE(front->View()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(back->IsShow());
    PressBack();
    EXPECT_TRUE(front->IsShow());
    EXPECT_EQ(front->m_showCount, 2);

    // The panels' own buttons: close hides the front panel through its view,
    // "Show front" shows it again through the UI events.
    Play("press @Close\nwait 0.05\nrelease @Close\n");
    EXPECT_FALSE(front->IsShow());
    Play("press @ShowFront\nwait 0.05\nrelease @ShowFront\n");
    EXPECT_TRUE(front->IsShow());
    EXPECT_EQ(front->m_showCount, 3);
}

}  // namespace
