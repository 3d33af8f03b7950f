/*
 * Builds a complete app for a front-screen test and undoes its process-wide effects afterwards.
 * SetUp registers the types, installs the engine services, moves resources and saved data to
 * temporary folders, fills the shared tables and resets the static state of the screens. A test
 * then writes its scenes with AddScene, calls Start once, sets progress with SetLevel and opens a
 * scene with Load. Files reach the temporary folder through WriteAsset, which empties the resource
 * cache, so anything that must stay cached has to be loaded after the last write.
 */
#include "stage_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/events/interaction.h"
#include "engine/input/input.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/director/vl_launch_app.h"
#include "framework/execute_manager.h"
#include "framework/ui/ui_manager.h"
#include "game/core/achievement_vo.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/user_data_manager.h"
#include "game/register_game_types.h"
#include "game/stages/achievement_mgr.h"
#include "game/stages/qd_instance.h"
#include "game/stages/qd_stage_scene.h"
#include "game/stages/stage_scene.h"
#include "game/stages/user_agreement.h"
#include "game/stages/welcome.h"
#include "tween/transform_tweens.h"
#include "tween/tween.h"

namespace stages_test {

namespace {

// The launch class named in the fixture's VLEngineConfig.json. Its StartUp is empty, so starting
// the director opens nothing by itself and the test decides what to load.
struct StageTestLaunch : Vela::VLLaunchApp {
    void StartUp() override {}
};

// Reads straight from disk because engine::Resources is about to point at the temporary folder.
// Without the variable it looks in "assets" under the working directory. A file that cannot be
// opened gives an empty string, not an error.
std::string ShippedAsset(const std::string& name) {
    const char* root = std::getenv("ESCAPE_ASSETS");
    std::ifstream in(std::string(root ? root : "assets") + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Chains the levels through NextID: the first entry is ID L1, Path Level1, Order 0, NextID L2. The
// last one, L60 with Order 59, has an empty NextID, which ends the chain.
std::string LevelTable() {
    std::string text = "[";
    for (int i = 1; i <= kLevelCount; ++i) {
        if (i > 1) {
            text += ",";
        }
        const std::string n = std::to_string(i);
        text += R"({"ID":"L)" + n + R"(","Path":"Level)" + n + R"(","Order":)" +
                std::to_string(i - 1) + R"(,"NextID":")" +
                (i < kLevelCount ? "L" + std::to_string(i + 1) : std::string()) + R"("})";
    }
    return text + "]";
}

// Levels 3, 3, 5 group; level 0 goes nowhere; "X" is no grade; level 32 is 1 February.
constexpr const char* kAchievements = R"([
    {"ID": 1, "Path": "a1", "Level": 3, "Grade": "A"},
    {"ID": 2, "Path": "a2", "Level": 3, "Grade": "B"},
    {"ID": 3, "Path": "a3", "Level": 5, "Grade": "X"},
    {"ID": 4, "Path": "a4", "Level": 0, "Grade": "C"},
    {"ID": 5, "Path": "a5", "Level": 32, "Grade": "C"}
])";

}  // namespace

void StageFixture::SetUp() {
    AppFixture::SetUp();
    engine::Log::SetQuiet(true);
    engine::TypeRegistry& types = engine::TypeRegistry::Main();
    engine::RegisterPresentationTypes(types);
    engine::RegisterInteractionTypes(types);
    engine::RegisterUITypes(types);
    Vela::RegisterFrameworkTypes(types);
    RegisterGameTypes(types);
    // Both names must equal m_AssemblyName and m_LaunchClassName in the config written below, or
    // the launch class is not found.
    Vela::VLLaunchRegistry::Register<StageTestLaunch>("StageTests", "StageTestLaunch");
    engine::InstallInteraction(*app);
    tween::InstallTweens(*app);
    engine::InstallUI(*app);
    engine::Audio::Install(engine::CreateSilentMixer());
    engine::Input::State().Clear();
    engine::SortingLayers::Set({"Background", "Default", "VLUILayer"});

    // Taken before the root changes, since TearDown puts this value back.
    savedRoot_ = engine::Resources::Root();
    WriteAsset("VLUICanvas.json", ShippedAsset("VLUICanvas.json"));
    WriteAsset("VLEngineConfig.json",
               R"({"m_ReferenceResolution": [640, 1136], "m_ScreenAdaptationEnum": "FixHeight",
                   "m_AssemblyName": "StageTests", "m_LaunchClassName": "StageTestLaunch"})");
    engine::Resources::SetRoot(assets.Path());
    // At this point scenes_ is still empty, so the list holds the fixed names and the numbered
    // levels.
    writeBuildSettings();
    engine::Application::PersistentDataPath(data.Path());
    // Drops preferences still in memory from an earlier test, so the next read comes from the new
    // data folder.
    engine::PlayerPrefs::Unload();

    // The tables are singletons that outlive a test, so they are filled by the first test of the
    // process and reused by later ones. A test that needs other contents has to use its own
    // instance.
    if (LevelVoCfgMgr::SP().ItemTable().empty()) {
        ASSERT_TRUE(LevelVoCfgMgr::SP().Init(LevelTable()));
    }
    if (KivaAchievementVoCfgMgr::SP().ItemTable().empty()) {
        ASSERT_TRUE(KivaAchievementVoCfgMgr::SP().Init(kAchievements));
    }
    // Per-process state of the screens, as a fresh process has it.
    StageScene::m_Lists.clear();
    StageScene::m_CurPage = 1;
    CardStageScene::m_Lists.clear();
    QDStageScene::m_Lists.clear();
    QDStageScene::m_CurLevel = 0;
    QDInstance::SP().m_count = 0;
    Welcome::firstOpen = true;
    UserXY::init_VLPluginSDK = false;
    AchievementMgr::SP().ResetAchievementVo();
}

// Runs roughly backwards: tweens are stopped while the objects they move still exist, and the
// director goes before the app it was installed in. The process-wide settings follow, so that the
// next test starts from the same state.
void StageFixture::TearDown() {
    tween::Tweens::KillAll();
    Vela::VLDirector::Release();
    AppFixture::TearDown();
    // The root comes back first, because the cache and the build settings below must be refilled
    // from the original folder.
    engine::Resources::SetRoot(savedRoot_);
    engine::Resources::ClearCache();
    engine::BuildSettings::Load();
    engine::SortingLayers::Reload();
    engine::Audio::Install(nullptr);
    engine::Input::State().Clear();
    // These handler lists are static, so a handler left in them would be called in the next test
    // for an object that is gone.
    Vela::VLDirector::SceneIsReadyMethod().Clear();
    Vela::VLDirector::EscapeButtonMethod().Clear();
    engine::PlayerPrefs::Unload();
    engine::Application::PersistentDataPath("");
    engine::Log::SetQuiet(false);
}

void StageFixture::WriteAsset(const std::string& name, const std::string& text) {
    assets.Write(name, text);
    // Without this, a file rewritten under the same name would still be served with its old text.
    engine::Resources::ClearCache();
}

void StageFixture::WriteSprite(const std::string& path) {
    WriteAsset(path + ".svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                              R"(<rect width="64" height="64" fill="#F28C38"/></svg>)");
}

// The sprites are written before the list, and the atlas is loaded last because writing empties
// the cache. The paths "a" and "b" give {"sprites": ["a","b"]}.
void StageFixture::LoadAtlas(const std::vector<std::string>& spritePaths) {
    std::string list;
    for (const std::string& path : spritePaths) {
        WriteSprite(path);
        list += (list.empty() ? "\"" : ",\"") + path + "\"";
    }
    WriteAsset("SpriteAtlas/Stages.json", R"({"sprites": [)" + list + "]}");
    TGAtlasManager::SP().LoadAtlas("SpriteAtlas/Stages");
}

// Writes the whole list anew each time, so a BuildSettings.json that a test wrote by hand is lost
// at the next AddScene.
void StageFixture::writeBuildSettings() {
    std::string list = R"("Welcome", "StageScene", "AchievementScene", "Level0")";
    for (int i = 1; i <= kLevelCount; ++i) {
        list += ", \"Level" + std::to_string(i) + "\"";
    }
    for (const std::string& s : scenes_) {
        // The quotes are part of the search, so "Level1" does not match inside "Level10". The
        // check also keeps a scene that was added twice, or that is already among the numbered
        // levels, from being listed twice.
        if (list.find("\"" + s + "\"") == std::string::npos) {
            list += ", \"" + s + "\"";
        }
    }
    WriteAsset("BuildSettings.json",
               R"({"scenes": [)" + list + R"(], "firstScene": "Welcome", "aliases": {}})");
    // The settings are held apart from the resource cache, so the new file takes effect only after
    // this call.
    engine::BuildSettings::Load();
}

// Using a name again replaces the scene's file, which lets one test load several layouts under one
// name.
void StageFixture::AddScene(const std::string& name, const std::string& json) {
    WriteAsset("Scenes/" + name + ".json", json);
    scenes_.push_back(name);
    writeBuildSettings();
}

// Kept apart from SetUp so that a test can write its assets first. The screen size equals the
// reference resolution, so canvas units and pixels agree. The managers are initialised after the
// startup has run, and progress can be set only after that.
void StageFixture::Start() {
    engine::Screen::Size(640, 1136);
    Vela::InstallDirector(*app);
    app->RunStartup();
    Vela::VLUIMananger::SP().Reset();
    Vela::VLExecuteMgr::SP().Init(TGExecuteTag::TagMaxNum);
    TGUserDataManager::SP().Init();
    LevelManager::SP().Init();
    AchievementMgr::SP().Init();
}

bool StageFixture::Load(const std::string& name) {
    if (!engine::SceneManager::LoadScene(name)) {
        return false;
    }
    Frames(1);
    return true;
}

std::string StageFixture::SceneName() const {
    return engine::SceneManager::GetActiveScene().Name();
}

void StageFixture::Seconds(float seconds) {
    // Rounds to the nearest frame, so a product just under a whole number does not lose one: 0.6 s
    // is 36 frames and 0.1 s is 6.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    Frames(frames);
}

// A level must have a record before it can be passed, so type 2 unlocks it first when needed. Type
// 1 leaves an existing record alone and does not turn a passed level back into an open one.
void StageFixture::SetLevel(const std::string& id, int type) {
    TGUserDataManager& user = TGUserDataManager::SP();
    if (!user.GetLevelData(id)) {
        user.UnlockLevelDataType(id);
    }
    if (type == 2) {
        user.ChangeLevelDataType(id);
    }
}

}  // namespace stages_test
