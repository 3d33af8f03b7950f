/*
 * Tests the paged level screens on small generated scenes with 60 levels: what the cells show, how
 * taps select and start a level, and how arrows, indicators and the scroll view follow the page.
 * Cells read the user's progress while their scene loads, so a test sets levels between Start and
 * Load, or loads the scene again after changing them. Time passes only through Frames and Seconds,
 * which lets the glides be checked at exact moments. The static helpers look objects up by the
 * names that PageScene gives them.
 */
#include "game/stages/stage_scene.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/render/sprite.h"
#include "engine/resources/build_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/director/director.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/stages/qd_instance.h"
#include "stage_fixture.h"
#include "stage_scenes.h"

namespace stages_test {
namespace {

class StageSceneTest : public StageFixture {
protected:
    // Level1 and Level2 get real scene files so that a second tap has something to load. The scene
    // is loaded with the progress of a new user; a test that changes progress afterwards has to
    // call Load again.
    void Open(int pages, int cells, const std::string& type = "StageScene", int depth = 0) {
        AddScene("Stages", PageScene(type, pages, cells, depth));
        AddScene("Level1", CanvasScene(""));
        AddScene("Level2", CanvasScene(""));
        Start();
        // Last: writing an asset empties the resource cache.
        LoadAtlas({"Sprites/Test/stage_1", "Sprites/Test/stage_2", "Sprites/Test/stage_3"});
        ASSERT_TRUE(Load("Stages"));
    }
    static engine::GameObject* Find(const std::string& name) {
        return engine::GameObject::Find(name);
    }
    // Page and index both count from 0, so with 30 cells a page Cell(1, 0) is level 31. Gives null
    // when no object of that name is found.
    static Sable::StageItem* Cell(int page, int index) {
        engine::GameObject* go = Find("Cell" + std::to_string(page) + "_" + std::to_string(index));
        return go ? go->GetComponent<Sable::StageItem>() : nullptr;
    }
    // Reads the child's own flag, so the answer does not depend on whether a parent is hidden.
    static bool Shown(Sable::StageItem* cell, const char* child) {
        return cell->GetTransform()->Find(child)->GetGameObject()->ActiveSelf();
    }
    // Calls the handler directly instead of going through the raycaster, so a cell can be tapped
    // wherever the view is scrolled.
    static void Tap(Sable::StageItem* cell) {
        engine::PointerEventData data;
        cell->OnPointerClick(data);
    }
    // Looked up anew on each call, because loading a scene replaces the screen and a kept pointer
    // would dangle.
    static PagedStageScreen* Screen() { return Find("Screen")->GetComponent<PagedStageScreen>(); }
    static engine::ScrollRect* Scroll() {
        return Find("Scroll")->GetComponent<engine::ScrollRect>();
    }
    /// The atlas name of the level picture shown, or "" for none.
    static std::string LevelPicture() {
        // An image holds a sprite and not its name, so the name is found by comparing the sprite
        // with the atlas entries stage_1 to stage_60. A picture that is none of these gives "?",
        // which keeps it apart from no picture at all.
        auto* image = Find("LevelImg")->GetComponent<engine::Image>();
        if (!image->Enabled() || !image->GetSprite()) {
            return "";
        }
        for (int n = 1; n <= kLevelCount; ++n) {
            const std::string name = "stage_" + std::to_string(n);
            if (TGAtlasManager::SP().GetSprite(name) == image->GetSprite()) {
                return name;
            }
        }
        return "?";
    }
};

TEST_F(StageSceneTest, CellsShowTheirLevelsLockedUnlockedAndPassed) {
    AddScene("Stages", PageScene("StageScene", 2, 30));
    Start();
    SetLevel("L2", 2);  // passing L2 opens L3
    ASSERT_TRUE(Load("Stages"));
    struct Case {
        int page, index;
        const char* number;
        bool locked, passed;
    };
    // Level number is page * 30 + index + 1: page 1, index 29 gives 60. L1 is open without any
    // SetLevel, and L4 is the first locked level because only L2 has been passed.
    const Case cases[] = {{0, 0, "1", false, false}, {0, 1, "2", false, true},
                          {0, 2, "3", false, false}, {0, 3, "4", true, false},
                          {1, 0, "31", true, false}, {1, 29, "60", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Sable::StageItem* cell = Cell(c.page, c.index);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->mLvTxt->GetText(), c.number);
        EXPECT_EQ(Shown(cell, "lock_img"), c.locked);
        EXPECT_EQ(Shown(cell, "unlock_img"), !c.locked);
        EXPECT_EQ(Shown(cell, "stage_pass"), c.passed);
        EXPECT_FALSE(Shown(cell, "click_img"));
    }
    // By their values, the page count and the cells per page: 60 levels on 2 pages make 30.
    EXPECT_EQ(QDInstance::SP().XGPage, 2);
    EXPECT_EQ(QDInstance::SP().XGCurPage, 30);
}

// A cell needs both progress and a listed scene to open. L2 has both and serves as the control,
// while L3 has the progress alone.
TEST_F(StageSceneTest, ALevelWhoseSceneIsNotListedStaysLocked) {
    AddScene("Stages", PageScene("StageScene", 2, 30));
    Start();
    SetLevel("L2", 2);  // L3 is open by progress...
    // ...but the build lists no "Level3".
    WriteAsset("BuildSettings.json", R"({"scenes": ["Welcome", "StageScene", "Stages", "Level1",
                                          "Level2"], "firstScene": "Welcome", "aliases": {}})");
    // Must follow the write and come before Load, since the cells are locked or opened from the
    // settings in memory. An AddScene after this point would list Level3 again.
    engine::BuildSettings::Load();
    ASSERT_TRUE(Load("Stages"));
    EXPECT_FALSE(Shown(Cell(0, 1), "lock_img"));
    EXPECT_TRUE(Shown(Cell(0, 2), "lock_img"));
    EXPECT_FALSE(Shown(Cell(0, 2), "unlock_img"));
}

TEST_F(StageSceneTest, FirstTapSelectsSecondTapStartsTheLevel) {
    Open(2, 30);
    SetLevel("L2", 1);
    // Loads the scene a second time so that the cells pick up the newly opened L2. The cell
    // pointers are taken after this, as the first load's cells are gone.
    ASSERT_TRUE(Load("Stages"));
    Sable::StageItem* one = Cell(0, 0);
    Sable::StageItem* two = Cell(0, 1);
    Sable::StageItem* locked = Cell(0, 5);

    Tap(locked);
    EXPECT_EQ(Screen()->mSelectItem.Get(), nullptr) << "a locked cell never selects";

    Tap(two);
    EXPECT_TRUE(Shown(two, "click_img"));
    EXPECT_EQ(LevelPicture(), "stage_2");

    Tap(one);
    EXPECT_FALSE(Shown(two, "click_img")) << "the highlight moves";
    EXPECT_TRUE(Shown(one, "click_img"));
    EXPECT_EQ(LevelPicture(), "stage_1");
    // A scene change needs frames to happen, so the name is checked after two of them. Otherwise
    // an unwanted start would go unnoticed.
    Frames(2);
    EXPECT_EQ(SceneName(), "Stages") << "one tap only selects";

    // This is the second tap in a row on the same cell. The earlier tap on it only moved the
    // selection over from L2.
    Tap(one);
    Frames(2);
    EXPECT_EQ(SceneName(), "Level1");
}

TEST_F(StageSceneTest, ArrowsAndIndicatorsFollowThePage) {
    Open(3, 20);
    PagedStageScreen* screen = Screen();
    // The mark is two levels below the dot, matching the Dot, Ring and Mark objects that PageScene
    // nests.
    auto dotShown = [](int i) {
        return Find("Dot" + std::to_string(i))
            ->GetTransform()
            ->Find("Ring/Mark")
            ->GetGameObject()
            ->ActiveSelf();
    };
    EXPECT_EQ(screen->CurPage(), 0);
    EXPECT_FALSE(Screen()->an_btnleft->ActiveSelf());
    EXPECT_TRUE(Screen()->an_btnright->ActiveSelf());
    EXPECT_TRUE(dotShown(0));

    screen->ClickNextStage();
    screen->ClickNextStage();
    EXPECT_EQ(screen->CurPage(), 2);
    EXPECT_TRUE(Screen()->an_btnleft->ActiveSelf());
    EXPECT_FALSE(Screen()->an_btnright->ActiveSelf());
    EXPECT_FALSE(dotShown(0));
    EXPECT_TRUE(dotShown(2));
    // Page 2 is the last of three, so this third click has to change nothing.
    screen->ClickNextStage();
    EXPECT_EQ(screen->CurPage(), 2) << "the page never passes the last";
}

// With three pages the view rests at 0, 0.5 and 1, so the next page is at 0.5. After 0.6 + 0.6 =
// 1.2 s the glide must still be short of it, and at 1.3 s it must have arrived, which brackets a
// length of 1.25 s.
TEST_F(StageSceneTest, TheNextArrowTweensAHalfOverOneAndAQuarterSeconds) {
    Open(3, 20);
    engine::ScrollRect* scroll = Scroll();
    // Lets the opening movement settle, so that the glide measured below starts from 0.
    Seconds(0.5f);
    ASSERT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
    Screen()->ClickNextStage();
    Seconds(0.6f);
    const float midway = scroll->HorizontalNormalizedPosition();
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.5f);
    Seconds(0.6f);
    EXPECT_LT(scroll->HorizontalNormalizedPosition(), 0.5f) << "still moving at 1.2 s";
    Seconds(0.1f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 1e-4f);
}

// If the first glide were still running, it would drag the view back towards 0.5. Two seconds are
// enough for either glide to end, so the resting place shows which one won.
TEST_F(StageSceneTest, ATapDuringTheGlideStartsFromWhereTheViewStands) {
    Open(3, 20);
    engine::ScrollRect* scroll = Scroll();
    Screen()->ClickNextStage();
    Seconds(0.3f);
    Screen()->ClickPreStage();
    Seconds(2.0f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.0f, 1e-4f)
        << "the first glide no longer pulls the view";
}

TEST_F(StageSceneTest, TheStoredPageOpensAndIsClampedToThePages) {
    struct Case {
        int count, pages, opened;
    };
    // -1 comes from a level numbered 0; 5 from a table that grew.
    for (const Case c : {Case{1, 3, 1}, Case{-1, 3, 0}, Case{5, 3, 2}, Case{1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "m_count " << c.count << " of " << c.pages);
        // Set before Load because the screen picks its opening page from it while the scene
        // starts.
        QDInstance::SP().m_count = c.count;
        AddScene("Stages", PageScene("StageScene", c.pages, 60 / c.pages));
        // The director lives on through the loop, so it is started in the first round only.
        if (!Vela::VLDirector::SP()) {
            Start();
        }
        ASSERT_TRUE(Load("Stages"));
        EXPECT_EQ(Screen()->CurPage(), c.opened);
        Seconds(3);
        // Page p of n rests at p / (n - 1): page 2 of 3 is at 2 / 2 = 1. A single page would
        // divide by zero, so its target is given as 0.
        const float target = c.pages == 1 ? 0.0f : static_cast<float>(c.opened) / (c.pages - 1);
        EXPECT_NEAR(Scroll()->HorizontalNormalizedPosition(), target, 1e-4f);
        EXPECT_EQ(Screen()->an_btnleft->ActiveSelf(), c.opened > 0);
        EXPECT_EQ(Screen()->an_btnright->ActiveSelf(), c.opened < c.pages - 1);
    }
}

// There are 3 * 25 = 75 cells for 60 levels. Levels fill the cells in a row, so page 2, index 9 is
// 2 * 25 + 9 + 1 = 60 and the 15 cells after it have no level.
TEST_F(StageSceneTest, SurplusCellsAreHidden) {
    AddScene("Stages", PageScene("StageScene", 3, 25));
    Start();
    ASSERT_TRUE(Load("Stages"));
    engine::Transform* page = Screen()->m_Box->GetTransform()->Find("Page2");
    EXPECT_TRUE(page->Find("Cell2_9")->GetGameObject()->ActiveSelf()) << "level 60";
    EXPECT_FALSE(page->Find("Cell2_10")->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(page->Find("Cell2_24")->GetGameObject()->ActiveSelf());
}

// The wrappers put plain objects between page and cell, so a cell has to search upwards instead of
// counting on a fixed parent. The picture changes only if the tap reached the screen, whichever
// kind it is.
TEST_F(StageSceneTest, CellsFindTheirScreenAtAnyDepthAndInEitherScreenKind) {
    for (const char* type : {"StageScene", "CardStageScene"}) {
        for (int depth : {0, 3}) {
            SCOPED_TRACE(testing::Message() << type << " depth " << depth);
            AddScene("Stages", PageScene(type, 2, 30, depth));
            if (!Vela::VLDirector::SP()) {
                Start();
            }
            // Inside the loop because AddScene has just emptied the cache.
            LoadAtlas({"Sprites/Test/stage_1"});
            ASSERT_TRUE(Load("Stages"));
            auto* cell = Find("Cell0_0")->GetComponent<Sable::StageItem>();
            ASSERT_NE(cell, nullptr);
            Tap(cell);
            EXPECT_EQ(LevelPicture(), "stage_1");
        }
    }
}

// The object is made in code with neither children nor a screen above it. Both lacks must end in a
// log line, with the selection still taking effect.
TEST_F(StageSceneTest, ACellWithoutAScreenSelectsAndSkipsThePicture) {
    Start();
    engine::GameObject* go = engine::GameObject::Create("Loose", nullptr, true);
    auto* cell = go->AddComponent<Sable::StageItem>();
    engine::LogCapture log;
    cell->UpdateStageItem("L1", 1, 1);
    EXPECT_TRUE(log.Contains("missing children"));
    cell->SelectType(1);
    EXPECT_EQ(cell->SelectType(), 1);
    EXPECT_EQ(log.Count("no stage screen above the cell"), 1);
    cell->SelectType(1);
    EXPECT_EQ(log.Count("no stage screen above the cell"), 1) << "logged once";
}

// No scene is needed, as the count comes from the level table: 60 levels over 7 pages are 8.57,
// rounded up to 9. Zero and negative page counts give all 60 and do not divide by zero.
TEST_F(StageSceneTest, BookmarkCountIsTheLevelsOverThePagesRoundedUp) {
    Start();
    StageScene screen;
    struct Case {
        int pages, cells;
    };
    for (const Case c : {Case{2, 30}, Case{7, 9}, Case{1, 60}, Case{0, 60}, Case{-2, 60}}) {
        SCOPED_TRACE(c.pages);
        EXPECT_EQ(screen.GetPageBookmarkCount(c.pages), c.cells);
    }
}

}  // namespace
}  // namespace stages_test

namespace stages_test {
namespace {

// Removing Ring takes Mark with it. The two clicks go onto page 1 and off it again, so the broken
// indicator is met more than once, yet it is logged once and paging still reaches page 2.
TEST_F(StageSceneTest, AnIndicatorWithoutItsMarkIsLoggedOnce) {
    Open(3, 20);
    engine::DestroyImmediate(Find("Dot1")->GetTransform()->Find("Ring")->GetGameObject());
    engine::LogCapture log;
    Screen()->ClickNextStage();
    Screen()->ClickNextStage();
    EXPECT_EQ(log.Count("page indicator 1 has no mark grandchild"), 1);
    EXPECT_EQ(Screen()->CurPage(), 2);
}

}  // namespace
}  // namespace stages_test
