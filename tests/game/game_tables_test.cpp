/*
 * Loads the game's tables from JSON text and checks how their managers order, group and look up
 * records. The first tests use tiny inline tables, one rule at a time; the last one loads the
 * shipped tables and follows the ids from one table into another. A manager takes one successful
 * Init, so each test creates its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/core/achievement_vo.h"
#include "game/core/answer_vo.h"
#include "game/core/bag_item_combine_vo.h"
#include "game/core/bag_item_vo.h"
#include "game/core/level_vo.h"
#include "game/core/tip_vo.h"

namespace {

// Keeps the order of the list, so comparing the result checks the sorting and not just the
// contents.
std::vector<std::string> Ids(const std::vector<LevelVoCfgMgr::ItemPtr>& levels) {
    std::vector<std::string> ids;
    for (const auto& level : levels) {
        ids.push_back(level->ID);
    }
    return ids;
}

// Order is compared as a number: 0, 1, 2, 10 gives L10, L2, L1, L3. Sorting by id or by file
// position would give a different list.
TEST(LevelVoCfgMgr, ListsLevelsByOrderWhateverTheirIds) {
    LevelVoCfgMgr levels;
    ASSERT_TRUE(levels.Init(R"([{"ID": "L1", "Order": 2}, {"ID": "L2", "Order": 1},
                                {"ID": "L10", "Order": 0}, {"ID": "L3", "Order": 10}])"));
    EXPECT_EQ(Ids(levels.LevelVoLists()), (std::vector<std::string>{"L10", "L2", "L1", "L3"}));
}

TEST(LevelVoCfgMgr, AFailedLoadBuildsNoList) {
    engine::Log::SetQuiet(true);
    LevelVoCfgMgr levels;
    // No text, as when a resource could not be loaded, counts as a failed load.
    EXPECT_FALSE(levels.Init(std::nullopt));
    EXPECT_FALSE(levels.Init(R"([{"ID": 3}])")) << "a number for a text field";
    EXPECT_TRUE(levels.LevelVoLists().empty());

    // A failed load does not use up the manager: this Init still succeeds. After a success a
    // further load is refused and the first table stays as it was.
    ASSERT_TRUE(levels.Init(R"([{"ID": "L1", "Order": 0}])"));
    EXPECT_FALSE(levels.Init(R"([{"ID": "L2", "Order": 1}])")) << "a second load";
    EXPECT_EQ(Ids(levels.LevelVoLists()), (std::vector<std::string>{"L1"}));
    engine::Log::SetQuiet(false);
}

// The record gives each field a value of its own, so a field left out of Clone or mixed up with
// another one shows.
TEST(LevelVo, CloneCopiesEveryField) {
    LevelVoCfgMgr levels;
    ASSERT_TRUE(levels.Init(R"([{"ID": "L4", "Path": "Level4", "Order": 3, "AnswerID": 40,
                                 "NextID": "L5", "LockType": 2, "Img": "lv4"}])"));
    LevelVo copy = levels.GetConfig("L4")->Clone();
    EXPECT_EQ(copy.ID, "L4");
    EXPECT_EQ(copy.Path, "Level4");
    EXPECT_EQ(copy.Order, 3);
    EXPECT_EQ(copy.AnswerID, 40);
    EXPECT_EQ(copy.NextID, "L5");
    EXPECT_EQ(copy.LockType, 2);
    EXPECT_EQ(copy.Img, "lv4");
}

TEST(TipVo, GetLangFallsBackToEnglish) {
    TipVoCfgMgr tips;
    ASSERT_TRUE(tips.Init(R"([{"LevelID": 1, "LangTxt": {"en": "Look up", "zh-cn": "往上看"}},
                              {"LevelID": 2, "LangTxt": {"jp": "only"}}])"));
    const auto tip = tips.GetConfig(1);
    ASSERT_TRUE(tip);
    struct Case {
        const char* lang;
        const char* text;
    };
    // An unknown language goes straight to English: "zh-hk" does not borrow the "zh-cn" text.
    for (const Case& c : {Case{"zh-cn", "往上看"}, Case{"en", "Look up"}, Case{"zh-hk", "Look up"},
                          Case{"", "Look up"}}) {
        EXPECT_EQ(tip->GetLang(c.lang), c.text) << "lang \"" << c.lang << "\"";
    }
    EXPECT_EQ(tips.GetConfig(2)->GetLang("ko"), "") << "no text and no English: empty, no crash";
}

// Several records share a LevelID, so they are grouped instead of keyed one to one. The level 1
// record sits between the two pages of level 3 to show that grouping keeps their order.
TEST(AnswerVoCfgMgr, KeepsTheAnswerPagesOfALevelInFileOrder) {
    AnswerVoCfgMgr answers;
    ASSERT_TRUE(answers.Init(R"([{"LevelID": 3, "TipImg": "a3_1", "LangTxt": {"en": "one"}},
                                 {"LevelID": 1, "TipImg": "a1_1", "LangTxt": {"en": "x"}},
                                 {"LevelID": 3, "TipImg": "a3_2",
                                  "LangTxt": {"en": "two", "ko": "dul"}}])"));
    const auto* pages = answers.GetGroup(3);
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->size(), 2u);
    EXPECT_EQ((*pages)[0]->TipImg, "a3_1");
    EXPECT_EQ((*pages)[1]->GetLang("ko"), "dul");
    EXPECT_EQ((*pages)[1]->GetLang("jp"), "two");
    // A level without pages gives a null pointer and not an empty list, so callers have to test it
    // before use.
    EXPECT_EQ(answers.GetGroup(2), nullptr);
}

TEST(BagItemVo, CloneOwnsItsLists) {
    BagItemVoCfgMgr items;
    ASSERT_TRUE(items.Init(R"([{"ID": 5, "IconUrl": "key", "UseTarget": ["Door", "Box"],
                                "IsPile": true, "NumPile": 3, "Triggers": ["Lock"]}])"));
    const auto shared = items.GetConfig(5);
    // The table hands out a shared record. If the clone shared its lists with it, these edits
    // would change the item for everyone who looks it up.
    BagItemVo clone = shared->Clone();
    clone.UseTarget.push_back("Chest");
    clone.Triggers.clear();
    EXPECT_EQ(shared->UseTarget, (std::vector<std::string>{"Door", "Box"}));
    EXPECT_EQ(shared->Triggers, (std::vector<std::string>{"Lock"}));
    EXPECT_TRUE(clone.IsPile);
    EXPECT_EQ(clone.NumPile, 3);
}

// Levels 3, 1, 2 belong to ids 1, 2, 3, so sorting by level gives the ids 2, 3, 1.
TEST(KivaAchievementVoCfgMgr, ListsAchievementsByLevel) {
    KivaAchievementVoCfgMgr achievements;
    ASSERT_TRUE(achievements.Init(R"([{"ID": 1, "Level": 3, "Grade": "A"},
                                      {"ID": 2, "Level": 1, "Grade": "B"},
                                      {"ID": 3, "Level": 2, "Grade": "C"}])"));
    std::vector<int> ids;
    for (const auto& a : achievements.AchievementVoLists()) {
        ids.push_back(a->ID);
    }
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1}));

    // The plain manager sorts by ID instead: 9 and 4 in the file come out with 4 first.
    AchievementVoCfgMgr plain;
    ASSERT_TRUE(plain.Init(R"([{"ID": 9, "Path": "a9"}, {"ID": 4, "Path": "a4"}])"));
    ASSERT_EQ(plain.AchievementVoLists().size(), 2u);
    EXPECT_EQ(plain.AchievementVoLists()[0]->ID, 4);
}

// The development tables shipped with the game load and agree with each other.
TEST(ShippedTables, LoadAndReferToEachOther) {
    LevelVoCfgMgr levels;
    TipVoCfgMgr tips;
    AnswerVoCfgMgr answers;
    BagItemVoCfgMgr items;
    BagItemCombineVoCfgMgr combines;
    KivaAchievementVoCfgMgr achievements;
    // Has to be open before the first Init, since dropped records are looked for in the log as
    // well as in the return values.
    engine::LogCapture log;
    ASSERT_TRUE(items.Init(engine::Resources::LoadText("Configs/BagItemCfg")));
    ASSERT_TRUE(levels.Init(engine::Resources::LoadText("Configs/LevelCfg")));
    ASSERT_TRUE(tips.Init(engine::Resources::LoadText("Configs/TipCfg")));
    ASSERT_TRUE(answers.Init(engine::Resources::LoadText("Configs/AnswerCfg")));
    ASSERT_TRUE(combines.Init(engine::Resources::LoadText("Configs/BagItemCombineCfg")));
    ASSERT_TRUE(achievements.Init(engine::Resources::LoadText("Configs/AchievementCfg")));
    EXPECT_FALSE(log.Contains("Failed to init TabManager")) << "no dropped records";

    ASSERT_FALSE(levels.LevelVoLists().empty());
    for (const auto& level : levels.LevelVoLists()) {
        SCOPED_TRACE(level->ID);
        // AnswerID, not the level's own ID, is the key into both the tip and the answer table,
        // whose records carry it as LevelID.
        EXPECT_TRUE(tips.Has(level->AnswerID));
        EXPECT_NE(answers.GetGroup(level->AnswerID), nullptr);
        EXPECT_TRUE(level->NextID.empty() || levels.Has(level->NextID));
        // GetLang falls back to English, so a tip without English text would show empty in a
        // language it lacks.
        EXPECT_FALSE(tips.GetConfig(level->AnswerID)->GetLang("en").empty());
    }
    EXPECT_TRUE(levels.LevelVoLists().back()->NextID.empty()) << "the last level leads nowhere";
    for (const auto& [id, item] : items.ItemTable()) {
        // CombineItemID has to name a combination just for items marked as combinable; for others
        // it is not looked at.
        if (item->IsCanCombine) {
            EXPECT_TRUE(combines.Has(item->CombineItemID)) << "item " << id;
        }
    }
    ASSERT_FALSE(combines.ItemTable().empty());
    for (const auto& [id, combine] : combines.ItemTable()) {
        EXPECT_TRUE(items.Has(combine->ItemID)) << "combination " << id;
        // Items and ItemNums are matched by position, so a difference in length would leave an
        // ingredient without its number.
        EXPECT_EQ(combine->Items.size(), combine->ItemNums.size()) << "combination " << id;
        for (int ingredient : combine->Items) {
            EXPECT_TRUE(items.Has(ingredient)) << "combination " << id;
        }
    }
    EXPECT_FALSE(achievements.AchievementVoLists().empty());
}

}  // namespace
