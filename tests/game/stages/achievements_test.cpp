/*
 * Tests the achievement screen and the card that slides in when an achievement is earned. For the
 * screen, templates, sprites and a scene are written as assets, the scene is loaded, and the built
 * tree of lines, groups and cells is read back. For the card, achievement events are sent and its
 * horizontal position is sampled as time passes. User data and language are read while a scene
 * fills, so tests set them before the load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "game/core/achievement_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_event.h"
#include "game/core/user_data_manager.h"
#include "game/stages/achievement_card.h"
#include "game/stages/achievement_mgr.h"
#include "game/stages/kiva_achievement_scene.h"
#include "game/stages/scroll_view_ctrl.h"
#include "stage_fixture.h"
#include "stage_scenes.h"

namespace stages_test {
namespace {

// A line holds groups; a group holds a box of cells.
constexpr const char* kLine = R"({"objects": [{"name": "Line", "sizeDelta": [600, 700]}]})";
constexpr const char* kGroup = R"({"objects": [{"name": "Group", "sizeDelta": [580, 170],
    "components": [{"type": "KivaAchievementItem"}],
    "children": [{"name": "achievement_box"},
                 {"name": "level_txt", "components": [{"type": "Text", "text": "?"}]},
                 {"name": "level_img", "components": [{"type": "Image"}]}]}]})";
constexpr const char* kCell = R"({"objects": [{"name": "Cell", "sizeDelta": [130, 130],
    "children": [{"name": "achievement_img", "components": [{"type": "Image"}]},
                 {"name": "achievement_lock", "components": [{"type": "Image"}]},
                 {"name": "achievement_kuang", "components": [{"type": "Image"}]}]}]})";

// `lineNum` is the number of groups to a line and `frames` the length of `kuangSpArray`, which a
// test can make too short. Ids 11 and 12 tie the parts together: the screen fills the same content
// that the ScrollRect moves.
std::string ListScene(int lineNum, int frames = 3) {
    std::string kuang;
    for (int i = 0; i < frames; ++i) {
        kuang += std::string(i ? "," : "") + "\"Sprites/Test/frame" + std::to_string(i) + "\"";
    }
    return CanvasScene(R"(
      {"id": 10, "name": "Screen", "components": [{"type": "KivaAchievementScene",
         "kuangSpArray": [)" +
                       kuang + R"(], "content": {"ref": 11},
         "achievement_root": "Test/Line", "achievement_item": "Test/Group",
         "achievement_cell": "Test/Cell", "lineNum": )" +
                       std::to_string(lineNum) + R"(, "mScrollViewCtrl": {"ref": 12}}],
       "children": [
         {"id": 12, "name": "Pager", "sizeDelta": [600, 700],
          "components": [{"type": "ScrollRect", "content": {"ref": 11}, "horizontal": true},
                         {"type": "ScrollViewCtrl", "stageNum": 3}],
          "children": [{"id": 11, "name": "Content", "anchorMin": [0, 0], "anchorMax": [0, 1],
                        "pivot": [0, 0.5], "sizeDelta": [1800, 0],
                        "components": [{"type": "HorizontalLayoutGroup"}]}]}]})");
}

class AchievementsTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        WriteAsset("Test/Line.json", kLine);
        WriteAsset("Test/Group.json", kGroup);
        WriteAsset("Test/Cell.json", kCell);
        for (int i = 0; i < 3; ++i) {
            WriteSprite("Sprites/Test/frame" + std::to_string(i));
        }
        WriteSprite("AchievementImg/a1");
        WriteSprite("AchievementImg/a5");
    }
    // The atlas is loaded before the scene, because the group headings look up their month
    // pictures while the scene fills. A failed ASSERT here returns only from this helper, not from
    // the test.
    void Open(int lineNum, int frames = 3) {
        AddScene("List", ListScene(lineNum, frames));
        Start();
        LoadAtlas({"Sprites/Test/mon1", "Sprites/Test/mon1_zh", "Sprites/Test/mon2",
                   "Sprites/Test/mon2_zh"});
        ASSERT_TRUE(Load("List"));
    }
    static engine::Transform* Content() {
        return engine::GameObject::Find("Screen")
            ->GetComponent<KivaAchievementScene>()
            ->content.Get();
    }
    /// The groups of each line, each group as its cells' paths.
    static std::vector<std::vector<int>> Lines() {
        // Each number is the count of cells in one group, so {{2, 1}, {1}} means a first line with
        // groups of two cells and one cell, then a line with a single one-cell group.
        std::vector<std::vector<int>> lines;
        engine::Transform* content = Content();
        for (int i = 0; i < content->ChildCount(); ++i) {
            std::vector<int> groups;
            engine::Transform* line = content->GetChild(i);
            for (int g = 0; g < line->ChildCount(); ++g) {
                groups.push_back(line->GetChild(g)->Find("achievement_box")->ChildCount());
            }
            lines.push_back(groups);
        }
        return lines;
    }
    static KivaAchievementItem* Group(int line, int index) {
        return Content()
            ->GetChild(line)
            ->GetChild(index)
            ->GetGameObject()
            ->GetComponent<KivaAchievementItem>();
    }
    static KivaAchievementCell* CellOf(KivaAchievementItem* group, int index) {
        return group->mContent->GetChild(index)
            ->GetGameObject()
            ->GetComponent<KivaAchievementCell>();
    }
};

using Layout = std::vector<std::vector<int>>;

// Three levels give three groups; with two groups to a line, levels 3 and 5 share the first line
// and level 32 starts the second.
TEST_F(AchievementsTest, RecordsGroupByLevelAndLevelZeroGoesNowhere) {
    engine::LogCapture log;
    Open(2);
    // Levels 3, 3 | 5 | 32; the record of level 0 is left out.
    EXPECT_EQ(Lines(), (Layout{{2, 1}, {1}}));
    EXPECT_TRUE(log.Contains("achievement 4 has Level 0 and is not listed"));
}

TEST_F(AchievementsTest, OneGroupALineWithLineNumOne) {
    Open(1);
    EXPECT_EQ(Lines(), (Layout{{2}, {1}, {1}}));
    EXPECT_EQ(
        KivaAchievementScene::CountLines(KivaAchievementVoCfgMgr::SP().AchievementVoLists(), 1), 3);
    EXPECT_EQ(
        KivaAchievementScene::CountLines(KivaAchievementVoCfgMgr::SP().AchievementVoLists(), 2), 2);
}

// A level is a day of the year: level 3 stays day 3 under the mon1 picture, and level 32 becomes
// 32 - 31 = day 1 under mon2.
TEST_F(AchievementsTest, GroupsAreHeadedByTheirDayAndMonth) {
    for (const char* lang : {"en", "zh-cn"}) {
        SCOPED_TRACE(lang);
        engine::Application::SystemLocale(lang);
        Open(1);
        const std::string suffix = std::string(lang) == "en" ? "" : "_zh";
        KivaAchievementItem* march = Group(0, 0);
        EXPECT_EQ(march->level_txt->GetText(), "3");
        EXPECT_EQ(march->level_img->GetSprite(), TGAtlasManager::SP().GetSprite("mon1" + suffix));
        KivaAchievementItem* february = Group(2, 0);
        EXPECT_EQ(february->level_txt->GetText(), "1") << "level 32 is 1 February";
        EXPECT_EQ(february->level_img->GetSprite(),
                  TGAtlasManager::SP().GetSprite("mon2" + suffix));
        // The comparison above would also hold if both sprites were null, so this makes sure that
        // the picture exists.
        EXPECT_NE(february->level_img->GetSprite(), nullptr);
        // The fixture is rebuilt by hand for the next language. The SetUp after the last round
        // gives the framework's own TearDown something to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(AchievementsTest, CellsShowPictureOrLockInTheFrameOfTheirGrade) {
    engine::LogCapture log;
    // `Open` is not used because the achievement has to be granted between Start and Load, so that
    // the cells find it when they are filled.
    AddScene("List", ListScene(1));
    Start();
    TGUserDataManager::SP().SetAchievement(1);
    ASSERT_TRUE(Load("List"));
    auto* screen = engine::GameObject::Find("Screen")->GetComponent<KivaAchievementScene>();
    KivaAchievementCell* earned = CellOf(Group(0, 0), 0);   // A
    KivaAchievementCell* locked = CellOf(Group(0, 0), 1);   // B
    KivaAchievementCell* strange = CellOf(Group(1, 0), 0);  // X
    EXPECT_TRUE(earned->mAchievement_img->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(earned->mLockGo->ActiveSelf());
    EXPECT_NE(earned->mAchievement_img->GetSprite(), nullptr);
    EXPECT_FALSE(locked->mAchievement_img->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(locked->mLockGo->ActiveSelf());
    // Grade A takes frame 2 and grade B frame 1. Grade X has none, so its image is switched off
    // rather than drawn without a sprite.
    EXPECT_EQ(earned->mAchievement_kuang->GetSprite(), screen->kuangSpArray[2]);
    EXPECT_EQ(locked->mAchievement_kuang->GetSprite(), screen->kuangSpArray[1]);
    EXPECT_EQ(strange->mAchievement_kuang->GetSprite(), nullptr);
    EXPECT_FALSE(strange->mAchievement_kuang->Enabled());
}

// With two frames the valid indexes are 0 and 1, so grade A's index 2 is out of range while grade
// B's index 1 still works. The log line appears once although several cells are built.
TEST_F(AchievementsTest, TooFewFramesShowNoneAndSayItOnce) {
    engine::LogCapture log;
    Open(1, 2);
    EXPECT_EQ(log.Count("kuangSpArray holds 2 frames of 3"), 1);
    EXPECT_FALSE(CellOf(Group(0, 0), 0)->mAchievement_kuang->Enabled()) << "grade A";
    EXPECT_TRUE(CellOf(Group(0, 0), 1)->mAchievement_kuang->Enabled()) << "grade B";
}

TEST_F(AchievementsTest, MissingTemplatesAreLoggedAndNothingBreaks) {
    WriteAsset("Test/Cell.json", "");
    engine::LogCapture log;
    Open(1);
    EXPECT_TRUE(log.Contains("no cell template \"Test/Cell\""));
    Frames(2);
}

// The card's parent is anchored to the right edge and the card's pivot is on its left side, so
// local x 0 is the resting place just past the edge and the negative `kOutX` is the shown
// position.
class CardTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        WriteSprite("AchievementImg/a5");
        AddScene("AchievementScene", CanvasScene(""));
        AddScene("Host", CanvasScene(R"(
          {"name": "Layout", "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 0],
           "children": [{"id": 20, "name": "Card", "sizeDelta": [160, 190], "pivot": [0, 0.5],
             "components": [{"type": "Image"}, {"type": "KivaAchievementCard", "m_Img": {"ref": 21}}],
             "children": [{"id": 21, "name": "Picture", "sizeDelta": [120, 120],
                           "components": [{"type": "Image"}]}]}]})"));
        Start();
        ASSERT_TRUE(Load("Host"));
        card = engine::GameObject::Find("Card")->GetComponent<KivaAchievementCard>();
    }
    float X() const { return card->GetTransform()->LocalPosition().x; }
    // The first event stores the id and leaves its record pending; it goes first so that the
    // record is there when the second event is sent.
    void Grant(int id) {
        Vela::VLEventManager::SP()->ExecuteEvent(TGEvent::Achievement, {id});
        Vela::VLEventManager::SP()->ExecuteEvent("KivaAchievement", {id});
    }
    KivaAchievementCard* card = nullptr;
};

// The card is out after 0.7 seconds and back after 2.7. The second grant of an id already owned
// leaves no record, so the position stays at 0 within a much tighter tolerance.
TEST_F(CardTest, TheSameAchievementTwiceSlidesOnce) {
    Grant(5);
    EXPECT_NE(card->m_Img->OverrideSprite(), nullptr);
    Seconds(0.7f);
    EXPECT_NEAR(X(), KivaAchievementCard::kOutX, 0.5f);
    Seconds(2.0f);
    EXPECT_NEAR(X(), 0, 0.5f) << "back after two seconds";
    Grant(5);
    Seconds(0.7f);
    EXPECT_NEAR(X(), 0, 0.01f) << "an owned achievement does not slide";
    const auto& earned = TGUserDataManager::SP().Data().Achievements;
    EXPECT_EQ(std::count(earned.begin(), earned.end(), 5), 1);
}

// At 2.3 seconds the return has begun but not ended. If that movement were still running after the
// second grant, the card would not be at `kOutX` 0.7 seconds later.
TEST_F(CardTest, ANewAchievementWhileTheCardIsOutStartsFromWhereItStands) {
    Grant(1);
    Seconds(2.3f);  // on its way back
    const float midway = X();
    EXPECT_GT(midway, KivaAchievementCard::kOutX);
    EXPECT_LT(midway, 0);
    Grant(2);
    Seconds(0.7f);
    EXPECT_NEAR(X(), KivaAchievementCard::kOutX, 0.5f) << "out again, not pulled back midway";
    Seconds(2.0f);
    EXPECT_NEAR(X(), 0, 0.5f);
}

TEST_F(CardTest, ATapOpensTheAchievementScreenAndDropsThePanelsAtTheEndOfTheFrame) {
    int destroyed = 0;
    struct Recorder : engine::Behaviour {
        int* count = nullptr;
        void On(const std::string&, const Vela::VLEventArgs&) { ++*count; }
    };
    engine::GameObject* keeper = engine::GameObject::Create("Keeper");
    // The tap replaces the Host scene, and a recorder living in it would be gone before it could
    // count the event.
    engine::DontDestroyOnLoad(keeper);
    auto* recorder = keeper->AddComponent<Recorder>();
    recorder->count = &destroyed;
    Vela::VLEventManager::SP()->AddEvent(Vela::VLUIEvent::UIDestoryAll,
                                         Vela::VLEventHandler::Bind(recorder, &Recorder::On),
                                         recorder);
    engine::PointerEventData data;
    Vela::VLEventTriggerListener::Get(card->m_Img->GetGameObject())->OnPointerClick(data);
    Frames(1);
    EXPECT_EQ(SceneName(), "AchievementScene");
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace stages_test
