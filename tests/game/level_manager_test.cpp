// Starting, winning, restarting and leaving levels through the level manager,
// with the level scene's HUD requests and stage changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/events/interaction.h"
#include "engine/input/input_script.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_canvas.h"
#include "game/core/launch.h"
#include "game/core/level_manager.h"
#include "game/core/level_scene.h"
#include "game/core/tg_event.h"
#include "game/core/user_data_manager.h"
#include "level_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Three levels in order, and levels whose scene cannot be loaded.
const char* const kLevels = R"([
  {"ID": "L1", "Path": "Level1", "Order": 0, "NextID": "L2"},
  {"ID": "L2", "Path": "Level2", "Order": 1, "NextID": "L3"},
  {"ID": "L3", "Path": "Level3", "Order": 2, "NextID": ""},
  {"ID": "LMissing", "Path": "NoSuchScene", "Order": 3},
  {"ID": "LEmpty", "Path": "", "Order": 4},
  {"ID": "LUp", "Path": "../Level1", "Order": 5},
  {"ID": "LAbs", "Path": "/Scenes/Level1", "Order": 6}])";

// Every test starts with the game running on the table above. The static helpers go through the
// singletons, so they report the state at the moment of the call.
class LevelManagerTest : public game_testing::LevelFixture {
protected:
    // The scenes and the table must be in place before StartGame, and the request list is cleared
    // last so that a test compares just what it caused itself. Level2 gets three stages for the
    // stage test. StageScene and Between pass a stage count of 0 and so have no Level object.
    // Level0 has a scene but no row in the table.
    void SetUp() override {
        LevelFixture::SetUp();
        AddScene("Level1", LevelSceneJson(1));
        AddScene("Level2", LevelSceneJson(3));
        AddScene("Level3", LevelSceneJson(1));
        AddScene("Level0", LevelSceneJson(2));
        AddScene("StageScene", LevelSceneJson(0));
        AddScene("Between", LevelSceneJson(0));
        UseLevels(kLevels);
        StartGame();
        ui.Clear();
    }

    static LevelManager& Levels() { return LevelManager::SP(); }
    // "none" stands for a missing record, which lets a test compare against one string without a
    // null check.
    static std::string CurId() {
        auto vo = Levels().CurLevelVo();
        return vo ? vo->ID : "none";
    }
    // 0 means nothing is stored for the level, 1 that it is open but not passed, 2 that it is
    // passed.
    static int TypeOf(const std::string& id) {
        auto data = TGUserDataManager::SP().GetLevelData(id);
        return data ? data->Type : 0;
    }
    // The handlers have run by the time this returns, so tests check their effects without
    // stepping a frame.
    static void Raise(const std::string& tag, const Vela::VLEventArgs& args = {}) {
        Vela::VLEventManager::SP()->ExecuteEvent(tag, args);
    }
    // Asks for the level from inside a frame (as a stage screen's button does).
    void CreateInFrame(const std::string& id) {
        Levels().CreateLevel(id);
        Frame();
    }
    // Null when the scene has no Level object or the object lacks the component, hence the
    // ASSERT_NE at the callers. The pointer belongs to the loaded scene, so fetch it again after a
    // scene change.
    LevelScene* Scene() {
        engine::GameObject* go = engine::GameObject::Find("Level");
        return go ? go->GetComponent<LevelScene>() : nullptr;
    }
};

TEST_F(LevelManagerTest, CreateLevelLoadsItsSceneShowsTheHudAndReportsTheStartOnce) {
    // Called outside a frame, the load is complete on return: scene, record and analytics line are
    // checked before the first Frame. The HUD requests are checked after it, and the second look
    // at Begun() catches a start reported twice.
    Levels().CreateLevel("L1");
    EXPECT_EQ(ActiveScene(), "Level1");
    EXPECT_EQ(CurId(), "L1");
    EXPECT_EQ(Begun(), Lines{"关卡L1"});
    Frame();
    EXPECT_EQ(ui.lines, (Lines{"show 1", "show 9"})) << "the HUD, and the guide on a first level";
    EXPECT_EQ(Begun(), Lines{"关卡L1"});
}

TEST_F(LevelManagerTest, ALevelThatCannotBeLoadedChangesNothingAndSendsNothing) {
    Levels().CreateLevel("L1");
    Frame();
    ui.Clear();
    // In turn: an id not in the table, an empty id, a path with no scene behind it, an empty path,
    // a path climbing out with "..", and one starting at the root. After each, L1 must still be
    // the running level.
    for (const char* id : {"L99", "", "LMissing", "LEmpty", "LUp", "LAbs"}) {
        Levels().CreateLevel(id);
        Frame();
        EXPECT_EQ(ActiveScene(), "Level1") << id;
        EXPECT_EQ(CurId(), "L1") << id;
        EXPECT_TRUE(ui.lines.empty()) << id;
        EXPECT_EQ(Begun(), Lines{"关卡L1"}) << id;
    }
}

TEST_F(LevelManagerTest, AWinMarksTheLevelPassedAndOpensTheNext) {
    CreateInFrame("L1");
    ASSERT_EQ(TypeOf("L1"), 1);
    Raise(TGEvent::LevelWin);
    EXPECT_EQ(TypeOf("L1"), 2);
    // L2 has not been entered here, so its 1 comes from the win in L1.
    EXPECT_EQ(TypeOf("L2"), 1);
}

TEST_F(LevelManagerTest, AWinInASceneEnteredByNameRecordsNothing) {
    int overs = 0;
    struct Counter {
        int* n;
        void Over() { ++*n; }
    } counter{&overs};
    // The handler points at a counter on this test's stack, so it must not be called once the test
    // body has returned.
    Levels().LevelOverAction().Add(LevelOverHandle::BindUnowned(&counter, &Counter::Over));

    // The first run enters "Level0" with no level started; from "Welcome" it comes
    // with the previous level's record, which must not count for it.
    for (bool afterALevel : {false, true}) {
        // The second pass has L1 as the current record, and LoadScene has to drop it; otherwise
        // the win below would raise L1 from 1 to 2 and open L2.
        if (afterALevel)
            CreateInFrame("L1");
        Levels().LoadScene("Level0");
        Frame();
        EXPECT_EQ(ActiveScene(), "Level0");
        EXPECT_EQ(CurId(), "none");
        Raise(TGEvent::LevelWin);
        // In the first pass L1 has not been entered yet, so 1 also shows that the first level is
        // open from the start.
        EXPECT_EQ(TypeOf("L1"), 1);
        EXPECT_EQ(TypeOf("L2"), 0);

        ui.Clear();
        Levels().ResetLevel();  // reloads the scene itself
        Frame();
        EXPECT_EQ(ActiveScene(), "Level0");
        EXPECT_EQ(ui.lines, (Lines{"destroy 1", "show 1"}));
    }
    EXPECT_EQ(overs, 0);
    // Without a current record there is no next level to find, so NextLevel calls the level-over
    // handler. The two wins and resets above must not have done so.
    Levels().NextLevel();
    EXPECT_EQ(overs, 1);
    // The single line comes from entering L1 in the second pass; entering or resetting Level0
    // reports no start.
    EXPECT_EQ(Begun(), Lines{"关卡L1"});
}

TEST_F(LevelManagerTest, NextLevelGoesOnInOrderAndAfterTheLastCallsLevelOver) {
    int overs = 0;
    struct Counter {
        int* n;
        void Over() { ++*n; }
    } counter{&overs};
    Levels().NextLevel();  // no handler yet, nothing happens
    Levels().LevelOverAction().Add(LevelOverHandle::BindUnowned(&counter, &Counter::Over));
    CreateInFrame("L2");
    Levels().NextLevel();
    Frame();
    EXPECT_EQ(ActiveScene(), "Level3");
    EXPECT_EQ(CurId(), "L3");
    EXPECT_EQ(overs, 0);
    // L3 has an empty NextID, so it counts as the last level even though the table goes on with
    // rows of higher Order. The handler runs and the scene stays.
    Levels().NextLevel();
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(ActiveScene(), "Level3");
    EXPECT_EQ(Begun(), (Lines{"关卡L2", "关卡L3"}));

    // The game's own handler goes back to the stage screen.
    Levels().LevelOverAction().Add(LevelOverHandle(&Launch::Func));
    // Add keeps the handlers already there: this call both raises the counter from 1 to 2 and
    // loads the stage screen.
    Levels().NextLevel();
    Frame();
    EXPECT_EQ(ActiveScene(), "StageScene");
    EXPECT_EQ(overs, 2);
}

TEST_F(LevelManagerTest, ResetLevelDestroysTheHudBeforeShowingItAgainAndKeepsProgress) {
    CreateInFrame("L1");
    // Mid-level.
    ui.Clear();
    Levels().ResetLevel();
    Frame();
    // The order matters: a destroy arriving after the show would take down the new HUD. The guide
    // (9) is not asked for again.
    EXPECT_EQ(ui.lines, (Lines{"destroy 1", "show 1"}));
    EXPECT_EQ(TypeOf("L1"), 1);
    // After a win: the clearing already took the HUD down.
    Raise(TGEvent::LevelWin);
    Raise(TGEvent::GameOver);
    // The clearing happens a frame after GameOver, so its own "destroy 1" has to be recorded and
    // cleared before the reset is measured.
    Frame();
    Frame();
    ui.Clear();
    Levels().ResetLevel();
    Frame();
    EXPECT_EQ(ui.lines, Lines{"show 1"});
    EXPECT_EQ(ActiveScene(), "Level1");
    EXPECT_EQ(CurId(), "L1");
    EXPECT_EQ(TypeOf("L1"), 2);
    EXPECT_EQ(TypeOf("L2"), 1);
    // One start for entering and one for each of the two resets. Starting again reports again, but
    // leaves the passed level at 2 and L2 open.
    EXPECT_EQ(Begun(), (Lines{"关卡L1", "关卡L1", "关卡L1"}));
}

TEST_F(LevelManagerTest, TransitionCommandShowsItsSceneFirstAndEntersTheLevelOnLoadLevel) {
    // With this command, CreateLevel sets the record but stops at the in-between scene. The start
    // is reported when LoadLevel enters the real level, so Begun() is still empty until then.
    Levels().Init(std::make_shared<LevelTransitionSceneCommand>("Between"));
    CreateInFrame("L2");
    EXPECT_EQ(ActiveScene(), "Between");
    EXPECT_EQ(CurId(), "L2");
    EXPECT_TRUE(Begun().empty());
    Levels().LoadLevel();
    Frame();
    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_EQ(Begun(), Lines{"关卡L2"});
    // Leaving for another scene drops the record.
    Levels().BackLevelScene();
    Frame();
    EXPECT_EQ(ActiveScene(), "StageScene");
    EXPECT_EQ(CurId(), "none");
}

TEST_F(LevelManagerTest, ChangeStageStepsAndJumpsWithinTheLevelsStages) {
    CreateInFrame("L2");  // three stages
    LevelScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    // One raise of ChangeStage and the stage expected after it. The steps build on one another, so
    // a row's result depends on the rows before it.
    struct Step {
        Vela::VLEventArgs args;
        int stage;
    };
    // One int moves by that amount and {0, n} jumps to stage n, both held within 1 to 3: from 3,
    // {1} stays at 3, and {0, 9} ends at 3. The malformed rows start from stage 2, so that a
    // wrongly accepted one would show: {1.0f} taken as a step would give 3.
    const Step steps[] = {
        {{1}, 2},       {{1}, 3},    {{1}, 3},  // beyond the last
        {{0, 1}, 1},    {{-1}, 1},              // before the first
        {{0, 2}, 2},    {{}, 2},                // malformed: ignored
        {{0, 1, 3}, 2}, {{1.0f}, 2}, {{"1"}, 2}, {{0, 9}, 3},
    };
    for (const Step& s : steps) {
        Raise(TGEvent::ChangeStage, s.args);
        EXPECT_EQ(scene->m_CurStage, s.stage) << s.args.Count() << " argument(s)";
    }
}

TEST_F(LevelManagerTest, ASingleStageLevelIgnoresChangeStage) {
    CreateInFrame("L1");
    LevelScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    // With one stage, both the step and the jump have nowhere to go.
    Raise(TGEvent::ChangeStage, {1});
    Raise(TGEvent::ChangeStage, {0, 2});
    EXPECT_EQ(scene->m_CurStage, 1);
}

TEST_F(LevelManagerTest, GameOverLeavesOnlyTheMainCameraAtTheSceneRootOneFrameLater) {
    CreateInFrame("L1");
    ui.Clear();
    Raise(TGEvent::GameOver);
    // Right after the event nothing has been removed yet; the count drops in the frames that
    // follow.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().RootCount(), 3);
    Frame();
    Frame();
    std::vector<engine::GameObject*> roots =
        engine::SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(roots[0]->CompareTag("MainCamera"));
    EXPECT_EQ(ui.lines, Lines{"destroy 1"});

    // The UI canvas is not the level's: a button on it (the win panel's) still works.
    Vela::VLUICanvas* canvas = Vela::VLDirector::SP()->UICanvas();
    ASSERT_NE(canvas, nullptr);
    engine::GameObject* go = engine::GameObject::Create("NextBtn", canvas->GetTransform(), true);
    go->GetRectTransform()->SizeDelta({200, 100});
    go->AddComponent<engine::Image>();
    int clicks = 0;
    go->AddComponent<engine::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    Frame();
    auto script = engine::InputScript::Parse("press @NextBtn\nwait 0.05\nrelease @NextBtn\n");
    ASSERT_TRUE(script);
    engine::PlayedScript played = engine::PlayInputScript(*app, std::move(*script));
    // The script plays as frames go by, so these must cover the press, the wait and the release
    // before the result is read.
    Frames(10);
    EXPECT_EQ(played.Failures(), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(LevelManagerTest, TheGuideShowsOnlyInTheFirstLevelEnteredEvenWhenLeftAtOnce) {
    ASSERT_FALSE(TGUserDataManager::SP().IsGuide());
    CreateInFrame("L1");
    EXPECT_EQ(ui.lines, (Lines{"show 1", "show 9"}));
    EXPECT_TRUE(TGUserDataManager::SP().IsGuide());
    Levels().BackLevelScene();
    Frame();
    // Drops the requests made while entering and leaving L1 the first time, so the list below
    // starts with the second entry.
    ui.Clear();
    CreateInFrame("L1");
    CreateInFrame("L2");
    // The middle "destroy 1" is L1's HUD making way for L2's. No "show 9" appears, because the
    // flag was set on the first entry although that level was left straight away.
    EXPECT_EQ(ui.lines, (Lines{"show 1", "destroy 1", "show 1"}));
}

}  // namespace
