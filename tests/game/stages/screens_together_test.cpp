// The front screens with their neighbours: the ad facade, the settings panel's
// way home and the build settings' aliases.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/resources/build_settings.h"
#include "game/core/level_manager.h"
#include "game/panels/panel_links.h"
#include "game/services/i_ads_adapter.h"
#include "game/services/tg_ads_manager.h"
#include "game/stages/qd_instance.h"
#include "game/stages/qd_stage_scene.h"
#include "game/stages/stage_scene.h"
#include "stage_fixture.h"
#include "stage_scenes.h"

namespace stages_test {
namespace {

// Stands in for the ad service and notes which banners are shown and hidden. Both ShowBanner
// overloads write to the same list, so a screen can't show a banner unnoticed by using the other
// one. The remaining calls do nothing and report that no ad is ready.
struct BannerRecorder : IADSAdapter {
    void ShowBanner(const std::string& adsID) override { shown.push_back(adsID); }
    void ShowBanner(const std::string& adsID, engine::Vector2, const engine::Camera*) override {
        shown.push_back(adsID);
    }
    void HideBanner(const std::string& adsID) override { hidden.push_back(adsID); }
    void ForceUpdatePosition(const std::string&, int, int) override {}
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override { return 0; }
    int ShowRewardedVideo() override { return 0; }
    bool AdsIsPermission(const std::string&) override { return false; }
    bool AdsIsReady(const std::string&) override { return false; }
    std::vector<std::string> shown, hidden;
};

class ScreensTogether : public StageFixture {
protected:
    void TearDown() override {
        // The ad facade is static and would carry the recorder into the next test, so it is taken
        // out before the fixture is torn down.
        TGADSManager::Init(nullptr);
        StageFixture::TearDown();
    }
};

TEST_F(ScreensTogether, EveryFrontScreenHidesTheBanner) {
    const std::vector<std::pair<std::string, std::string>> screens = {
        {"Pages", PageScene("StageScene", 2, 30)},
        {"Cards", PageScene("CardStageScene", 2, 30)},
        {"Calendar", CalendarScene(1, 31, 1000, 876)},
        {"Achievements",
         CanvasScene(R"({"name": "S", "components": [{"type": "KivaAchievementScene"}]})")},
        {"Paged", CanvasScene(R"({"name": "S", "components": [{"type": "AchievementScene"}]})")},
        {"Welcome", CanvasScene(R"({"name": "S", "components": [{"type": "Welcome"}]})")},
    };
    for (const auto& [name, json] : screens) {
        AddScene(name, json);
    }
    Start();
    auto banner = std::make_shared<BannerRecorder>();
    // Put in place after Start and before the first Load, so the hide made by each screen reaches
    // the recorder.
    TGADSManager::Init(banner);
    for (const auto& [name, json] : screens) {
        SCOPED_TRACE(name);
        // Emptied before each screen. The comparison below then asks for exactly one hide, of the
        // right banner, from this screen alone.
        banner->hidden.clear();
        ASSERT_TRUE(Load(name));
        EXPECT_EQ(banner->hidden, std::vector<std::string>{TGADSManager::BannerAdsID});
    }
    // This list is never cleared, so one check at the end covers all the screens.
    EXPECT_TRUE(banner->shown.empty());
}

TEST_F(ScreensTogether, HomeFromLevelThirtyOrThirtyOneOpensTheirPage) {
    AddScene("StageScene", PageScene("StageScene", 2, 30));
    Start();
    ASSERT_TRUE(Load("StageScene"));
    // The expected pages below depend on 30 cells per page, and this setting lives in a shared
    // instance.
    ASSERT_EQ(QDInstance::SP().XGCurPage, 30);
    struct Case {
        int level, page;
    };
    // Pages count from 0 and levels from 1, so the page is (level - 1) / 30: level 30 gives 29 /
    // 30 = 0 and level 31 gives 30 / 30 = 1. Level 0 belongs to no cell and still has to open page
    // 0.
    for (const Case c : {Case{30, 0}, Case{31, 1}, Case{60, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.level);
        // What the settings panel's home button does.
        panels::links::RememberStagePage(c.level);
        // The page has to be remembered before this call, because the stage screen that it opens
        // reads the page while starting up.
        panels::links::BackLevelScene();
        Frames(2);
        // Found again for every case, since each way home loads the scene anew and the earlier
        // screen is gone.
        auto* screen = engine::GameObject::Find("Screen")->GetComponent<PagedStageScreen>();
        EXPECT_EQ(screen->CurPage(), c.page);
    }
}

TEST_F(ScreensTogether, WithTheAliasTheWayHomeOpensTheCalendar) {
    // Both scenes exist, so going home without regard to the alias would load the page screen and
    // fail the name check, rather than fail for lack of a scene.
    AddScene("StageScene", PageScene("StageScene", 2, 30));
    AddScene("StageSceneCalendar", CalendarScene(2, 31, 1000, 876));
    Start();
    ASSERT_TRUE(engine::BuildSettings::SetAlias("StageScene", "StageSceneCalendar"));
    panels::links::BackLevelScene();
    Frames(2);
    EXPECT_EQ(SceneName(), "StageSceneCalendar");
    // The name alone could come from the alias table; the component proves that the calendar's own
    // content was loaded.
    EXPECT_NE(engine::GameObject::Find("Screen")->GetComponent<QDStageScene>(), nullptr);
}

}  // namespace
}  // namespace stages_test
