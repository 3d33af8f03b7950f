// Loading the game's tables and saving a player's progress at the size of a
// full 365-level game: one level, tip and answer page a day, 100 items, 365
// achievements.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "framework/execute_manager.h"
#include "framework/save/encrypt.h"
#include "framework/schedule.h"
#include "game/core/achievement_vo.h"
#include "game/core/answer_vo.h"
#include "game/core/bag_item_combine_vo.h"
#include "game/core/bag_item_vo.h"
#include "game/core/level_vo.h"
#include "game/core/tg_config.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/tip_vo.h"
#include "game/core/user_data_manager.h"

namespace {

constexpr int kDays = 365;
constexpr int kItems = 100;

// Day 7 gives "D7". The level table's ID and NextID and the keys of the saved levels all use this
// form, so they have to change together.
std::string Id(int day) {
    return "D" + std::to_string(day);
}

// Each member holds the complete text of one table, a JSON array with one object per row.
struct GameTables {
    std::string levels, tips, answers, items, combines, achievements;
};

// Generated once and kept for the whole process. Callers fetch it before their timed loops, so
// generating the text is not measured.
const GameTables& Tables() {
    static const GameTables tables = [] {
        GameTables t;
        t.levels = t.tips = t.answers = t.items = t.combines = t.achievements = "[";
        for (int day = 1; day <= kDays; ++day) {
            // The comma goes before every row but the first, so closing the array later needs no
            // trailing comma removed.
            const char* sep = day > 1 ? "," : "";
            const std::string n = std::to_string(day);
            // Day 1 gets Order 0, AnswerID 1 and NextID D2; day 365 has no following day to name.
            // LockType is 1 on days 30, 60 and so on up to 360, which makes 12 levels.
            t.levels += std::string(sep) + R"({"ID":")" + Id(day) + R"(","Path":"Level)" + n +
                        R"(","Order":)" + std::to_string(day - 1) + R"(,"AnswerID":)" + n +
                        R"(,"NextID":")" + (day < kDays ? Id(day + 1) : "") + R"(","LockType":)" +
                        (day % 30 == 0 ? "1" : "0") + R"(,"Img":"img)" + n + R"("})";
            // The Chinese text puts multi-byte UTF-8 into the input, so parsing is not measured on
            // plain ASCII alone.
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
            // Every tenth item can be combined. The integer division gives item 10 the
            // CombineItemID 1, matching row 1 of the combine table; item 9 gets 0, and item 15
            // gets 1 although its IsCanCombine is false.
            t.items += std::string(id > 1 ? "," : "") + R"({"ID":)" + n + R"(,"IconUrl":"item)" +
                       n + R"(","IsUse":true,"UseTarget":["Door","Box"],"IsShow":false,)" +
                       R"("ShowUrl":"","IsCanCombine":)" + (id % 10 == 0 ? "true" : "false") +
                       R"(,"CombineItemID":)" + std::to_string(id / 10) +
                       R"(,"IsCanDecompose":false,"DecomposeItemID":0,"IsPile":false,)" +
                       R"("NumPile":1,"Sound":"","CustomPrefab":"","Triggers":["Door"]})";
        }
        for (int id = 1; id <= kItems / 10; ++id) {
            // Row 1 makes item 10 from one each of items 9 and 8, and row 10 makes item 100 from
            // 99 and 98, so every id named here exists in the item table.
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

void BM_LoadAllGameTables(benchmark::State& state) {
    const GameTables& t = Tables();
    for (auto _ : state) {
        // New managers in each pass mean that every Init fills an empty table. Their destruction
        // also falls inside the timed loop.
        BagItemVoCfgMgr items;
        LevelVoCfgMgr levels;
        TipVoCfgMgr tips;
        AnswerVoCfgMgr answers;
        BagItemCombineVoCfgMgr combines;
        KivaAchievementVoCfgMgr achievements;
        // The chain stops at the first table that fails, and the run is then reported as an error,
        // so a partial load cannot pass for a fast one.
        bool ok = items.Init(t.items) && levels.Init(t.levels) && tips.Init(t.tips) &&
                  answers.Init(t.answers) && combines.Init(t.combines) &&
                  achievements.Init(t.achievements);
        if (!ok) {
            state.SkipWithError("a table failed to load");
            break;
        }
        benchmark::DoNotOptimize(levels.LevelVoLists().data());
    }
    // Counts all six texts once per iteration, which lets the library print a throughput in bytes
    // per second.
    state.SetBytesProcessed(static_cast<int64_t>(
        state.iterations() * (t.levels.size() + t.tips.size() + t.answers.size() + t.items.size() +
                              t.combines.size() + t.achievements.size())));
}
BENCHMARK(BM_LoadAllGameTables)->Unit(benchmark::kMillisecond);

// Baseline: the JSON parse alone of the same six texts, which bounds what the
// table loading can cost.
void BM_ParseAllGameTablesJsonOnly(benchmark::State& state) {
    const GameTables& t = Tables();
    for (auto _ : state) {
        for (const std::string* text :
             {&t.items, &t.levels, &t.tips, &t.answers, &t.combines, &t.achievements}) {
            // No callback, no exceptions, comments allowed: a bad text would give a discarded
            // value instead of throwing.
            auto json = nlohmann::json::parse(*text, nullptr, false, true);
            benchmark::DoNotOptimize(json.size());
        }
    }
}
BENCHMARK(BM_ParseAllGameTablesJsonOnly)->Unit(benchmark::kMillisecond);

// A player who has passed every day, bought every tip and earned every achievement.
UserData FullPlayer() {
    UserData data;
    for (int day = 1; day <= kDays; ++day) {
        // Indexing creates the entry, and the same id is stored inside it. Answers are marked on
        // even days, so 182 of the 365 levels have one.
        UserLevelData& level = data.Levels[Id(day)];
        level.ID = Id(day);
        level.Type = 2;
        level.IsTip = true;
        level.IsAnswer = day % 2 == 0;
        data.Achievements.push_back(day);
    }
    return data;
}

void BM_UserDataToEncryptedSave(benchmark::State& state) {
    const UserData data = FullPlayer();
    const std::string& key = engine::Application::Identifier();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // ToJson is called inside the loop, so the figure covers serialising and encrypting
        // together; the player is built once beforehand.
        auto cipher = Vela::VLEncrypt::Encrypt(data.ToJson(), key);
        bytes = cipher.size();
        benchmark::DoNotOptimize(cipher.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_UserDataToEncryptedSave)->Unit(benchmark::kMicrosecond);

// The whole save as the game does it: JSON, encryption and the file replaced
// safely (temporary file, flush to disk, rename).
void BM_SaveFullPlayerToDisk(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    // The process id keeps two runs at the same time out of each other's folder, which is deleted
    // whole at the end.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("escape-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Set before the manager is initialised, so that its files go to the temporary folder.
    engine::Application::PersistentDataPath(folder.string());
    Vela::VLSchedule schedule;
    Vela::VLSchedule::SP(&schedule);
    Vela::VLExecuteMgr::SP().Init(TGExecuteTag::TagMaxNum);

    // Declared before the manager, which is given a pointer to it, so the table is destroyed after
    // the manager.
    LevelVoCfgMgr levels;
    levels.Init(Tables().levels);
    std::string error;
    TGConfig::SP(std::make_unique<TGConfig>(*TGConfig::Parse(R"({"m_Type":0})", error)));
    TGUserDataManager manager;
    manager.LevelTable(&levels);
    manager.Init();
    // Play the whole year: every win opens the next day.
    for (const auto& level : levels.LevelVoLists()) {
        manager.UnlockLevelDataType(level->ID);
        manager.ChangeLevelDataTip(level->ID);
        manager.ChangeLevelDataType(level->ID);
        // Order starts at 0 and achievements at 1, so day 1 earns achievement 1 and day 365 earns
        // 365.
        manager.SetAchievement(level->Order + 1);
    }
    // One tick gives work left with the schedule by the play-through a chance to run before timing
    // starts.
    schedule.Update(0.016f);
    int page = 0;
    for (auto _ : state) {
        // The index runs 1 to 9, then 0, so two calls in a row never pass the same value and each
        // one is a real change.
        manager.MemoryAchievementIndex(++page % 10);  // writes at once
    }
    // The schedule is a local object, so the global pointer to it must be cleared before the
    // function returns.
    Vela::VLSchedule::SP(nullptr);
    TGConfig::SP(nullptr);
    std::filesystem::remove_all(folder);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_SaveFullPlayerToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
