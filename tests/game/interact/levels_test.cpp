// The curve flight and the scripts written for single levels.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_registry.h"
#include "framework/audio/audio_manager.h"
#include "framework/event_manager.h"
#include "fsm/fsm_component.h"
#include "fsm/state_machine.h"
#include "game/core/tg_event.h"
#include "game/interact/interact_fixture.h"
#include "game/levels/hp_12_level.h"
#include "game/levels/move_to_target_by_curve.h"
#include "game/levels/pw_code_pads.h"
#include "game/levels/pw_tiny_game_lv14.h"
#include "game/levels/qd_lv45_ck_number.h"

namespace interact_test {
namespace {

using Curve = InteractFixture;
using LevelScripts = InteractFixture;

/// Calls a method the way scene bindings and CallMethod do: by name.
void Call(engine::Component* c, const std::string& method) {
    // A failed ASSERT returns from this helper only, so the calling test runs on and its own
    // checks may fail as well.
    ASSERT_TRUE(engine::TypeRegistry::Main().Invoke(*c, method)) << method;
}

// Counts how often an event shows up in the machine's trace of recent events, whether or not a
// transition took it. This lets a test prove "exactly once", which the current state alone can't
// show.
int CountEvent(fsm::Fsm* machine, const std::string& event) {
    int n = 0;
    for (const fsm::FsmTraceEntry& e : machine->Machine().RecentEvents())
        n += e.event == event ? 1 : 0;
    return n;
}

// Builds the objects for one flight: from the bird's own place to Nest at x = 2, bent towards Bend
// at (1, 1). The text in `fields` is spliced in straight after the mIsRotate value, so it must
// start with a comma. The Fsm needs the state S_End, because the tests read it as the sign that a
// flight has ended.
std::string Flyer(const std::string& fields) {
    return R"({"id": 30, "name": "Nest", "position": [2, 0, 0]},
              {"id": 31, "name": "Bend", "position": [1, 1, 0]},
              {"name": "Bird", "components": [
                 {"type": "MoveToTargetByCurve", "mTargetTrans": {"ref": 30},
                  "controlTrans": {"ref": 31}, "mIsRotate": false)" +
           fields + R"(},
                 {"type": "Fsm", "fsmName": "Bird", "states": [{"name": "Fly"}, {"name": "S_End"}]}]})";
}

// Flies twice in one scene, because the second flight starts from what the first left behind: the
// position is back at its start but the scale is not. With a drop of about 0.0238 a step, the
// first flight ends near 1 - 0.476 = 0.524 and the second near 0.048.
TEST_F(Curve, EachFlightRunsTwentyOnePointsAndShrinksTwentyTimes) {
    AddScene("Room", Scene(Flyer(R"(, "speed": 60, "mTargetScale": 0.5)")));
    Open("Room");
    engine::GameObject* bird = Object("Bird");
    auto* curve = bird->GetComponent<MoveToTargetByCurve>();
    // The way from scale 1 to 0.5 is split over 21 points, yet only 20 drops happen in a flight,
    // so the target of 0.5 is not quite reached.
    const float drop = 0.5f / 21;
    float scaleBefore = 1;
    for (int flight = 0; flight < 2; ++flight) {
        // The list is indexed right below, so a wrong size ends the test here.
        ASSERT_EQ(curve->pointsList.size(), 21u) << "flight " << flight;
        EXPECT_NEAR(curve->pointsList.back().x, 2, 1e-5);
        // One point is reached a frame at this speed: the scale drops by one step at a time.
        float last = bird->GetTransform()->LocalScale().x;
        // The cap of 200 frames makes a flight that doesn't end fail the isRun check below instead
        // of hanging the test.
        for (int frame = 0; frame < 200 && curve->isRun; ++frame) {
            Step();
            const float now = bird->GetTransform()->LocalScale().x;
            // Frames that leave the scale alone are passed over. A frame that took two steps at
            // once would show twice the drop and fail here.
            if (now != last) {
                EXPECT_NEAR(last - now, drop, 1e-5);
            }
            last = now;
        }
        EXPECT_FALSE(curve->isRun);
        // Rounding turns the summed float drops back into a whole number of steps, so small errors
        // don't matter but one step more or less does.
        EXPECT_EQ(std::lround((scaleBefore - last) / drop), 20) << "flight " << flight;
        EXPECT_NEAR(bird->GetTransform()->LocalScale().x, scaleBefore - 20 * drop, 1e-4);
        EXPECT_EQ(StateOf("Bird"), "S_End");
        EXPECT_NEAR(bird->GetTransform()->LocalPosition().x, 0, 1e-5) << "back at its start";
        // The next flight is measured from here, as nothing puts the scale back to 1.
        scaleBefore = bird->GetTransform()->LocalScale().x;
        // Leaves S_End again. Otherwise the state check in the second pass would succeed on what
        // the first flight left.
        FsmOf("Bird")->SetState("Fly");
        // Turning the component off and on is what starts the next flight, whose points the loop
        // checks at its top.
        curve->Enabled(false);
        curve->Enabled(true);
    }
}

TEST_F(Curve, BadSettingsFlyNowhereOrWithOneStep) {
    AddScene("Room", Scene(Flyer(R"(, "speed": 0)")));
    Open("Room");
    EXPECT_FALSE(Object("Bird")->GetComponent<MoveToTargetByCurve>()->isRun);
    EXPECT_FALSE(Logged("a speed above 0").empty());

    // Writing Room again replaces its JSON, and the Open that follows builds a new bird from it.
    // With no control points the list holds just a start and an end, which is a single step.
    AddScene("Room", Scene(Flyer(R"(, "speed": 60, "mContrlPoints": 0)")));
    Open("Room");
    EXPECT_EQ(Object("Bird")->GetComponent<MoveToTargetByCurve>()->pointsList.size(), 2u);
    Step(10);
    EXPECT_EQ(StateOf("Bird"), "S_End");
}

// Builds a pad with its digit slots. Slot ids run up from 40, so two slots give refs 40 and 41;
// the code pad test puts its safe at 50, which leaves room for ten. The slots follow the pad as
// siblings, each with its own leading comma, and `more` must bring a leading comma too.
std::string Pad(const std::string& type, int slots, const std::string& more) {
    std::string weis;
    std::string objects;
    for (int i = 0; i < slots; ++i) {
        weis += (i ? ", " : "") + std::string(R"({"ref": )") + std::to_string(40 + i) + "}";
        objects += R"(, {"id": )" + std::to_string(40 + i) + R"(, "name": "Slot)" +
                   std::to_string(i) + R"(", "components": [{"type": "SpriteRenderer"}]})";
    }
    // Ten pictures, one for each digit: the even digits show the key and the odd ones the gem.
    std::string nums;
    for (int d = 0; d < 10; ++d)
        nums += (d ? ", " : "") +
                std::string(d % 2 ? "\"Sprites/Items/gem\"" : "\"Sprites/Items/key\"");
    return R"({"name": "Pad", "components": [{"type": ")" + type + R"(", "nums": [)" + nums +
           R"(], "weis": [)" + weis + "]" + more + "}]}" + objects;
}

TEST_F(LevelScripts, TheCodePadTellsWinOnlyForTheRightCode) {
    struct Case {
        std::vector<std::string> keys;
        const char* state;
    };
    // The password below is 472. Two digits lose even though both are right so far, so a correct
    // beginning is not enough.
    const Case cases[] = {
        {{"ADD4", "ADD7", "ADD2"}, "Won"},
        {{"ADD4", "ADD7", "ADD1"}, "Lost"},
        {{"ADD4", "ADD7", "ADD2", "ADD9"}, "Won"},  // a fourth digit is not taken
        {{"ADD4", "ADD7"}, "Lost"},
    };
    // Won and Lost have no way out, so the first event the safe receives decides its state for
    // good.
    const std::string safe =
        R"({"id": 50, "name": "Safe", "components": [)" +
        Machine("Safe", R"("win", "lose")",
                R"({"name": "Shut", "transitions": {"win": "Won", "lose": "Lost"}},
                   {"name": "Won"}, {"name": "Lost"})") +
        "]}";
    // The scene is opened anew for each case, because a safe that has reached Won or Lost can't
    // take another verdict.
    for (const Case& c : cases) {
        AddScene("Room", Scene(safe + ", " +
                               Pad("PWMMPLV27", 3, R"(, "password": "472", "fSM": {"ref": 50})")));
        Open("Room");
        auto* pad = Object("Pad")->GetComponent<PWMMPLV27>();
        for (const std::string& key : c.keys)
            Call(pad, key);
        // The value stops growing at three digits: four keys still give a size of 3, two keys give
        // 2.
        EXPECT_EQ(pad->value.size(), std::min<std::size_t>(c.keys.size(), 3));
        // Each case types at least two digits, so the second slot has a picture in all of them.
        EXPECT_TRUE(Object("Slot1")->GetComponent<engine::SpriteRenderer>()->GetSprite());
        Call(pad, "checkck");
        EXPECT_EQ(StateOf("Safe"), c.state) << c.keys.size() << " keys";
        // Clearing has to reset both the place of the next digit and the pictures already shown.
        Call(pad, "clear");
        EXPECT_EQ(pad->wei, 0);
        EXPECT_FALSE(Object("Slot0")->GetComponent<engine::SpriteRenderer>()->GetSprite());
    }
}

// Three keys go to a display with two slots. The third is refused with one warning that names slot
// 2, since slots count from 0, and the position stays at 2.
TEST_F(LevelScripts, TheDigitDisplayStopsAtItsSlots) {
    AddScene("Room", Scene(Pad("PWMMPController", 2, "")));
    Open("Room");
    auto* display = Object("Pad")->GetComponent<PWMMPController>();
    for (const char* key : {"ADD1", "ADD2", "ADD3"})
        Call(display, key);
    EXPECT_EQ(display->wei, 2);
    EXPECT_TRUE(display->check());
    EXPECT_EQ(Logged("no slot 2").size(), 1u);
}

// Drives one counter through a winning run, then a fresh one through a losing jump. Marker ids run
// from 60 to 63 and Mom is 70, so the refs can't clash. Markers, counter and Mom are all judged by
// their machine states, where "S 1" on a marker means lit.
TEST_F(LevelScripts, TheCounterLightsMarkersAndJudgesTheJump) {
    std::string markers;
    std::string refs;
    for (int i = 0; i < 4; ++i) {
        markers += R"(, {"id": )" + std::to_string(60 + i) + R"(, "name": "M)" + std::to_string(i) +
                   R"(", "components": [)" +
                   Machine("M", "", R"({"name": "S 0"}, {"name": "S 1"})") + "]}";
        refs += (i ? ", " : "") + std::string(R"({"ref": )") + std::to_string(60 + i) + "}";
    }
    const std::string mom =
        R"(, {"id": 70, "name": "Mom", "components": [)" +
        Machine("Mom", "", R"({"name": "S 0"}, {"name": "S 1"}, {"name": "S 2"})") + "]}";
    const std::string counter =
        R"({"name": "Counter", "components": [{"type": "QDLv45CkNumber", "FsmComponent": [)" +
        refs + R"(], "monMoveFsm": {"ref": 70}}, )" +
        Machine("Counter", "", R"({"name": "Idle"}, {"name": "ToLose"}, {"name": "ToDisplay"})") +
        "]}";
    // Inside this test the name hides the fixture's Step, so no frame is stepped by hand: the
    // states are read straight after each call.
    struct Step {
        const char* call;
        int arg;
        int lit;
        const char* counter;
        const char* mom;
    };
    // Each row: what is called, then how many markers are lit and the states.
    const Step steps[] = {
        {"AddInt", 1, 1, "Idle", "S 0"},      {"MomMove", 0, 1, "Idle", "S 1"},
        {"AddInt", 1, 2, "Idle", "S 1"},      {"MomMove", 0, 2, "Idle", "S 2"},
        {"SetNowValue", 0, 2, "Idle", "S 2"}, {"AddInt", 2, 4, "ToDisplay", "S 2"},
    };
    AddScene("Room", Scene(counter + markers + mom));
    Open("Room");
    auto* c = Object("Counter")->GetComponent<QDLv45CkNumber>();
    for (const Step& s : steps) {
        // AddInt takes a number and is called directly. The other rows go by name, and their 0 in
        // `arg` is not used.
        if (std::string(s.call) == "AddInt")
            c->AddInt(s.arg);
        else
            Call(c, s.call);
        int lit = 0;
        for (int i = 0; i < 4; ++i)
            lit += StateOf("M" + std::to_string(i)) == "S 1" ? 1 : 0;
        EXPECT_EQ(lit, s.lit) << s.call;
        EXPECT_EQ(StateOf("Counter"), s.counter) << s.call;
        EXPECT_EQ(StateOf("Mom"), s.mom) << s.call;
    }
    // A jump of three past the value noted loses.
    AddScene("Room", Scene(counter + markers + mom));
    Open("Room");
    // This counter is new and has noted nothing since it opened, so the whole 3 counts as one
    // jump.
    Object("Counter")->GetComponent<QDLv45CkNumber>()->AddInt(3);
    EXPECT_EQ(StateOf("Counter"), "ToLose");
}

// The bar finds the machine on the object named Hp and sends it an event at certain marks.
// Counting has no transitions, so the events show only in the trace, which is why they are counted
// there.
TEST_F(LevelScripts, TheHealthCountdownTellsEachMarkOnceAndRestartsWhenShownAgain) {
    const std::string hp = R"({"name": "Hp", "components": [)" +
                           Machine("Hp", R"("20Hp", "0Hp")", R"({"name": "Counting"})") + "]}";
    AddScene(
        "Room",
        Scene(hp + R"(, {"name": "Bar", "components": [{"type": "Hp_12Level", "MaxHp": 22}]})"));
    Open("Room");
    auto* bar = Object("Bar")->GetComponent<Hp_12Level>();
    // Sixty frames take one point off; the extra frame keeps the check clear of the exact moment
    // of the tick.
    Step(61);
    EXPECT_EQ(bar->NowHp, 21);
    Step(60);
    EXPECT_EQ(CountEvent(FsmOf("Hp"), "20Hp"), 1);
    // Twenty points are left and there is time for 25, so this also shows that the countdown stops
    // at 0 and doesn't repeat either event.
    Step(60 * 25);
    EXPECT_EQ(bar->NowHp, 0);
    EXPECT_EQ(CountEvent(FsmOf("Hp"), "20Hp"), 1);
    EXPECT_EQ(CountEvent(FsmOf("Hp"), "0Hp"), 1);

    // DesHp hides the bar's own object. Showing it again fills NowHp back up to MaxHp, and the
    // countdown must then run as it did the first time.
    Call(bar, "DesHp");
    EXPECT_FALSE(Object("Bar")->ActiveSelf());
    Object("Bar")->SetActive(true);
    EXPECT_EQ(bar->NowHp, 22);
    Step(61);
    EXPECT_EQ(bar->NowHp, 21);
}

TEST_F(LevelScripts, ACountdownWithoutHpOrMaxHpWarnsAndWaits) {
    AddScene("Room", Scene(R"({"name": "Bar", "components": [{"type": "Hp_12Level"}]})"));
    Open("Room");
    // Longer than one point takes in the test above, so a countdown that ran without its Hp object
    // would have moved by now.
    Step(70);
    EXPECT_EQ(Object("Bar")->GetComponent<Hp_12Level>()->NowHp, 65);
    EXPECT_FALSE(Logged("no object \"Hp\"").empty());
}

// Sets up one running round of the dodge game for each test. The Game machine has a single state
// and no transitions, so the result is read from the number of WIN and LOSE events in its trace.
class Dodge : public InteractFixture {
protected:
    void SetUp() override {
        InteractFixture::SetUp();
        // The prefab is a bare object. Hit looks for PWLV14 on the copies, so that component has
        // to be added while the game runs. Both obstacle fields use this prefab, so either
        // obstacle can be found by the same name.
        WriteAsset("Prefabs/bed.json", R"({"objects": [{"name": "Bed"}]})");
        const std::string game =
            R"({"name": "Room", "children": [
                 {"name": "Controller", "tag": "GameController", "components": [
                   {"type": "PWTinyGameLV14", "chuang": "Prefabs/bed", "zhuozi": "Prefabs/bed",
                    "shunxu": "12", "pos1": [2, 0, 0], "pos2": [2, 1, 0], "fsm": {"ref": 80},
                    "LoseEventName": "LOSE", "WinEventName": "WIN"}]}]},
               {"id": 80, "name": "Game", "components": [)" +
            Machine("Game", R"("LOSE", "WIN")", R"({"name": "Playing"})") + R"(]},
               )" +
            Box("Player", -5, 0);
        AddScene("Room", Scene(game));
        Open("Room");
        // The tag is set after the scene has opened but before startGame, so it is in place for
        // the whole round.
        Object("Player")->Tag("Player");
        controller = Object("Controller")->GetComponent<PWTinyGameLV14>();
        controller->startGame();
    }
    // Reports a hit by calling the trigger handler with the player's collider, so the two need not
    // overlap. At least one obstacle must be out; otherwise the test fails here. The name is tried
    // with and without the "(Clone)" suffix of an instantiated prefab.
    void Hit() {
        for (engine::GameObject* child :
             std::vector<engine::GameObject*>{Object("Bed(Clone)"), Object("Bed")}) {
            if (child && child->GetComponent<PWLV14>()) {
                child->GetComponent<PWLV14>()->OnTriggerEnter2D(
                    Object("Player")->GetComponent<engine::Collider2D>());
                return;
            }
        }
        FAIL() << "no obstacle to hit";
    }
    PWTinyGameLV14* controller = nullptr;
};

// Fourteen seconds are enough for both obstacles to pass. The player stays at x = -5, and no hit
// is made.
TEST_F(Dodge, AllObstaclesPassedWinsOnce) {
    Step(60 * 14);
    EXPECT_EQ(CountEvent(FsmOf("Game"), "WIN"), 1);
    EXPECT_EQ(CountEvent(FsmOf("Game"), "LOSE"), 0);
}

TEST_F(Dodge, AHitBeforeTheWinLosesOnceAndNothingElse) {
    Step(60 * 7);  // both obstacles out
    Hit();
    Step();
    Hit();
    // Together with the first seven seconds this makes 15, more than the round above needs to win,
    // so a WIN that was merely late would be seen.
    Step(60 * 8);
    EXPECT_EQ(CountEvent(FsmOf("Game"), "LOSE"), 1);
    EXPECT_EQ(CountEvent(FsmOf("Game"), "WIN"), 0);
}

TEST_F(LevelScripts, ObstaclesAndStripsMoveAlikeAtAnyFrameRate) {
    WriteAsset("Prefabs/bed.json", R"({"objects": [{"name": "Bed"}]})");
    // The same stretch of time is played at 60 and at 30 frames a second and must lead to the same
    // places, within a small tolerance.
    for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        AddScene(
            "Room",
            Scene(R"({"name": "Bed", "position": [0, 0, 0], "components": [{"type": "PWLV14"}]},
            {"name": "Strip", "position": [0, 0, 0], "components": [
              {"type": "SpriteRenderer", "sprite": "Sprites/Items/key"},
              {"type": "PWtrainWindow", "speed": 0.02, "num": 3}]})"));
        Open("Room");
        // Gives 30 frames or 15. Rounding matters, because a quotient just under 15 would be cut
        // to 14 and shorten the run.
        const int frames = static_cast<int>(std::lround(0.5f / dt));
        Step(frames, dt);
        // 0.01 a tick for 0.5 s, plus the tick of the frame that opened the scene
        EXPECT_NEAR(Object("Bed")->GetTransform()->LocalPosition().x, -0.31f, 0.002f) << dt;
        // 0.8 units wide: past -0.8 after 0.6 s at 0.02 a tick, then 2.4 to the right
        Step(static_cast<int>(std::lround(0.2f / dt)), dt);
        // After 0.7 s about 43 ticks have moved the strip 0.86 to the left, and its one jump of 3
        // x 0.8 has added 2.4, which leaves it near 1.54.
        const float x = Object("Strip")->GetTransform()->Position().x;
        EXPECT_GT(x, 1.5f) << dt;
    }
}

TEST_F(LevelScripts, StageButtonsHideOnStepBackOnlyWhileEnabled) {
    AddScene("Room", Scene(R"({"name": "L23", "components": [{"type": "Level23"}]})"));
    Open("Room");
    auto* events_ = Vela::VLEventManager::SP();
    // Drops what was recorded while the scene opened, so the counts below cover this test's events
    // alone.
    events->lines.clear();
    events_->ExecuteEvent(TGEvent::ChangeStage, {1});
    events_->ExecuteEvent(TGEvent::ChangeStage, {-1});
    Object("L23")->SetActive(false);
    Step();
    events_->ExecuteEvent(TGEvent::ChangeStage, {-1});
    // Both steps back were sent, so the single hide below comes from the listener being off for
    // the second one, not from a lost event. The step forward must add no hide either.
    EXPECT_EQ(Count("ChangeStage -1"), 2);
    EXPECT_EQ(Count("TGUI_GameUI_VisbleStageBtnBox false 2"), 1);
}

TEST_F(LevelScripts, TheGamesMusicComesBackAfterALevelThatChangedIt) {
    AddScene("Room", Scene(R"({"name": "Music", "components": [{"type": "PWchangeBGM"}]})"));
    AddScene("Next", Scene(""));
    Open("Room");
    Object("Music")->SendMessage("changeMusic", engine::MessageArg(std::string("Audio/bgm2")));
    // Stops here if nothing is playing, since the next line uses the result.
    ASSERT_NE(Vela::VLAudioManager::SP()->Music(), nullptr);
    EXPECT_EQ(Vela::VLAudioManager::SP()->Music()->File(), "Audio/bgm2");
    // Next is an empty scene, so the return to the game's music has to come from leaving Room.
    Open("Next");
    EXPECT_EQ(Vela::VLAudioManager::SP()->Music()->File(), "Audio/S126bj000");
}

TEST_F(LevelScripts, LocalisedPicturesFollowTheDeviceLanguage) {
    // key for Chinese (simplified or unmarked) and traditional, gem for the rest
    const std::pair<const char*, const char*> cases[] = {
        {"zh-CN", "key"}, {"zh", "key"}, {"zh-TW", "key"}, {"ja", "gem"}, {"fr", "gem"}};
    for (const auto& [locale, sprite] : cases) {
        // Set before the scene opens, so that the sign meets this language from its first frame.
        engine::Application::SystemLocale(locale);
        AddScene("Room", Scene(R"({"name": "Sign", "components": [
            {"type": "SpriteRenderer"},
            {"type": "PWlocalize", "ch": "Sprites/Items/key", "hk": "Sprites/Items/key",
             "en": "Sprites/Items/gem", "jp": "Sprites/Items/gem", "ko": "Sprites/Items/gem"}]})"));
        Open("Room");
        Step();
        const engine::Sprite* shown =
            Object("Sign")->GetComponent<engine::SpriteRenderer>()->GetSprite().Get();
        // The name is read through this pointer, so a missing picture must end the test with the
        // locale named.
        ASSERT_NE(shown, nullptr) << locale;
        EXPECT_EQ(shown->Name(), sprite) << locale;
    }
    // The locale is static and outlives the scene, so the forced one is taken away for the tests
    // that follow.
    engine::Application::SystemLocale("");
}

}  // namespace
}  // namespace interact_test
