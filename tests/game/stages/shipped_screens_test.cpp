// The shipped front screens against the shipped tables: the settings panel's
// home button and the achievement pager rely on these counts matching.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/ui/selectable.h"
#include "game/core/achievement_vo.h"
#include "game/core/level_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/stages/achievement_scene.h"
#include "game/stages/kiva_achievement_scene.h"
#include "game/stages/qd_stage_scene.h"
#include "game/stages/scroll_view_ctrl.h"
#include "game/stages/stage_scene.h"
#include "stage_fixture.h"

namespace stages_test {
namespace {

// The tests below load the real assets instead of the temporary ones, so a mismatch between a
// shipped scene and a shipped table shows up here. The two tables it owns are read from the
// shipped configs, apart from the shared singletons that the fixture fills with its own small
// tables.
class ShippedScreensTest : public StageFixture {
protected:
    // The base SetUp points the resources at its temporary folder, so the root has to be switched
    // after it. The cache is then emptied and the build settings are read again, since both still
    // reflect the temporary folder. Start comes after that, so the director starts on the shipped
    // assets.
    void SetUp() override {
        StageFixture::SetUp();
        const char* root = std::getenv("ESCAPE_ASSETS");
        // There is no fallback folder here. A fatal failure in SetUp keeps the test body from
        // running at all.
        ASSERT_NE(root, nullptr);
        engine::Resources::SetRoot(root);
        engine::Resources::ClearCache();
        engine::BuildSettings::Load();
        ASSERT_TRUE(levels.Init(engine::Resources::LoadText("Configs/LevelCfg")));
        ASSERT_TRUE(achievements.Init(engine::Resources::LoadText("Configs/AchievementCfg")));
        Start();
        // Loaded after the cache is emptied, so the clearing cannot drop the atlas again.
        TGAtlasManager::SP().LoadAtlas("SpriteAtlas/ItemAtlas");
    }
    /// Loads a shipped scene; its load and first frames log no warning or error.
    void Open(const std::string& name) {
        // The capture must exist before the load, or lines logged while the scene is being built
        // would be missed.
        engine::LogCapture log;
        ASSERT_TRUE(Load(name));
        // Load has already run one frame, so the scene has had four when the log is checked.
        Frames(3);
        for (const auto& line : log.Lines()) {
            // The fixture's own level table is not the shipped one.
            if (line.level != engine::LogLevel::Info &&
                line.text.find("cells more than levels") == std::string::npos &&
                line.text.find("no day of 2021") == std::string::npos &&
                line.text.find("is not listed") == std::string::npos) {
                ADD_FAILURE() << name << ": " << line.text;
            }
        }
    }

    LevelVoCfgMgr levels;
    KivaAchievementVoCfgMgr achievements;
};

TEST_F(ShippedScreensTest, EveryPageOfThePageScreensHoldsTheCellsOfOnePage) {
    const int levelCount = static_cast<int>(levels.ItemTable().size());
    for (const char* name : {"StageScene", "StageSceneCard"}) {
        SCOPED_TRACE(name);
        Open(name);
        auto* screen = engine::GameObject::Find("Screen")->GetComponent<PagedStageScreen>();
        ASSERT_NE(screen, nullptr);
        engine::Transform* box = screen->m_Box->GetTransform();
        const int pages = box->ChildCount();
        // Also guards the division below against a screen without pages.
        ASSERT_GT(pages, 0);
        // Rounds up: 60 levels on 7 pages give 60 / 7 = 8 with 4 left over, so 9 cells a page. The
        // last page must hold the full number too, even if the levels run out before its end.
        const int perPage = levelCount / pages + (levelCount % pages > 0 ? 1 : 0);
        for (int i = 0; i < pages; ++i) {
            EXPECT_EQ(box->GetChild(i)->ChildCount(), perPage) << "page " << i;
        }
        // One indicator for each page.
        EXPECT_EQ(screen->m_xg->GetTransform()->ChildCount(), pages);
    }
}

TEST_F(ShippedScreensTest, TheCalendarHoldsEveryDayOf2021) {
    Open("StageSceneCalendar");
    auto* screen = engine::GameObject::Find("Screen")->GetComponent<QDStageScene>();
    // One child per month, so the cell count below spans the whole year and not a part of it.
    ASSERT_EQ(screen->m_Content->GetTransform()->ChildCount(), 12);
    int days = 0;
    for (auto* cell :
         screen->m_Content->GetGameObject()->GetComponentsInChildren<QDStageBookmark>(true)) {
        (void)cell;
        ++days;
    }
    // 2021 is not a leap year, so a cell for 29 February would make this fail.
    EXPECT_EQ(days, 365);
    ASSERT_EQ(screen->m_month->monthObjArr.size(), 12u);
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(screen->m_month->monthObjArr[m]->ActiveSelf(), m == 0) << "January at the top";
    }
    // The measuring needs laid-out heights, which is why this is checked after the frames that
    // Open runs.
    EXPECT_FALSE(screen->isFirst) << "measured once laid out";
    EXPECT_GT(screen->sumValue, 0);
}

TEST_F(ShippedScreensTest, TheAchievementPagerHasAPageAndAToggleForEveryLine) {
    Open("AchievementScene");
    auto* screen = engine::GameObject::Find("Screen")->GetComponent<KivaAchievementScene>();
    ASSERT_NE(screen, nullptr);
    // The expected count is worked out from the shipped table with the screen's own line length.
    // Changing either the table or lineNum without changing the pager in the scene breaks the
    // match.
    const int lines =
        KivaAchievementScene::CountLines(achievements.AchievementVoLists(), screen->lineNum);
    ASSERT_NE(screen->mScrollViewCtrl, nullptr);
    EXPECT_EQ(screen->mScrollViewCtrl->stageNum, lines);
    ASSERT_NE(screen->mScrollViewCtrl->toggleCtrl, nullptr);
    EXPECT_EQ(screen->mScrollViewCtrl->toggleCtrl->mToggles.size(),
              static_cast<std::size_t>(lines));
    EXPECT_EQ(screen->kuangSpArray.size(), 3u);
}

TEST_F(ShippedScreensTest, ThePagedTableNamesTheAchievementsOfTheTableWithLoadablePictures) {
    AchievementVoCfgMgr paged;
    ASSERT_TRUE(paged.Init(engine::Resources::LoadText(AchievementScene::kTablePath)));
    // Sets compare the IDs alone: order and repeats do not matter, but an ID found in just one of
    // the two tables fails the test.
    std::set<int> pagedIds, ids;
    for (const auto& vo : paged.AchievementVoLists()) {
        pagedIds.insert(vo->ID);
        // The table's path carries no extension, so a picture counts as present if a file with
        // either of these is found.
        EXPECT_NE(engine::Resources::Resolve(vo->Path, {".svg", ".png"}), std::nullopt) << vo->Path;
    }
    for (const auto& vo : achievements.AchievementVoLists()) {
        ids.insert(vo->ID);
    }
    EXPECT_EQ(pagedIds, ids);
}

// The checks are those inside Open: the scene loads, and it logs nothing above Info besides the
// excused lines.
TEST_F(ShippedScreensTest, TheOtherFrontScreensLoadCleanly) {
    for (const char* name : {"Welcome", "AchievementScenePaged", "AchievementLayout"}) {
        SCOPED_TRACE(name);
        Open(name);
    }
}

}  // namespace
}  // namespace stages_test
