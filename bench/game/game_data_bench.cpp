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
#include "full_game.h"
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

void BM_LoadAllGameTables(benchmark::State& state) {
    const full_game::GameTables& t = full_game::Tables();
    for (auto _ : state) {
        BagItemVoCfgMgr items;
        LevelVoCfgMgr levels;
        TipVoCfgMgr tips;
        AnswerVoCfgMgr answers;
        BagItemCombineVoCfgMgr combines;
        KivaAchievementVoCfgMgr achievements;
        bool ok = items.Init(t.items) && levels.Init(t.levels) && tips.Init(t.tips) &&
                  answers.Init(t.answers) && combines.Init(t.combines) &&
                  achievements.Init(t.achievements);
        if (!ok) {
            state.SkipWithError("a table failed to load");
            break;
        }
        benchmark::DoNotOptimize(levels.LevelVoLists().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(
        state.iterations() * (t.levels.size() + t.tips.size() + t.answers.size() + t.items.size() +
                              t.combines.size() + t.achievements.size())));
}
BENCHMARK(BM_LoadAllGameTables)->Unit(benchmark::kMillisecond);

// Baseline: the JSON parse alone of the same six texts, which bounds what the
// table loading can cost.
void BM_ParseAllGameTablesJsonOnly(benchmark::State& state) {
    const full_game::GameTables& t = full_game::Tables();
    for (auto _ : state) {
        for (const std::string* text :
             {&t.items, &t.levels, &t.tips, &t.answers, &t.combines, &t.achievements}) {
            auto json = nlohmann::json::parse(*text, nullptr, false, true);
            benchmark::DoNotOptimize(json.size());
        }
    }
}
BENCHMARK(BM_ParseAllGameTablesJsonOnly)->Unit(benchmark::kMillisecond);

void BM_UserDataToEncryptedSave(benchmark::State& state) {
    const UserData data = full_game::FullPlayer();
    const std::string& key = engine::Application::Identifier();
    std::size_t bytes = 0;
    for (auto _ : state) {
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
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("escape-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Application::PersistentDataPath(folder.string());
    Vela::VLSchedule schedule;
    Vela::VLSchedule::SP(&schedule);
    Vela::VLExecuteMgr::SP().Init(TGExecuteTag::TagMaxNum);

    LevelVoCfgMgr levels;
    levels.Init(full_game::Tables().levels);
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
        manager.SetAchievement(level->Order + 1);
    }
    schedule.Update(0.016f);
    int page = 0;
    for (auto _ : state) {
        manager.MemoryAchievementIndex(++page % 10);  // writes at once
    }
    Vela::VLSchedule::SP(nullptr);
    TGConfig::SP(nullptr);
    std::filesystem::remove_all(folder);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_SaveFullPlayerToDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
