// Input the game does not expect, during a drag of a bag item on a shipped
// level: too many fingers, a cancelled touch, a release outside the window,
// focus lost, a scene load, the back key. Afterwards no drag is left hanging
// and the item is still in the bag. Each test runs in a process of its own.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/events/interaction.h"
#include "engine/input/input_script.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/core/launch.h"
#include "game/core/tg_event.h"
#include "game/core/tg_ui_config.h"
#include "game/drag/drag_manager.h"
#include "game/panels/bag_panel_ctrl.h"
#include "plugin/desktop/desktop_system.h"
#include "shipped_game.h"

namespace {

// An empty stretch of the study's wall (screen pixels from the bottom left):
// no object there takes a drop.
constexpr const char* kWall = "320 836";

class UnexpectedInput : public testing::Test {
protected:
    void SetUp() override {
        UserData player;
        player.IsFirst = false;
        player.IsGuide = true;
        player.Levels["L1"] = {"L1", 1, false, false};
        data_.Save(player);
        // The back key asks the platform to leave; here it is only counted,
        // as a platform that asks the player first would be declined.
        Vela::Desktop::DesktopSettings desktop;
        desktop.quit = [this] { ++quits_; };
        Vela::Desktop::SetDesktopSettings(desktop);
        game_ = std::make_unique<shipped::InProcessGame>(data_.String(), false);
        ASSERT_TRUE(game_->Ok());
        OpenStudyWithTheKey();
    }
    void TearDown() override {
        played_.Stop();
        game_.reset();
        Vela::Desktop::SetDesktopSettings({});
    }

    void OpenStudyWithTheKey() {
        std::string error;
        ASSERT_TRUE(Launch::OpenLevel("L1", error)) << error;
        game_->Frames(60);
        Vela::VLEventManager::SP()->ExecuteEvent(TGEvent::QDAddItem, {1});
        game_->Frames(30);
        ASSERT_EQ(BagCount(), 1u) << "the key is in the bag";
    }

    static std::size_t BagCount() {
        auto* bag =
            static_cast<BagPanelCtrl*>(Vela::VLUIMananger::SP().GetUICtrl(TGUIConfig::BagPanel));
        return bag ? bag->ItemCount() : 0;
    }

    /// Starts playing `text` (a script); Frames() then advances it.
    void Play(const std::string& text) {
        std::string error;
        auto script = engine::InputScript::Parse(text, &error);
        ASSERT_TRUE(script) << error;
        played_.Stop();
        played_ = engine::PlayInputScript(game_->App(), std::move(*script));
    }
    /// Runs the script to its end and a second more.
    void PlayOut() {
        for (int i = 0; i < 1200 && !played_.Finished(); ++i)
            game_->Frames(1);
        game_->Frames(60);
        EXPECT_EQ(played_.Failures(), 0) << "every scripted action found its object";
    }

    /// The key taken out of the bag and held over the wall.
    static std::string Grab(bool touch) {
        return std::string(touch ? "mode touch\n" : "mode mouse\n") +
               "press \"BagItem 1\"\nwait 0.2\nmove 320 500\nwait 0.2\nmove " + kWall +
               "\nwait 0.2\n";
    }
    void ExpectDragStarted() {
        for (int i = 0; i < 60 && !DragManager::SP().IsDragging(); ++i)
            game_->Frames(1);
        ASSERT_TRUE(DragManager::SP().IsDragging()) << "the key is being dragged";
    }

    void ExpectNoDragLeftAndTheKeyInTheBag() {
        EXPECT_FALSE(DragManager::SP().IsDragging()) << "no drag left hanging";
        EXPECT_EQ(BagCount(), 1u) << "the key is back in the bag";
        // And the bag still works: the key can be taken out and put back.
        Play(Grab(false) + "release " + kWall + "\n");
        ExpectDragStarted();
        PlayOut();
        EXPECT_FALSE(DragManager::SP().IsDragging());
        EXPECT_EQ(BagCount(), 1u);
    }

    shipped::DataFolder data_;
    std::unique_ptr<shipped::InProcessGame> game_;
    engine::PlayedScript played_;
    int quits_ = 0;
};

TEST_F(UnexpectedInput, ElevenFingersWhileOneDrags) {
    std::string text = Grab(true);
    for (int finger = 1; finger <= 10; ++finger)
        text += "press " + std::to_string(40 + 50 * finger) + " 700 finger " +
                std::to_string(finger) + "\n";
    text += "wait 0.2\nmove 330 846\nwait 0.2\n";
    for (int finger = 10; finger >= 1; --finger)
        text += "release " + std::to_string(40 + 50 * finger) + " 700 finger " +
                std::to_string(finger) + "\n";
    text += "wait 0.2\nrelease " + std::string(kWall) + "\n";
    Play(text);
    ExpectDragStarted();
    PlayOut();
    ExpectNoDragLeftAndTheKeyInTheBag();
}

TEST_F(UnexpectedInput, ATouchCancelledMidDrag) {
    Play(Grab(true) + "cancel\n");
    ExpectDragStarted();
    PlayOut();
    ExpectNoDragLeftAndTheKeyInTheBag();
}

TEST_F(UnexpectedInput, TheMouseReleasedOutsideTheWindow) {
    Play(Grab(false) + "move -40 1300\nwait 0.2\nrelease -40 1300\n");
    ExpectDragStarted();
    PlayOut();
    ExpectNoDragLeftAndTheKeyInTheBag();
}

TEST_F(UnexpectedInput, FocusLostDuringADrag) {
    Play(Grab(false) + "wait 0.5\nrelease " + kWall + "\n");
    ExpectDragStarted();
    game_->App().NotifyFocus(false);
    game_->Frames(10);
    game_->App().NotifyFocus(true);
    PlayOut();
    ExpectNoDragLeftAndTheKeyInTheBag();
}

TEST_F(UnexpectedInput, TheBackKeyDuringADrag) {
    Play(Grab(false) + "key 27\nwait 0.5\nrelease " + kWall + "\n");
    ExpectDragStarted();
    PlayOut();
    EXPECT_EQ(quits_, 1) << "the back key asks to leave";
    ExpectNoDragLeftAndTheKeyInTheBag();
}

TEST_F(UnexpectedInput, TheLevelReloadedDuringADrag) {
    Play(Grab(false) + "wait 0.5\nrelease " + kWall + "\n");
    ExpectDragStarted();
    // The level starts again under the held key (its bag starts empty).
    OpenStudyWithTheKey();
    PlayOut();
    ExpectNoDragLeftAndTheKeyInTheBag();
}

}  // namespace
