/*
 * Runs the game's real startup against a temporary asset folder, so a test can write its own
 * scenes, settings and level table. SetUp registers the types, writes the basic assets and points
 * the static services at them; StartGame then installs the systems, starts the app and hands the
 * level table to the managers. UI events are recorded as lines of text and level starts as ids,
 * for the tests to compare. Much of this state is static, so TearDown has to put back whatever
 * SetUp and StartGame changed. UseLevels belongs before StartGame, whose managers initialise from
 * the table.
 */
#include "level_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/application.h"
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
#include "framework/event_manager.h"
#include "framework/execute_manager.h"
#include "framework/ui/ui_event.h"
#include "framework/ui/ui_manager.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_globals.h"
#include "game/core/level_manager.h"
#include "game/core/tg_config.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/user_data_manager.h"
#include "game/register_game_types.h"
#include "game/services/analysis.h"
#include "tween/transform_tweens.h"

namespace game_testing {

// Returns the raw bytes, with line ends untouched. A file that can't be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// A launch class that does nothing, so that startup leaves the choice of the first scene to the
// test. The engine config written in SetUp selects it by name.
struct NoLaunch : Vela::VLLaunchApp {
    void StartUp() override {}
};

// Reads from the real asset folder on disk: the one named by ESCAPE_ASSETS, or "assets" under the
// working directory if that is not set. It doesn't go through Resources, so the test's own root
// has no effect on it.
std::string ShippedAsset(const std::string& name) {
    const char* root = std::getenv("ESCAPE_ASSETS");
    return ReadFile(std::string(root ? root : "assets") + "/" + name);
}

// Keeps the ids of levels begun and ignores the other reports.
struct RecordingAnalysis : IAnalysisAdapter {
    std::vector<std::string> begun;
    void CustomEvent(const std::string&, const Vela::VLPluginSDK::VLAnalysisParams&) override {}
    void onBegin(const std::string& id) override { begun.push_back(id); }
    void onCompleted(const std::string&) override {}
    void onFaild(const std::string&, const std::string&) override {}
};

// The recorder in use. It is filled between SetUp and TearDown and null outside them, so Begun may
// be called only in that span.
std::shared_ptr<RecordingAnalysis>& Analysis() {
    static std::shared_ptr<RecordingAnalysis> analysis;
    return analysis;
}

}  // namespace

void LevelFixture::SetUp() {
    AppFixture::SetUp();
    engine::Log::SetQuiet(true);
    // Scenes name their components by type, so all types must be known before the first scene is
    // read.
    engine::TypeRegistry& types = engine::TypeRegistry::Main();
    engine::RegisterPresentationTypes(types);
    engine::RegisterInteractionTypes(types);
    engine::RegisterUITypes(types);
    Vela::RegisterFrameworkTypes(types);
    fsm::RegisterFsmTypes(types);
    RegisterGameTypes(types);
    // The two names must match m_AssemblyName and m_LaunchClassName in the config below.
    Vela::VLLaunchRegistry::Register<NoLaunch>("Tests", "NoLaunch");
    engine::Audio::Install(engine::CreateSilentMixer());
    engine::Input::State().Clear();
    engine::SortingLayers::Set({"Background", "Default", "VLUILayer"});

    // Must be read before SetRoot replaces it, as TearDown restores the root from here.
    savedRoot_ = engine::Resources::Root();
    WriteAsset("VLUICanvas.json", ShippedAsset("VLUICanvas.json"));
    WriteAsset("VLEngineConfig.json",
               R"({"m_ReferenceResolution": [640, 1136], "m_ScreenAdaptationEnum": "FixHeight",
                   "m_EngineEventSystem": true, "m_AssemblyName": "Tests",
                   "m_LaunchClassName": "NoLaunch"})");
    WriteAsset("TGConfig.json", R"({"m_TGStageTransitionInterval": 8.55})");
    WriteAsset("FsmGlobals.json", R"({"variables": {"int": {"TGGlobalCurStage": 0}}})");
    engine::Resources::SetRoot(assets.Path());
    engine::Resources::ClearCache();
    // Drops the config object, which may hold values from another root. TearDown does the same
    // once the root is back.
    TGConfig::SP(nullptr);
    std::vector<engine::LoadIssue> issues;
    // The globals are static, so values set by an earlier test are removed before the defaults are
    // loaded.
    fsm::FsmGlobals::Variables().Clear();
    fsm::FsmGlobals::LoadAsset(issues);
    // Comes after SetRoot, so that the list is loaded from the folder it was just written to.
    WriteBuildSettings();
    // Sends saved data to a temporary folder, away from real saves and from those of other tests.
    engine::Application::PersistentDataPath(data.Path());
    Analysis() = std::make_shared<RecordingAnalysis>();
    TGAnalysis::Init(Analysis());
}

void LevelFixture::TearDown() {
    // The handlers point at this fixture without owning it, so they must go before it does. The
    // manager is null if the test never started the game.
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveAllEvent(Vela::VLObjectRef::Unowned(this));
    Vela::VLDirector::Release();
    AppFixture::TearDown();
    // The service lets go of the recorder before the holder is emptied.
    TGAnalysis::Init(nullptr);
    Analysis().reset();
    engine::Resources::SetRoot(savedRoot_);
    engine::Resources::ClearCache();
    // Only now, with the old root back in place, does loading bring the real scene list back.
    engine::BuildSettings::Load();
    TGConfig::SP(nullptr);
    engine::SortingLayers::Reload();
    engine::Audio::Install(nullptr);
    engine::Input::State().Clear();
    Vela::VLDirector::SceneIsReadyMethod().Clear();
    Vela::VLDirector::EscapeButtonMethod().Clear();
    // Both managers hold a pointer to the fixture's own table, which is destroyed with the
    // fixture.
    LevelManager::SP().LevelTable(nullptr);
    TGUserDataManager::SP().LevelTable(nullptr);
    engine::Application::PersistentDataPath("");
    engine::Log::SetQuiet(false);
}

// The cache is cleared so that a file written a second time is read again instead of coming from
// memory.
void LevelFixture::WriteAsset(const std::string& name, const std::string& text) {
    assets.Write(name, text);
    engine::Resources::ClearCache();
}

// Removing a file that doesn't exist is not an error; the cache is cleared either way.
void LevelFixture::RemoveAsset(const std::string& name) {
    std::filesystem::remove(assets / name);
    engine::Resources::ClearCache();
}

// The scene can be opened by name at once, as the build list is rewritten here too. Using a name
// again replaces the scene's JSON.
void LevelFixture::AddScene(const std::string& name, const std::string& json) {
    WriteAsset("Scenes/" + name + ".json", json);
    scenes_.push_back(name);
    WriteBuildSettings();
}

// Empty is always first, so after adding Room the list reads "Empty","Room". The file for Empty is
// written only while no scene has been added, which the call in SetUp ensures.
void LevelFixture::WriteBuildSettings() {
    std::string list = "\"Empty\"";
    for (const std::string& s : scenes_)
        list += ",\"" + s + "\"";
    WriteAsset("BuildSettings.json",
               R"({"identifier": "com.vela.escape.test", "scenes": [)" + list + "]}");
    if (scenes_.empty())
        WriteAsset("Scenes/Empty.json", R"({"objects": []})");
    engine::BuildSettings::Load();
}

// Builds a level scene from optional parts. A totalStage of 0 leaves out the Level object, and
// `extraComponents` with it. That text goes in without a leading comma, as one is added here.
// Props is always present, so the object list is never empty.
std::string LevelFixture::LevelSceneJson(int totalStage, int curStage,
                                         const std::string& extraComponents, bool camera) {
    std::string objects;
    if (camera) {
        objects += R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10],
            "components": [{"type": "Camera", "orthographicSize": 5.68}]})";
    }
    if (totalStage != 0) {
        if (!objects.empty())
            objects += ",";
        objects += R"({"name": "Level", "components": [{"type": "LevelScene", "m_TotalStage": )" +
                   std::to_string(totalStage) + R"(, "m_CurStage": )" + std::to_string(curStage) +
                   "}" + (extraComponents.empty() ? "" : "," + extraComponents) + "]}";
    }
    objects += std::string(objects.empty() ? "" : ",") + R"({"name": "Props"})";
    return R"({"objects": [)" + objects + "]}";
}

// Fills the table that StartGame passes on by pointer. Bad JSON fails the assertion but returns
// only from this helper.
void LevelFixture::UseLevels(const std::string& json) {
    ASSERT_TRUE(levels.Init(json));
}

// The order matters: the screen size is set before the UI is installed, and the systems are
// installed before RunStartup runs them. The event manager is asked for only after startup, and
// the assertion stops the method if there is none.
void LevelFixture::StartGame(int width, int height) {
    engine::Screen::Size(width, height);
    engine::InstallInteraction(*app);
    tween::InstallTweens(*app);
    engine::InstallUI(*app);
    Vela::InstallDirector(*app);
    app->RunStartup();
    Vela::VLUIMananger::SP().Reset();
    Vela::VLEventManager* events = Vela::VLEventManager::SP();
    ASSERT_NE(events, nullptr);
    for (const std::string* tag :
         {&Vela::VLUIEvent::UIShow, &Vela::VLUIEvent::UIHide, &Vela::VLUIEvent::UIDestory}) {
        // Registered with this fixture as the owner, which is how TearDown finds and removes all
        // three at once.
        events->AddEvent(*tag, Vela::VLEventHandler::BindUnowned(this, &LevelFixture::Record),
                         Vela::VLObjectRef::Unowned(this));
    }
    Vela::VLExecuteMgr::SP().Init(TGExecuteTag::TagMaxNum);
    // Each manager gets its table before its Init, so that Init already works on the test's
    // levels.
    TGUserDataManager::SP().LevelTable(&levels);
    TGUserDataManager::SP().Init();
    LevelManager::SP().LevelTable(&levels);
    LevelManager::SP().Init();
}

// Writes one line for each UI event, such as "show 3". Only three tags are registered, so one that
// is neither show nor hide must be destroy. An event without a number as its first argument is
// recorded with -1.
void LevelFixture::Record(const std::string& tag, const Vela::VLEventArgs& args) {
    std::string verb = tag == Vela::VLUIEvent::UIShow   ? "show"
                       : tag == Vela::VLUIEvent::UIHide ? "hide"
                                                        : "destroy";
    ui.lines.push_back(verb + " " + std::to_string(args.GetInt(0).value_or(-1)));
}

std::string LevelFixture::ActiveScene() const {
    return engine::SceneManager::GetActiveScene().Name();
}

// Refers to the recorder's own list, so it keeps growing as levels begin and must not be kept past
// TearDown.
const std::vector<std::string>& LevelFixture::Begun() const {
    return Analysis()->begun;
}

}  // namespace game_testing
