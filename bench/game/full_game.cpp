/*
 * Builds the synthetic data of a 365-day game in memory: six JSON table texts and the save of a
 * player who has finished it. Tables() assembles the texts by string concatenation on its first
 * call and hands out the same object afterwards. FullPlayer() builds a new UserData on each call.
 * Both take level keys from Id(), so the save's levels match the level table's rows.
 */
#include "full_game.h"

namespace full_game {

std::string Id(int day) {
    return "D" + std::to_string(day);
}

const GameTables& Tables() {
    static const GameTables tables = [] {
        GameTables t;
        t.levels = t.tips = t.answers = t.items = t.combines = t.achievements = "[";
        for (int day = 1; day <= kDays; ++day) {
            // The comma goes before each row but the first, so no text ends in a trailing comma.
            const char* sep = day > 1 ? "," : "";
            const std::string n = std::to_string(day);
            // Day 1 gives ID "D1", Order 0, NextID "D2"; day 365 gives an empty NextID. LockType
            // is 1 on days 30, 60 and so on up to 360. AnswerID is the bare day number, as is
            // LevelID in the tips and answers.
            t.levels += std::string(sep) + R"({"ID":")" + Id(day) + R"(","Path":"Level)" + n +
                        R"(","Order":)" + std::to_string(day - 1) + R"(,"AnswerID":)" + n +
                        R"(,"NextID":")" + (day < kDays ? Id(day + 1) : "") + R"(","LockType":)" +
                        (day % 30 == 0 ? "1" : "0") + R"(,"Img":"img)" + n + R"("})";
            t.tips += std::string(sep) + R"({"LevelID":)" + n +
                      R"(,"LangTxt":{"en":"Look behind the painting of day )" + n +
                      R"(.","zh-cn":"看看第)" + n + R"(天的画后面。"}})";
            t.answers += std::string(sep) + R"({"LevelID":)" + n + R"(,"TipImg":"Answers/day)" + n +
                         R"(","LangTxt":{"en":"Take the key from behind the painting )" +
                         R"(and open the door.","zh-cn":"从画后面拿出钥匙，打开门。"}})";
            t.achievements += std::string(sep) + R"({"ID":)" + n + R"(,"Path":"achievement)" + n +
                              R"(","Level":)" + n + R"(,"Grade":"B"})";
        }
        for (int id = 1; id <= kItems; ++id) {
            const std::string n = std::to_string(id);
            t.items += std::string(id > 1 ? "," : "") + R"({"ID":)" + n + R"(,"IconUrl":"item)" +
                       n + R"(","IsUse":true,"UseTarget":["Door","Box"],"IsShow":false,)" +
                       R"("ShowUrl":"","IsCanCombine":)" + (id % 10 == 0 ? "true" : "false") +
                       R"(,"CombineItemID":)" + std::to_string(id / 10) +
                       R"(,"IsCanDecompose":false,"DecomposeItemID":0,"IsPile":false,)" +
                       R"("NumPile":1,"Sound":"","CustomPrefab":"","Triggers":["Door"]})";
        }
        // Recipe 1 makes item 10 from items 9 and 8, and recipe 10 makes item 100 from 99 and 98.
        // The products are the ids flagged IsCanCombine above, whose CombineItemID is this
        // recipe's ID.
        for (int id = 1; id <= kItems / 10; ++id) {
            t.combines += std::string(id > 1 ? "," : "") + R"({"ID":)" + std::to_string(id) +
                          R"(,"ItemID":)" + std::to_string(id * 10) + R"(,"Items":[)" +
                          std::to_string(id * 10 - 1) + "," + std::to_string(id * 10 - 2) +
                          R"(],"ItemNums":[1,1]})";
        }
        for (std::string* text :
             {&t.levels, &t.tips, &t.answers, &t.items, &t.combines, &t.achievements}) {
            *text += "]";
        }
        return t;
    }();
    return tables;
}

UserData FullPlayer() {
    UserData data;
    for (int day = 1; day <= kDays; ++day) {
        UserLevelData& level = data.Levels[Id(day)];
        level.ID = Id(day);
        level.Type = 2;
        level.IsTip = true;
        level.IsAnswer = day % 2 == 0;
        // The plain day number is the ID of that day's row in the achievement table.
        data.Achievements.push_back(day);
    }
    return data;
}

}  // namespace full_game
