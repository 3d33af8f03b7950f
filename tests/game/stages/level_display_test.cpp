/*
 * Checks the small displays of a level: the day and month plate, the box that opens web addresses
 * and the info box with its pass mark. One plate layout serves as a neutral scene and as the
 * scenes of levels 31, 32 and 60, so the same two objects can be examined with and without a level
 * being played. Creating a level through the LevelManager and letting two frames pass brings up
 * its plate, whose month sprite is compared with the one the atlas manager gives for the expected
 * name.
 */
#include "game/stages/level_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/level_manager.h"
#include "game/core/tg_atlas_manager.h"
#include "stage_fixture.h"
#include "stage_scenes.h"

namespace stages_test {
namespace {

// Both parts carry authored content, so a test can tell a plate that was left alone from one that
// was filled in.
constexpr const char* kPlate = R"(
  {"name": "Month", "components": [{"type": "Image", "sprite": "Sprites/Test/authored"},
                                   {"type": "LevelNumImg"}]},
  {"name": "Day", "components": [{"type": "Text", "text": "authored"}, {"type": "LevelNumTxt"}]})";

class LevelDisplayTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        WriteSprite("Sprites/Test/authored");
        AddScene("Plate", CanvasScene(kPlate));
        for (int n : {31, 32, 60}) {
            AddScene("Level" + std::to_string(n), CanvasScene(kPlate));
        }
        Start();
        // Only month 2 has a _zh variant here, which is enough to show that the language picks the
        // sprite.
        LoadAtlas({"Sprites/Test/mon1", "Sprites/Test/mon2", "Sprites/Test/mon2_zh",
                   "Sprites/Test/mon3"});
    }
    // Looked up afresh on each call, because every scene load brings a new Month object.
    static engine::Image* Month() {
        return engine::GameObject::Find("Month")->GetComponent<engine::Image>();
    }
    static std::string Day() {
        return engine::GameObject::Find("Day")->GetComponent<engine::Text>()->GetText();
    }
    void Play(const std::string& id) {
        LevelManager::SP().CreateLevel(id);
        Frames(2);
    }
};

TEST_F(LevelDisplayTest, WithoutACurrentLevelThePlateKeepsItsLook) {
    ASSERT_TRUE(Load("Plate"));
    EXPECT_EQ(Day(), "authored");
    EXPECT_NE(Month()->GetSprite(), nullptr);
    // Together with the check above, this shows the authored sprite is still there: an empty image
    // would pass this line alone.
    EXPECT_NE(Month()->GetSprite(), TGAtlasManager::SP().GetSprite("mon1"));
}

TEST_F(LevelDisplayTest, APlayedLevelShowsItsDayAndMonth) {
    struct Case {
        const char* id;
        const char* lang;
        const char* day;
        const char* month;
    };
    // Level numbers are days of a year without a leap day. 32 is 31 + 1, so 1 February, and 60 is
    // 31 + 28 + 1, so 1 March.
    const Case cases[] = {{"L31", "en", "31", "mon1"},
                          {"L32", "en", "1", "mon2"},
                          {"L32", "zh-cn", "1", "mon2_zh"},
                          {"L60", "en", "1", "mon3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.lang);
        engine::Application::SystemLocale(c.lang);
        Play(c.id);
        EXPECT_EQ(Day(), c.day);
        EXPECT_EQ(Month()->GetSprite(), TGAtlasManager::SP().GetSprite(c.month));
    }
    // The locale outlives this test, so it is put back to English for those that follow.
    engine::Application::SystemLocale("en");
}

TEST_F(LevelDisplayTest, MoreGamesOpensWebAddressesOnly) {
    std::vector<std::string> opened;
    // Records the addresses instead of handing them to the platform, so nothing is opened while
    // the test runs.
    engine::Application::UrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ASSERT_TRUE(Load("Plate"));
    auto* box = engine::GameObject::Find("Month")->AddComponent<MoreGameBox>();
    engine::LogCapture log;
    // The first two are opened and the other five are refused with one log line each. "https:"
    // shows that the scheme alone, without the slashes, isn't enough.
    for (const char* url : {"https://example.org/rate", "http://example.org", "file:///etc/passwd",
                            "javascript:alert(1)", "market://details?id=x", "", "https:"}) {
        box->ClickRate(url);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate", "http://example.org"}));
    EXPECT_EQ(log.Count("not an http(s) address"), 5);
    // The opener holds a reference to the local list, so it must be removed before this function
    // returns.
    engine::Application::UrlOpener(nullptr);
}

TEST_F(LevelDisplayTest, TheInfoBoxShowsItsPassMark) {
    ASSERT_TRUE(Load("Plate"));
    auto* box = engine::GameObject::Find("Month")->AddComponent<LevelInfoBox>();
    // Any object can serve as the mark, since UpdatePass only has to switch it on and off.
    box->m_Pass = engine::GameObject::Find("Day");
    box->UpdatePass(false);
    EXPECT_FALSE(box->m_Pass->ActiveSelf());
    box->UpdatePass(true);
    EXPECT_TRUE(box->m_Pass->ActiveSelf());
    // Nothing is checked afterwards; the call only has to return normally on a box with no other
    // fields set.
    box->UpdateAchievement("L1");
}

}  // namespace
}  // namespace stages_test
