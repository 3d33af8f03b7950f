/*
 * Follows the player's progress from a change in TGUserDataManager to the encrypted save on disk
 * and back into a new manager. Most changes only ask the execute manager for a save, which is
 * written when the schedule next updates, so tests make a change, call Tick() and then read the
 * save. A first start and MemoryAchievementIndex write at once. The rule for opening levels comes
 * from the shared TGConfig and the level order from a table, and both must be set before a manager
 * is initialised. Further tests put damaged, odd or unwritable saves in the folder and check that
 * the game starts and loses no bytes silently.
 */
#include "game/core/user_data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/core/data_file.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "engine/temp_folder.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "framework/execute_manager.h"
#include "framework/save/encrypt.h"
#include "framework/save/save_data.h"
#include "framework/schedule.h"
#include "game/core/level_vo.h"
#include "game/core/tg_audio_volumes.h"
#include "game/core/tg_config.h"
#include "game/core/tg_event.h"
#include "game/core/tg_execute_tag.h"

namespace {

namespace fs = std::filesystem;

// One row of the level table. The order gives the position on the map, next is the level that the
// NextLevel rule opens (empty for the last one), and a lockType of 1 marks a level that is
// specially locked.
struct Level {
    const char* id;
    int order;
    const char* next;
    int lockType;
};

std::string LevelTable(std::initializer_list<Level> levels) {
    std::string text = "[";
    for (const Level& l : levels) {
        // The text holds just the opening bracket before the first row, so its size is 1 and no
        // comma is written. An empty list gives "[]".
        if (text.size() > 1) {
            text += ",";
        }
        // Adding 1 to the id skips its first character, so "L2" gives the path "Level2". Ids need
        // at least one character.
        text += std::string(R"({"ID":")") + l.id + R"(","Path":"Level)" + (l.id + 1) +
                R"(","Order":)" + std::to_string(l.order) + R"(,"NextID":")" + l.next +
                R"(","LockType":)" + std::to_string(l.lockType) + "}";
    }
    return text + "]";
}

// Five levels listed out of order; L3 is specially locked.
const std::string kFiveLevels = LevelTable({{"L2", 1, "L3", 0},
                                            {"L1", 0, "L2", 0},
                                            {"L3", 2, "L4", 1},
                                            {"L4", 3, "L5", 0},
                                            {"L5", 4, "", 0}});

// Both lists grow together, one entry per event, so equal positions belong to the same event.
struct EventRecorder {
    void On(const std::string& tag, const Vela::VLEventArgs& args) {
        tags.push_back(tag);
        argCounts.push_back(args.Count());
    }
    std::vector<std::string> tags;
    std::vector<std::size_t> argCounts;
};

class UserDataTest : public ::testing::Test {
protected:
    // The schedule is installed before the execute manager is initialised, because deferred saves
    // run from that schedule's updates. The rule and the table come last but still before any
    // manager, whose first start needs them to choose the open levels.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Application::PersistentDataPath(folder.Path());
        Vela::VLSchedule::SP(&schedule);
        Vela::VLEventManager::SP(&events);
        Vela::VLExecuteMgr::SP().Init(TGExecuteTag::TagMaxNum);
        UseRule(TGLevelAddType::NextLevel, 3);
        ASSERT_TRUE(levels.Init(kFiveLevels));
    }
    // The shared pointers lead to members of this fixture, and a test's sink may refer to its
    // local variables. All of them are cleared before those objects go away.
    void TearDown() override {
        TGAudioVolumes::SetSink(nullptr);
        TGConfig::SP(nullptr);
        Vela::VLEventManager::SP(nullptr);
        Vela::VLSchedule::SP(nullptr);
        engine::Application::PersistentDataPath("");
        engine::Log::SetQuiet(false);
    }

    // Can be called again in the middle of a test to switch rules. A failed ASSERT here leaves
    // only this helper and not the calling test.
    static void UseRule(TGLevelAddType type, int openLevelNum) {
        std::string error;
        auto config =
            TGConfig::Parse(R"({"m_Type":)" + std::to_string(static_cast<int>(type)) +
                                R"(,"m_OpenLevelNum":)" + std::to_string(openLevelNum) + "}",
                            error);
        ASSERT_TRUE(config) << error;
        TGConfig::SP(std::make_unique<TGConfig>(*config));
    }

    /// A manager as a fresh start of the game would have it.
    std::unique_ptr<TGUserDataManager> Start() {
        // The table has to be given before Init, which opens the first levels from it when no save
        // exists. The folder stays the same within a test, so calling this a second time acts as a
        // restart with the earlier save.
        auto manager = std::make_unique<TGUserDataManager>();
        manager->LevelTable(&levels);
        manager->Init();
        return manager;
    }

    // One frame at 60 per second. A single call is enough for a deferred save; about 60 of them
    // make the second after which a failed one is tried again.
    void Tick() { schedule.Update(1.0f / 60); }

    std::string SavePath() const { return folder / "UserData.vela"; }
    bool SaveExists() const { return fs::exists(SavePath()); }
    void RemoveSave() const { fs::remove(SavePath()); }

    // A file that cannot be opened reads as no bytes, the same result as an empty file.
    std::vector<std::uint8_t> ReadFile(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces whatever the file held. The stream is a temporary that closes at the end of the
    // statement, so the bytes are in place before a manager reads them.
    void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    /// The save file's plaintext, deciphered with the package identifier.
    std::string SaveText() const {
        return Vela::VLEncrypt::DecryptToString(ReadFile(SavePath()),
                                                engine::Application::Identifier());
    }
    // Encrypts with the same key as the game, so a test can supply any JSON as if an earlier run
    // had saved it.
    void WriteSaveText(const std::string& json) const {
        WriteFile(SavePath(), Vela::VLEncrypt::Encrypt(json, engine::Application::Identifier()));
    }
    // A save that cannot be parsed fails the test but still returns default data, so the caller's
    // next checks have something to work on.
    UserData SavedData() const {
        std::string error;
        auto data = UserData::FromJson(SaveText(), error);
        EXPECT_TRUE(data) << error;
        return data ? *data : UserData();
    }

    // Writes each open level as id and type, for example "L1:2". Type 1 is open and not yet won, 2
    // is won; a locked level has no entry at all.
    static std::vector<std::string> OpenIds(const TGUserDataManager& manager) {
        std::vector<std::string> ids;
        for (const auto& [id, level] : manager.Data().Levels) {
            ids.push_back(id + ":" + std::to_string(level.Type));
        }
        return ids;
    }

    // Declared first and therefore destroyed last, so the folder is still there while the other
    // members go away.
    engine::testing_io::TempFolder folder;
    Vela::VLSchedule schedule;
    Vela::VLEventManager events;
    // Managers are given the address of this table, so it has to outlive them.
    LevelVoCfgMgr levels;
};

using Ids = std::vector<std::string>;

TEST_F(UserDataTest, FirstRunOpensTheFirstLevelsByOrderAndWritesAtOnce) {
    struct Case {
        TGLevelAddType rule;
        int openLevelNum;
        Ids open;
    };
    // Under NextLevel the number is ignored and only the first level opens. Under FixedNum the
    // number counts from the start of the order, so 9 with five levels opens all five and logs one
    // line.
    const Case cases[] = {
        {TGLevelAddType::NextLevel, 3, {"L1:1"}},
        // The first three by Order, although L3 is specially locked.
        {TGLevelAddType::FixedNum, 3, {"L1:1", "L2:1", "L3:1"}},
        {TGLevelAddType::FixedNum, 9, {"L1:1", "L2:1", "L3:1", "L4:1", "L5:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openLevelNum);
        // Without a save each case is a first run again. The rule is set next because Start()
        // already opens the levels.
        RemoveSave();
        UseRule(c.rule, c.openLevelNum);
        engine::LogCapture log;
        auto manager = Start();
        EXPECT_EQ(OpenIds(*manager), c.open);
        EXPECT_TRUE(manager->IsFrist());
        EXPECT_EQ(manager->SoundVolume(), 60);
        ASSERT_TRUE(SaveExists()) << "written before any tick";
        EXPECT_EQ(SavedData().Levels.size(), c.open.size());
        EXPECT_EQ(log.Count("exceeds"), c.openLevelNum > 5 ? 1 : 0);
    }
}

TEST_F(UserDataTest, ANamedSaveIsWrittenAndReadUnderItsOwnName) {
    TGUserDataManager first;
    first.LevelTable(&levels);
    first.Init("Slot2");
    EXPECT_EQ(first.DataName(), "Slot2.vela");
    ASSERT_TRUE(fs::exists(folder / "Slot2.vela"));
    EXPECT_FALSE(SaveExists()) << "the default file is not touched";
    // A first run has true here, so reading false from the second manager proves that it loaded
    // the named save and did not start afresh.
    first.IsFrist(false);
    Tick();

    TGUserDataManager second;
    second.LevelTable(&levels);
    second.Init("Slot2");
    EXPECT_FALSE(second.IsFrist());
    EXPECT_FALSE(SaveExists());
}

// Pins the saved text to the character, member names and order included. A renamed member would
// read as unknown in existing saves, and its value would fall back to the default.
TEST_F(UserDataTest, TheSaveFileIsTheUserDataJsonEncryptedWithThePackageIdentifier) {
    auto manager = Start();
    manager->ChangeLevelDataTip("L1");
    manager->SetAchievement(7);
    Tick();
    EXPECT_EQ(SaveText(), R"({"IsFirst":true,"IsGuide":false,"SoundVolume":60,"IsSound":false,)"
                          R"("StageIndex":0,"AchievementIndex":0,)"
                          R"("Levels":{"L1":{"ID":"L1","Type":1,"IsTip":true,"IsAnswer":false}},)"
                          R"("Achievements":[7]})");
}

TEST_F(UserDataTest, ASecondStartLoadsTheSavedProgressAndAppliesItsVolume) {
    {
        // The manager ends with this block, so the next one can know the progress only from the
        // disk. Winning L1 is what opens L2, and the answer mark on L2 depends on that order.
        auto manager = Start();
        manager->IsFrist(false);
        manager->IsGuide(true);
        manager->SoundVolume(35);
        manager->ChangeLevelDataType("L1");
        manager->ChangeLevelDataAnswer("L2");
        manager->SetAchievement(3);
        Tick();
    }
    std::vector<std::pair<int, int>> volumes;
    TGAudioVolumes::SetSink(
        [&volumes](int music, int sound) { volumes.emplace_back(music, sound); });
    auto manager = Start();
    EXPECT_FALSE(manager->IsFrist());
    EXPECT_TRUE(manager->IsGuide());
    EXPECT_EQ(OpenIds(*manager), (Ids{"L1:2", "L2:1"}));
    ASSERT_TRUE(manager->GetLevelData("L2"));
    EXPECT_TRUE(manager->GetLevelData("L2")->IsAnswer);
    EXPECT_TRUE(manager->IsAchievement(3));
    EXPECT_TRUE(manager->LevelLockAnimates().empty()) << "animations start empty every run";
    // One saved volume serves both music and sound, and it is applied exactly once during the
    // start.
    EXPECT_EQ(volumes, (std::vector<std::pair<int, int>>{{35, 35}}));

    manager->SoundVolume(0);
    EXPECT_TRUE(manager->IsSound());
    // The volume change does not ask for a save by itself. The new stage index does, and the
    // volume of 0 is written along with it.
    manager->SetStageIndex(1);
    Tick();
    // Drops anything the sink received from SoundVolume(0), so that only the next start's volumes
    // are compared.
    volumes.clear();
    Start();
    EXPECT_EQ(volumes, (std::vector<std::pair<int, int>>{{0, 0}})) << "muted plays silent";
}

TEST_F(UserDataTest, SavedVolumesReachTheAudioManagerWhenNoOtherSinkIsSet) {
    {
        auto manager = Start();
        manager->SoundVolume(35);
        manager->IsGuide(true);  // a volume change alone is not written
        Tick();
    }
    engine::App app;
    engine::RegisterEngineTypes(engine::TypeRegistry::Main());
    Vela::VLAudioManager audio(engine::GameObject::Create("Audio"));
    Vela::VLAudioManager::SP(&audio);
    Start();
    // The audio manager is a local object that is gone before TearDown runs, so the shared pointer
    // is cleared here. The checks below use the local object itself.
    Vela::VLAudioManager::SP(nullptr);
    EXPECT_EQ(audio.MusicVolume(), 35);
    EXPECT_EQ(audio.SoundVolume(), 35);
}

TEST_F(UserDataTest, MissingMembersTakeTheirDefaultsAndUnknownOnesAreIgnored) {
    WriteSaveText(
        R"({"IsGuide":true,"Levels":{"L1":{"ID":"L1","Type":2,"Extra":1}},"Future":[1]})");
    std::vector<int> volumes;
    TGAudioVolumes::SetSink([&volumes](int music, int) { volumes.push_back(music); });
    auto manager = Start();
    // The save has no IsFirst, and its default when loading is false, although a first run starts
    // with true. Someone with an old save is therefore not treated as a new player.
    EXPECT_FALSE(manager->IsFrist());
    EXPECT_TRUE(manager->IsGuide());
    EXPECT_EQ(manager->SoundVolume(), 60) << "an old save must not load silent";
    EXPECT_EQ(volumes, std::vector<int>{60});
    EXPECT_EQ(OpenIds(*manager), (Ids{"L1:2"}));
    EXPECT_TRUE(manager->Data().Achievements.empty());
}

TEST_F(UserDataTest, ADamagedSaveIsKeptAsideAndTheGameStartsAfresh) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const std::string key = engine::Application::Identifier();
    // The cases fail at different stages: deciphering, parsing, or finding an array where an
    // object is expected. All of them must end the same way, with the bytes kept and a new save
    // written.
    const std::vector<Case> cases = {
        {"garbage", {0x13, 0x37, 0x00, 0xff, 0x42, 0x42, 0x42, 0x42, 0x01, 0x02, 0x03, 0x04}},
        {"another key", Vela::VLEncrypt::Encrypt(std::string(R"({"IsFirst":false})"), "other")},
        {"not JSON", Vela::VLEncrypt::Encrypt(std::string("{\"IsFirst\":fal"), key)},
        {"not an object", Vela::VLEncrypt::Encrypt(std::string("[1,2]"), key)},
        {"wrong kind", Vela::VLEncrypt::Encrypt(std::string(R"({"Levels":[]})"), key)},
        {"empty file", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder so that the name for the kept copy is free again in each case.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        WriteFile(SavePath(), c.bytes);
        engine::LogCapture log;
        auto manager = Start();
        EXPECT_TRUE(manager->IsFrist());
        EXPECT_EQ(OpenIds(*manager), (Ids{"L1:1"}));
        EXPECT_EQ(ReadFile(folder / "UserData.vela.damaged"), c.bytes) << "kept, byte for byte";
        EXPECT_TRUE(SavedData().IsFirst) << "a fresh save replaces it";
        EXPECT_EQ(log.Count("damaged"), 1);
    }
    // A second damaged file does not replace the first one kept aside.
    WriteFile(SavePath(), {1, 2, 3, 4, 5, 6, 7, 8});
    // The last case of the loop left its copy under the first name, so this one has to move on to
    // the name ending in 2.
    Start();
    EXPECT_EQ(ReadFile(folder / "UserData.vela.damaged-2"),
              (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// When every kept name is taken the newest damaged file is dropped, never an old copy.
TEST_F(UserDataTest, AKeptCopyIsNeverOverwritten) {
    WriteFile(folder / "UserData.vela.damaged", {7});
    // The plain name and the numbers 2 to 999 make 999 copies, which takes every name the manager
    // tries. Each holds a single 7, so an overwritten copy would show.
    for (int n = 2; n <= 999; ++n)
        WriteFile(folder / ("UserData.vela.damaged-" + std::to_string(n)), {7});
    WriteFile(SavePath(), {1, 2, 3, 4, 5, 6, 7, 8});
    engine::LogCapture log;
    auto manager = Start();
    EXPECT_TRUE(manager->IsFrist());
    EXPECT_EQ(ReadFile(folder / "UserData.vela.damaged-999"), std::vector<std::uint8_t>{7});
    EXPECT_FALSE(fs::exists(folder / "UserData.vela.damaged-1000"));
    EXPECT_TRUE(log.Contains("not kept")) << "the player is told";
    EXPECT_TRUE(SavedData().IsFirst) << "and the game saves afresh";
}

// A FIFO or a device in place of the save must not hang start-up, nor a huge file be read.
TEST_F(UserDataTest, ASaveThatIsNotARegularFileIsDamaged) {
    // Opening a FIFO for reading normally blocks until someone writes to it, so the kind of file
    // must be known before such an open. Afterwards it is still a FIFO under its new name: it was
    // moved and not copied.
    ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
    engine::LogCapture log;
    auto manager = Start();
    EXPECT_TRUE(manager->IsFrist());
    EXPECT_TRUE(log.Contains("not a regular file"));
    EXPECT_EQ(fs::status(folder / "UserData.vela.damaged").type(), fs::file_type::fifo);

    fs::remove_all(folder.Path());
    fs::create_directories(folder.Path());
    WriteFile(SavePath(), {1});
    // Stretches the file to one byte over the limit without writing all that data. The size check
    // further down shows that it was moved aside at full length.
    fs::resize_file(SavePath(), engine::kMaxDataFileBytes + 1);
    engine::LogCapture big;
    Start();
    EXPECT_TRUE(big.Contains("larger than"));
    EXPECT_EQ(fs::file_size(folder / "UserData.vela.damaged"), engine::kMaxDataFileBytes + 1);
}

// Each change alone asks for its deferred save: one tick later the file holds it.
TEST_F(UserDataTest, EveryProgressChangeAloneReachesTheFileAfterOneTick) {
    struct Case {
        const char* what;
        std::function<void(TGUserDataManager&)> change;
        std::function<bool(const UserData&)> saved;
    };
    // Each entry pairs one change with a test of the data read back from disk. The change must
    // differ from what a first run stores, or the second half would prove nothing.
    const Case cases[] = {
        {"unlock", [](TGUserDataManager& m) { m.UnlockLevelDataType("L2"); },
         [](const UserData& d) { return d.Levels.count("L2") == 1; }},
        {"force unlock", [](TGUserDataManager& m) { m.ForceUnlockLevelData("L3"); },
         [](const UserData& d) { return d.Levels.count("L3") == 1; }},
        {"achievement", [](TGUserDataManager& m) { m.SetAchievement(7); },
         [](const UserData& d) { return d.Achievements == std::vector<int>{7}; }},
        {"tip", [](TGUserDataManager& m) { m.ChangeLevelDataTip("L1"); },
         [](const UserData& d) { return d.Levels.at("L1").IsTip; }},
        {"answer", [](TGUserDataManager& m) { m.ChangeLevelDataAnswer("L1"); },
         [](const UserData& d) { return d.Levels.at("L1").IsAnswer; }},
        {"won", [](TGUserDataManager& m) { m.ChangeLevelDataType("L1"); },
         [](const UserData& d) { return d.Levels.at("L1").Type == 2; }},
        {"guide", [](TGUserDataManager& m) { m.IsGuide(true); },
         [](const UserData& d) { return d.IsGuide; }},
        {"first", [](TGUserDataManager& m) { m.IsFrist(false); },
         [](const UserData& d) { return !d.IsFirst; }},
        {"stage", [](TGUserDataManager& m) { m.SetStageIndex(2); },
         [](const UserData& d) { return d.StageIndex == 2; }},
        {"achievement page", [](TGUserDataManager& m) { m.MemoryAchievementIndex(4); },
         [](const UserData& d) { return d.AchievementIndex == 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        auto manager = Start();
        // Lets any request left from the start run out. With the save then removed, a new file can
        // come only from the change under test.
        Tick();
        RemoveSave();
        c.change(*manager);
        Tick();
        ASSERT_TRUE(SaveExists()) << "no save was asked for";
        EXPECT_TRUE(c.saved(SavedData()));
    }
}

TEST_F(UserDataTest, ManyChangesInOneFrameGiveOneWrite) {
    auto manager = Start();
    RemoveSave();
    manager->ChangeLevelDataTip("L1");
    manager->SetStageIndex(2);
    manager->SetAchievement(11);
    // The first run's save was removed above, so a file at this point would mean that a change had
    // written at once.
    EXPECT_FALSE(SaveExists()) << "deferred to the execute manager's tick";
    Tick();
    ASSERT_TRUE(SaveExists());
    UserData saved = SavedData();
    EXPECT_TRUE(saved.Levels["L1"].IsTip);
    EXPECT_EQ(saved.StageIndex, 2);
    EXPECT_EQ(saved.Achievements, std::vector<int>{11});
    // All three changes are in the file already. Removing it and ticking again would bring it back
    // if a further request were still waiting.
    RemoveSave();
    Tick();
    EXPECT_FALSE(SaveExists()) << "one write, not one per change";
}

TEST_F(UserDataTest, ChangesThatChangeNothingStoredWriteNothing) {
    auto manager = Start();
    manager->IsFrist(false);
    manager->IsGuide(true);
    Tick();
    RemoveSave();

    // These two flags move one way only: IsFrist from true to false and IsGuide from false to
    // true. Calls in the other direction are ignored, as the checks at the end confirm.
    manager->IsFrist(true);
    manager->IsGuide(false);
    // The volume does change in memory, where it reads 20 at the end, but it goes to disk only
    // together with some other change.
    manager->SoundVolume(20);
    manager->IsSound(true);
    manager->ChangeLevelDataTip("L5");   // locked
    manager->ChangeLevelDataType("L4");  // locked
    Tick();
    EXPECT_FALSE(SaveExists());
    EXPECT_FALSE(manager->IsFrist());
    EXPECT_TRUE(manager->IsGuide());
    EXPECT_EQ(manager->SoundVolume(), 20);
}

TEST_F(UserDataTest, MemoryAchievementIndexWritesAtOnce) {
    auto manager = Start();
    RemoveSave();
    manager->MemoryAchievementIndex(4);
    ASSERT_TRUE(SaveExists());
    EXPECT_EQ(SavedData().AchievementIndex, 4);
    // If the immediate write had also left a request behind, the next tick would bring the file
    // back.
    RemoveSave();
    Tick();
    EXPECT_FALSE(SaveExists()) << "nothing left pending";
}

TEST_F(UserDataTest, TipAndAnswerMarksTellTheHud) {
    auto recorder = std::make_shared<EventRecorder>();
    events.AddEvent(TGEvent::TGUI_GameUI_UpdateTipBtn,
                    Vela::VLEventHandler::Bind(recorder, &EventRecorder::On), recorder);
    auto manager = Start();
    manager->ChangeLevelDataTip("L1");
    manager->ChangeLevelDataAnswer("L1");
    manager->ChangeLevelDataTip("L1");     // again: the event and the request repeat
    manager->ChangeLevelDataAnswer("L2");  // locked: nothing
    // Four calls give three events, because the mark on the locked L2 is dropped before anything
    // is sent. The events carry no arguments, so a listener has to ask the manager for the marks.
    EXPECT_EQ(recorder->tags, (Ids(3, "TGUI_GameUI_UpdateTipBtn")));
    EXPECT_EQ(recorder->argCounts, (std::vector<std::size_t>{0, 0, 0}));
    auto level = manager->GetLevelData("L1");
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->IsTip);
    EXPECT_TRUE(level->IsAnswer);
}

// Winning L1 sets it to type 2, opens L2, the level its row names, and remembers both for the
// map's animations. A repeated win changes none of this.
TEST_F(UserDataTest, NextLevelRuleOpensTheNamedLevelOnTheFirstWinOnly) {
    auto manager = Start();
    manager->ChangeLevelDataType("L1");
    EXPECT_EQ(OpenIds(*manager), (Ids{"L1:2", "L2:1"}));
    EXPECT_EQ(manager->CurLevelWinAnimate(), "L1");
    EXPECT_EQ(manager->LevelLockAnimates(), Ids{"L2"});
    Tick();
    EXPECT_EQ(SavedData().Levels.size(), 2u);

    RemoveSave();
    // Cleared so that a second win that recorded L1 again would be visible in the check below.
    manager->ClearCurLevelWinAnimate();
    manager->ChangeLevelDataType("L1");
    Tick();
    EXPECT_FALSE(SaveExists()) << "winning again writes nothing";
    EXPECT_EQ(OpenIds(*manager), (Ids{"L1:2", "L2:1"}));
    EXPECT_EQ(manager->CurLevelWinAnimate(), "");

    // L3 is specially locked, yet this rule opens it: it goes by the name in the row and does not
    // look at the lock.
    manager->ChangeLevelDataType("L2");
    EXPECT_EQ(manager->LevelLockAnimates(), Ids{"L3"}) << "the won level leaves the animations";
}

TEST_F(UserDataTest, NextLevelRuleLeavesAnOpenNextLevelAndAnEmptyNextIdAlone) {
    // L2 already passed with its tip bought; L5 is the last level.
    WriteSaveText(R"({"Levels":{"L1":{"ID":"L1","Type":1},"L2":{"ID":"L2","Type":2,"IsTip":true},)"
                  R"("L5":{"ID":"L5","Type":1}}})");
    auto manager = Start();
    // L2 is named as the next level but already has an entry. It must keep its type 2 and its tip
    // and must not be replaced by a new entry of type 1.
    manager->ChangeLevelDataType("L1");
    // The last level names no next one, so the win is recorded and nothing is opened.
    manager->ChangeLevelDataType("L5");
    EXPECT_EQ(OpenIds(*manager), (Ids{"L1:2", "L2:2", "L5:2"}));
    EXPECT_TRUE(manager->GetLevelData("L2")->IsTip);
    EXPECT_TRUE(manager->LevelLockAnimates().empty());
}

TEST_F(UserDataTest, FixedNumRuleOpensTheNextLockedOrdinaryLevel) {
    struct Case {
        const char* what;
        const char* saved;
        const char* won;
        Ids open;
        Ids animates;
    };
    // In the first case L1 is won: L2 is already open, L3 is specially locked, so L4 opens. In the
    // second L4 is won and only L5 lies after it; the locked levels before L4 are not considered.
    const Case cases[] = {
        {"skips the specially locked L3",
         R"({"L1":{"ID":"L1","Type":1},"L2":{"ID":"L2","Type":1}})",
         "L1",
         {"L1:2", "L2:1", "L4:1"},
         {"L4"}},
        {"everything after it is open",
         R"({"L4":{"ID":"L4","Type":1},"L5":{"ID":"L5","Type":1}})",
         "L4",
         {"L4:2", "L5:1"},
         {}},
        {"the map is full",
         R"({"L1":{"ID":"L1","Type":1},"L2":{"ID":"L2","Type":1},"L3":{"ID":"L3","Type":1},)"
         R"("L4":{"ID":"L4","Type":1},"L5":{"ID":"L5","Type":1}})",
         "L1",
         {"L1:2", "L2:1", "L3:1", "L4:1", "L5:1"},
         {}},
    };
    // The number 2 plays no part here, since it matters on a first run and each case starts from a
    // save.
    UseRule(TGLevelAddType::FixedNum, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSaveText(std::string(R"({"Levels":)") + c.saved + "}");
        auto manager = Start();
        manager->ChangeLevelDataType(c.won);
        EXPECT_EQ(OpenIds(*manager), c.open);
        EXPECT_EQ(manager->LevelLockAnimates(), c.animates);
        Tick();
        EXPECT_EQ(SavedData().Levels.size(), c.open.size());
    }
}

TEST_F(UserDataTest, AWinThatCannotUnlockLogsAndOpensNothing) {
    // "L0" gives no position; "L9" was saved but is gone from the level table.
    LevelVoCfgMgr table;
    ASSERT_TRUE(table.Init(LevelTable({{"L0", 0, "L1", 0}, {"L1", 1, "", 0}})));
    // Both rules treat a level the table does not know alike: the win itself is stored as type 2,
    // no level opens and one line names the level.
    for (TGLevelAddType rule : {TGLevelAddType::FixedNum, TGLevelAddType::NextLevel}) {
        SCOPED_TRACE(static_cast<int>(rule));
        UseRule(rule, 1);
        WriteSaveText(R"({"Levels":{"L9":{"ID":"L9","Type":1}}})");
        TGUserDataManager manager;
        manager.LevelTable(&table);
        manager.Init();
        // Capturing starts after Init, so only lines caused by the win are counted.
        engine::LogCapture log;
        manager.ChangeLevelDataType("L9");
        EXPECT_EQ(OpenIds(manager), (Ids{"L9:2"}));
        EXPECT_EQ(log.Count("L9"), 1);
    }
    UseRule(TGLevelAddType::FixedNum, 1);
    RemoveSave();
    TGUserDataManager manager;
    manager.LevelTable(&table);
    manager.Init();
    // Makes sure that L0 is open before it is won. Its win is stored as well, but L1 stays locked
    // although it comes next in the order.
    ASSERT_EQ(OpenIds(manager), (Ids{"L0:1"}));
    engine::LogCapture log;
    manager.ChangeLevelDataType("L0");
    EXPECT_EQ(OpenIds(manager), (Ids{"L0:2"}));
    EXPECT_EQ(log.Count("L0"), 1);
}

TEST_F(UserDataTest, UnlocksKeepExistingEntriesAndSurviveARestart) {
    {
        auto manager = Start();
        // Each later call tries a different rule: a passed level keeps its type 2, forcing works
        // only on a specially locked level, an id outside the table is ignored, and repeating an
        // unlock adds no second entry or animation.
        manager->ChangeLevelDataType("L1");  // passes L1, opens L2
        manager->UnlockLevelDataType("L1");
        manager->ForceUnlockLevelData("L4");  // ordinary level: not forced
        manager->ForceUnlockLevelData("L3");
        manager->UnlockLevelDataType("L5");
        manager->UnlockLevelDataType("L7");  // not in the table
        manager->ForceUnlockLevelData("L3");
        EXPECT_EQ(OpenIds(*manager), (Ids{"L1:2", "L2:1", "L3:1", "L5:1"}));
        EXPECT_EQ(manager->LevelLockAnimates(), (Ids{"L2", "L3", "L5"}));
        Tick();
    }
    auto manager = Start();
    EXPECT_EQ(OpenIds(*manager), (Ids{"L1:2", "L2:1", "L3:1", "L5:1"}));

    // After the restart both levels are open already, so neither call may ask for a save.
    RemoveSave();
    manager->ForceUnlockLevelData("L3");
    manager->UnlockLevelDataType("L2");
    Tick();
    EXPECT_FALSE(SaveExists()) << "nothing new to save";
}

// L3 is the one level in the table with a special lock, which a forced unlock needs in order to
// have any effect.
TEST_F(UserDataTest, AForcedUnlockIsSaved) {
    auto manager = Start();
    RemoveSave();
    manager->ForceUnlockLevelData("L3");
    Tick();
    ASSERT_TRUE(SaveExists());
    EXPECT_EQ(SavedData().Levels.count("L3"), 1u);
}

// A directory in the save's place is not a save: it is moved aside whole and
// the game saves afresh.
TEST_F(UserDataTest, ADirectoryInPlaceOfTheSaveIsMovedAside) {
    // Makes the save path itself a directory with another one inside. Finding the inner one under
    // the new name shows that the whole tree was moved.
    fs::create_directories(fs::path(SavePath()) / "inside");
    engine::LogCapture log;
    auto manager = Start();
    EXPECT_TRUE(manager->IsFrist());
    EXPECT_TRUE(fs::is_directory(fs::path(folder / "UserData.vela.damaged") / "inside"));
    EXPECT_TRUE(SavedData().IsFirst);
    EXPECT_EQ(log.Count("damaged"), 1);
}

// When the damaged save cannot be moved aside (here: a folder the game may not
// write in), nothing is written over it for the rest of the run.
TEST_F(UserDataTest, ASaveThatCannotBeMovedAsideSwitchesSavingOff) {
    fs::create_directories(fs::path(SavePath()) / "inside");
    ::chmod(folder.Path().c_str(), 0555);
    // Rights that have been given up cannot be regained, so this part runs in a child process and
    // the parent keeps its own. The child leaves through _exit, which skips destructors; otherwise
    // its copy of the fixture would remove the folder the parent still checks.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Root may rename anywhere: the child gives up its rights first.
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            ::_exit(3);
        engine::LogCapture log;
        auto manager = Start();
        manager->ChangeLevelDataType("L1");
        // 120 ticks are two seconds, enough for a retry at about once a second. The background
        // event then asks for an immediate write, and neither may touch the directory.
        for (int i = 0; i < 120; ++i)
            Tick();
        events.ExecuteEvent(Vela::VLDirector::Application_EnterBackground);
        const bool told = log.Contains("progress will not be saved");
        ::_exit(manager->IsFrist() && told ? 0 : 4);
    }
    // The child's memory is out of reach, so its findings come back as the exit status and through
    // the folder itself.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::chmod(folder.Path().c_str(), 0755);
    // The folder's rights are restored before this first check that can end the test, so the
    // temporary folder can still be removed. A child that crashed fails here and not with a
    // misleading status.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "3: no unprivileged user; 4: started wrong or said nothing";
    EXPECT_TRUE(fs::is_directory(fs::path(SavePath()) / "inside")) << "left where it was";
    EXPECT_FALSE(fs::exists(folder / "UserData.vela.damaged"));
}

// A real save cut short at any length is damaged: the game starts afresh and
// keeps the cut bytes aside.
TEST_F(UserDataTest, ASaveCutShortAtAnyLengthStartsFreshWithTheBytesKept) {
    {
        auto manager = Start();
        // Differs from a first run, so a cut save that was loaded after all would show as false
        // further down.
        manager->IsFrist(false);
        manager->ChangeLevelDataType("L1");
        manager->SetAchievement(3);
        Tick();
    }
    const std::vector<std::uint8_t> whole = ReadFile(SavePath());
    ASSERT_GT(whole.size(), 16u);
    // Goes from no bytes up to one short of the full length. The whole save is left out because it
    // is valid and would load.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + length);
        WriteFile(SavePath(), cut);
        auto manager = Start();
        // Asserts and not expectations, so the loop stops at the first length that fails, and the
        // trace above names it.
        ASSERT_TRUE(manager->IsFrist());
        ASSERT_EQ(ReadFile(folder / "UserData.vela.damaged"), cut);
        ASSERT_TRUE(SavedData().IsFirst);
    }
}

// A write that fails (a full disk) is tried again about once a second, and at
// once when the game goes to the background or quits, until one succeeds.
TEST_F(UserDataTest, AFailedSaveIsRetriedUntilAWriteSucceeds) {
    auto manager = Start();
    manager->IsFrist(false);
    Tick();
    bool diskFull = true;
    // Stands in for the write to disk: it fails with "no space left" while the flag is set and
    // otherwise writes for real. It refers to a local variable, so it has to be removed before the
    // test returns.
    Vela::VLSaveData::SetWriteHook([&](int fd, const void* data, std::size_t size) -> ssize_t {
        if (diskFull) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    });
    // Reads the file and not the manager. It also needs the earlier save to remain readable while
    // writes fail, since it looks up L1 in it.
    auto won = [&] { return SavedData().Levels.at("L1").Type == 2; };

    engine::LogCapture log;
    manager->ChangeLevelDataType("L1");
    // 200 ticks are a little over three seconds, long enough for several attempts, yet only one
    // line may be logged.
    for (int i = 0; i < 200; ++i)
        Tick();
    EXPECT_FALSE(won());
    EXPECT_EQ(log.Count("Failed to save"), 1) << "one line for a stretch of failures";
    diskFull = false;
    // 70 ticks are just under 1.2 seconds, room for one retry at about once a second. The loop
    // ends as soon as the file shows the win.
    for (int i = 0; i < 70 && !won(); ++i)
        Tick();
    EXPECT_TRUE(won()) << "retried at a later tick with nothing else changed";

    // Pause or quit: the director's background event writes at once.
    diskFull = true;
    manager->SetStageIndex(2);
    Tick();
    diskFull = false;
    // No tick runs after the disk has room again, so only the event itself can have written the
    // new stage index.
    events.ExecuteEvent(Vela::VLDirector::Application_EnterBackground);
    EXPECT_EQ(SavedData().StageIndex, 2);
    Vela::VLSaveData::SetWriteHook(nullptr);
}

}  // namespace
