#include "panel_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/application.h"
#include "engine/audio/mixer.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/events/interaction.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/director/vl_launch_app.h"
#include "framework/event_manager.h"
#include "framework/execute_manager.h"
#include "framework/plugin_sdk/vl_ads_code.h"
#include "framework/ui/ui_event.h"
#include "framework/ui/ui_manager.h"
#include "fsm/fsm_debug.h"
#include "game/core/answer_vo.h"
#include "game/core/bag_item_combine_vo.h"
#include "game/core/bag_item_vo.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/tg_ui_config.h"
#include "game/core/tip_vo.h"
#include "game/core/ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/drag/drag_manager.h"
#include "game/panels/answer_panel_ctrl.h"
#include "game/panels/bag_item_panel_ctrl.h"
#include "game/panels/bag_panel_ctrl.h"
#include "game/panels/game_lose_panel_ctrl.h"
#include "game/panels/game_ui_ctrl.h"
#include "game/panels/game_win_panel_ctrl.h"
#include "game/panels/guide_panel_ctrl.h"
#include "game/panels/set_up_panel_ctrl.h"
#include "game/panels/tip_panel_ctrl.h"
#include "game/register_game_types.h"
#include "game/services/analysis.h"
#include "game/services/tg_ads_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween.h"

namespace panels_test {

namespace fs = std::filesystem;

namespace {

// L1 leads to L2, whose empty NextID ends the chain. L3 uses AnswerID 3, for which the tip and
// answer tables have no row. Five of the six levels share the scene PanelLevel1.
const char* kLevels = R"([
  {"ID": "L1", "Path": "PanelLevel1", "Order": 0, "AnswerID": 1, "NextID": "L2", "LockType": 0},
  {"ID": "L2", "Path": "PanelLevel2", "Order": 1, "AnswerID": 2, "NextID": "", "LockType": 0},
  {"ID": "L3", "Path": "PanelLevel1", "Order": 2, "AnswerID": 3, "NextID": "", "LockType": 0},
  {"ID": "L30", "Path": "PanelLevel1", "Order": 29, "AnswerID": 1, "NextID": "", "LockType": 0},
  {"ID": "L31", "Path": "PanelLevel1", "Order": 30, "AnswerID": 1, "NextID": "", "LockType": 0},
  {"ID": "L0", "Path": "PanelLevel1", "Order": 31, "AnswerID": 1, "NextID": "", "LockType": 0}
])";
// The second row has no Chinese text, so it also exercises the fallback to another language.
const char* kTips = R"([
  {"LevelID": 1, "LangTxt": {"en": "Look under the rug.", "zh-cn": "看看地毯下面。"}},
  {"LevelID": 2, "LangTxt": {"en": "The lamp needs a box."}}
])";
// Rows with the same LevelID are the pages of one answer: three for 1 and a single one for 2.
const char* kAnswers = R"([
  {"LevelID": 1, "TipImg": "Sprites/UI/icon_bag", "LangTxt": {"en": "Page one: take the key.", "zh-cn": "第一页：拿钥匙。"}},
  {"LevelID": 1, "TipImg": "Sprites/UI/icon_star", "LangTxt": {"en": "Page two: open the box.", "zh-cn": "第二页：打开盒子。"}},
  {"LevelID": 1, "TipImg": "Sprites/UI/icon_trophy", "LangTxt": {"en": "Page three: light the lamp.", "zh-cn": "第三页：点亮台灯。"}},
  {"LevelID": 2, "TipImg": "Sprites/UI/icon_tip", "LangTxt": {"en": "The only page."}}
])";
// CombineItemID names a row of the recipe table. Items 101 and 102 share recipe 1, 104 names
// recipe 9, which does not exist, and 103 cannot be combined at all.
const char* kItems = R"([
  {"ID": 101, "IconUrl": "icon_lock", "IsPile": true, "NumPile": 3, "IsCanCombine": true,
   "CombineItemID": 1, "UseTarget": ["Target"]},
  {"ID": 102, "IconUrl": "icon_bag", "IsCanCombine": true, "CombineItemID": 1,
   "UseTarget": ["Target"]},
  {"ID": 103, "IconUrl": "icon_tip", "UseTarget": ["Target"]},
  {"ID": 104, "IconUrl": "icon_star", "IsCanCombine": true, "CombineItemID": 9},
  {"ID": 105, "IconUrl": "icon_star", "IsCanCombine": true, "CombineItemID": 2}
])";
// Items and ItemNums are matched by position: recipe 1 takes one 102 and two 101 and gives 103.
// Recipe 2 lists two items but one count, a malformed row kept on purpose as input.
const char* kCombines = R"([
  {"ID": 1, "ItemID": 103, "Items": [102, 101], "ItemNums": [1, 2]},
  {"ID": 2, "ItemID": 103, "Items": [105, 101], "ItemNums": [1]}
])";

std::string ShippedRoot() {
    // Without the variable the folder is looked up relative to the working directory of the test
    // run.
    const char* root = std::getenv("ESCAPE_ASSETS");
    return root ? root : "assets";
}

// The shipped assets, each entry linked, with `own` entries left for the test to write.
void LinkShipped(const fs::path& to, const std::vector<std::string>& own) {
    // Goes one level deep only: a folder is linked as a whole, with everything inside it.
    for (const fs::directory_entry& entry : fs::directory_iterator(ShippedRoot())) {
        const std::string name = entry.path().filename().string();
        // A linked folder would send the test's writes through to the shipped files, so the
        // entries that the test writes itself must stay unlinked.
        if (std::find(own.begin(), own.end(), name) != own.end())
            continue;
        // The target is made absolute because a relative one would be resolved from the folder of
        // the link, not from the working directory.
        fs::create_symlink(fs::absolute(entry.path()), to / name);
    }
}

}  // namespace

// Sends the end of the video as an event on the current bus; without a bus nothing happens.
void RecordingAds::Reward(bool watched) {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(TGADSManager::RewardedVideoOver_ADS, {watched});
}

void RecordingAds::ShowBanner(const std::string& adsID) {
    calls.push_back("show:" + adsID);
}
// Position and camera are left out of the record, so both overloads look the same in the log.
void RecordingAds::ShowBanner(const std::string& adsID, engine::Vector2, const engine::Camera*) {
    calls.push_back("show:" + adsID);
}
void RecordingAds::HideBanner(const std::string& adsID) {
    calls.push_back("hide:" + adsID);
}
int RecordingAds::ShowInterstitial() {
    calls.push_back("interstitial");
    return static_cast<int>(Vela::VLAdsCode::OK);
}
int RecordingAds::ShowRewardedVideo() {
    calls.push_back("video");
    // With a value set, the reward event runs inside this call, before OK is returned, so the
    // listeners have reacted by the time the caller goes on. With none, the video stays open until
    // the test calls Reward.
    if (autoReward)
        Reward(*autoReward);
    return static_cast<int>(Vela::VLAdsCode::OK);
}
std::vector<std::string> RecordingAds::RectCalls() const {
    std::vector<std::string> out;
    for (const std::string& c : calls) {
        // Matches by ending, so "show:rect" and "hide:rect" stay while "hide:banner",
        // "interstitial" and "video" drop out.
        if (c.ends_with(":rect"))
            out.push_back(c);
    }
    return out;
}

void RecordingAnalysis::onCompleted(const std::string& missionID) {
    calls.push_back("completed:" + missionID);
}
void RecordingAnalysis::onFaild(const std::string& missionID, const std::string& cause) {
    calls.push_back("failed:" + missionID + ":" + cause);
}

int EventLog::Count(const std::string& tag) const {
    return static_cast<int>(std::count(tags.begin(), tags.end(), tag));
}

void WriteFixtureAssets(const engine::testing_io::TempFolder& assets) {
    const fs::path root = assets.Path();
    // These three entries are written below. Leaving out the two folders also means that the game
    // sees only the tables and the atlas written here, none of the shipped ones.
    LinkShipped(root, {"BuildSettings.json", "SpriteAtlas", "Configs"});
    assets.Write("BuildSettings.json",
                 R"({"scenes": ["PanelLevel1", "PanelLevel2", "StageScene", "Level0"],
                     "firstScene": "Level0"})");
    // Holds the four icons that the item table names in IconUrl.
    assets.Write("SpriteAtlas/ItemAtlas.json",
                 R"({"sprites": ["Sprites/UI/icon_lock", "Sprites/UI/icon_bag",
                                 "Sprites/UI/icon_tip", "Sprites/UI/icon_star"]})");
    assets.Write("Configs/LevelCfg.json", kLevels);
    assets.Write("Configs/TipCfg.json", kTips);
    assets.Write("Configs/AnswerCfg.json", kAnswers);
    assets.Write("Configs/BagItemCfg.json", kItems);
    assets.Write("Configs/BagItemCombineCfg.json", kCombines);
    assets.Write("Configs/AchievementCfg.json", "[]");
}

namespace {
// A scene object that ends the level the way a level's machine does, when tapped.
std::string EndSwitch(const std::string& name, int x, const std::string& action) {
    // A machine with two states: Play waits for a click and sends END, which leads to Over, whose
    // single action ends the level. The callers place the switches at x -2 and 2; each is 1.5
    // wide, so they do not overlap.
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, -2, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1.5, 1.5] },
        { "type": "Fsm", "fsmName": "End", "startState": "Play", "events": ["END"],
          "states": [
            { "name": "Play", "actions": [ { "type": "TGClickEvent", "Event": "END" } ],
              "transitions": { "END": "Over" } },
            { "name": "Over", "actions": [ { "type": ")" +
           action + R"(" } ] } ] } ] })";
}
}  // namespace

std::optional<std::string> FixtureScene(const std::string& name) {
    // A half height of 5.68 shows 11.36 units, which on the 640 by 1136 screen set in StartGame is
    // 100 pixels per unit. The view is thus 6.4 units wide, and the switches, reaching to 2.75
    // from the middle, lie inside it.
    const std::string camera =
        R"({ "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
             "components": [ { "type": "Camera", "orthographicSize": 5.68 } ] })";
    if (name == "PanelLevel1" || name == "PanelLevel2") {
        // Both levels have the same objects. The USED transition of Target leads back to Wait, so
        // it can take one item after another; Wall has a collider but no machine, so a drop there
        // meets something that does not react.
        return R"({"objects": [ )" + camera + R"(,
          { "name": "Level", "components": [ { "type": "LevelScene", "m_TotalStage": 2 } ] },
          { "name": "Target", "position": [0, 1, 0],
            "components": [ { "type": "BoxCollider2D", "size": [2, 2] },
              { "type": "Fsm", "fsmName": "Target", "startState": "Wait", "events": ["USED"],
                "states": [
                  { "name": "Wait", "actions": [ { "type": "TGItemDrop", "fsmName": null,
                      "isDeleteItem": true, "Event": "USED" } ],
                    "transitions": { "USED": "Wait" } } ] } ] },
          { "name": "Wall", "position": [0, -4, 0],
            "components": [ { "type": "BoxCollider2D", "size": [1, 1] } ] },
          )" + EndSwitch("WinSwitch", -2, "TGGameWin") +
               ",\n" + EndSwitch("LoseSwitch", 2, "TGGameLose") + " ]}";
    }
    if (name == "StageScene" || name == "Level0")
        return R"({"objects": [ )" + camera + "]}";
    // An unknown name gives no text, which the scene provider passes on as a null scene.
    return std::nullopt;
}

void PanelFixture::SetUp() {
    // The base class comes first, because the install calls below need its app.
    AppFixture::SetUp();
    engine::TypeRegistry& types = engine::TypeRegistry::Main();
    // Component types are registered before any scene is read, since the scene text names its
    // components by type.
    engine::RegisterPresentationTypes(types);
    engine::RegisterInteractionTypes(types);
    engine::RegisterUITypes(types);
    Vela::RegisterFrameworkTypes(types);
    RegisterGameTypes(types);
    engine::InstallInteraction(*app);
    engine::InstallUI(*app);
    tween::InstallTweens(*app);
    fsm::InstallFsm(*app, false);
    engine::Audio::Install(engine::CreateSilentMixer());
    engine::Input::State().Clear();

    // The folder is filled before it becomes the root, because the build settings and sorting
    // layers are read from it right after.
    WriteFixtureAssets(assets);
    // The root is global to the process, so the old one is kept for TearDown to restore.
    savedRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(assets.Path());
    // Drops what was loaded from the earlier root, which could otherwise be handed out in place of
    // the fixture's files.
    engine::Resources::ClearCache();
    engine::BuildSettings::Load();
    engine::SortingLayers::Reload();
    // Saved data goes to a temporary folder, so progress bought in one test does not reach the
    // next.
    engine::Application::PersistentDataPath(data.Path());
    // Scenes are parsed from text on request, so the scenes of the fixture need no files in the
    // assets folder.
    engine::SceneManager::SetProvider(
        [](std::string_view name) -> std::shared_ptr<const engine::SceneDef> {
            std::optional<std::string> text = FixtureScene(std::string(name));
            if (!text)
                return nullptr;
            auto read = engine::ReadSceneDef(*text, std::string(name) + ".json");
            return std::make_shared<engine::SceneDef>(std::move(read.scene));
        });
}

void PanelFixture::TearDown() {
    // The adapters come out first, so the managers do not keep this test's recorders after it
    // ends.
    TGADSManager::Init(nullptr);
    TGAnalysis::Init(nullptr);
    // Running tweens are stopped before the director and the app, whose objects they may still be
    // moving, are taken down.
    tween::Tweens::KillAll();
    Vela::VLDirector::Release();
    AppFixture::TearDown();
    engine::SceneManager::SetProvider(nullptr);
    engine::Resources::SetRoot(savedRoot_);
    // The same steps as in SetUp, now with the old root: clear the cache first, then read the
    // settings and layers again.
    engine::Resources::ClearCache();
    engine::BuildSettings::Load();
    engine::SortingLayers::Reload();
    engine::Application::PersistentDataPath("");
    engine::Application::SystemLocale("");
    engine::Audio::Install(nullptr);
    engine::Input::State().Clear();
    // These callback lists are reached through static functions and outlive the director, so
    // handlers left in them would be called in a later test.
    Vela::VLDirector::SceneIsReadyMethod().Clear();
    Vela::VLDirector::EscapeButtonMethod().Clear();
}

void PanelFixture::StartGame(const std::string& lang) {
    // Set before the start-up runs, so the game reads this language from its first frame.
    engine::Application::SystemLocale(lang);
    engine::Screen::Size(640, 1136);
    Vela::InstallDirector(*app);
    // The game's own start-up: panels, managers, tables, user data, plug-in.
    app->RunStartup();
    // The guide belongs to its own tests.
    TGUserDataManager::SP().IsGuide(true);
    // Past the plug-in's delayed ad start, then the recording ads take over.
    Frames(12);
    // New recorders for each start, so their logs begin empty; before StartGame both pointers are
    // null.
    ads = std::make_shared<RecordingAds>();
    TGADSManager::Init(ads);
    analysis = std::make_shared<RecordingAnalysis>();
    TGAnalysis::Init(analysis);
}

void PanelFixture::EnterLevel(const std::string& id) {
    // The id has to be in the level table. The two frames let the scene load and the HUD come up
    // before the test goes on.
    LevelManager::SP().CreateLevel(id);
    Frames(2);
}

void PanelFixture::EnterScene(const std::string& name) {
    // Goes by scene name and past the level table, so no level record is chosen for the scene.
    LevelManager::LoadScene(name);
    Frames(2);
}

void PanelFixture::OwnTip(const std::string& id) {
    TGUserDataManager::SP().ChangeLevelDataTip(id);
}

void PanelFixture::OwnAnswer(const std::string& id) {
    // An owned answer comes with an owned tip, so both are marked, the tip first.
    TGUserDataManager::SP().ChangeLevelDataTip(id);
    TGUserDataManager::SP().ChangeLevelDataAnswer(id);
}

void PanelFixture::Raise(const std::string& tag, const Vela::VLEventArgs& args) {
    // The handlers run within this call, so a test can check their effect on the next line.
    if (Vela::VLEventManager* bus = Vela::VLEventManager::SP())
        bus->ExecuteEvent(tag, args);
}

void PanelFixture::Record(const std::string& tag, const Vela::VLEventArgs& args) {
    // Tag and arguments go in as a pair, so the same index fits both lists. The callback comes
    // last and can already read the new entry.
    events.tags.push_back(tag);
    events.args.push_back(args);
    if (onEvent)
        onEvent(tag);
}

void PanelFixture::Listen(std::initializer_list<std::string> tags) {
    Vela::VLEventManager* bus = Vela::VLEventManager::SP();
    // A failed assertion leaves only this function, not the test that called it.
    ASSERT_NE(bus, nullptr);
    // One recorder per tag: registrations are one per (target, tag).
    for (const std::string& tag : tags) {
        // The pointer refers to the fixture but shares ownership of life_, so letting go of it
        // never deletes the fixture itself.
        auto recorder = std::shared_ptr<PanelFixture>(life_, this);
        bus->AddEvent(tag, Vela::VLEventHandler::Bind(recorder, &PanelFixture::Record),
                      Vela::VLObjectRef(recorder));
    }
}

Vela::VLUIBaseCtrl* PanelFixture::CtrlOf(int id) {
    Vela::VLUIBaseCtrl* ctrl = Vela::VLUIMananger::SP().GetUICtrl(id);
    // A missing panel is reported as a failure but null is still returned, and Ctrl dereferences
    // it, so the id must be registered by the start-up.
    EXPECT_NE(ctrl, nullptr) << "no panel " << id;
    return ctrl;
}

engine::GameObject* PanelFixture::Find(const std::string& nameOrPath) {
    return engine::GameObject::Find(nameOrPath);
}

bool PanelFixture::Shown(const std::string& nameOrPath) {
    // Goes by active objects, not by pixels: an object whose image is merely disabled still counts
    // as shown.
    return Find(nameOrPath) != nullptr;
}

void PanelFixture::Tap(const std::string& name, int after) {
    // A panel opened this frame is laid out by the end of it, and a pop-up
    // that is still growing has not reached its place yet.
    Frames(1);
    // Waits up to 60 frames for the tweens to finish; the limit keeps an endless one from blocking
    // the test.
    for (int i = 0; i < 60 && tween::Tweens::ActiveCount() > 0; ++i)
        Frames(1);
    // The 0.05 second wait keeps the press and the release apart, so the game sees a real click.
    // The name is put between quotes and must not contain one.
    Play("press \"" + name + "\"\nwait 0.05\nrelease \"" + name + "\"\n");
    Frames(after);
}

void PanelFixture::Play(const std::string& text) {
    std::string error;
    std::optional<engine::InputScript> script = engine::InputScript::Parse(text, &error);
    // Text that cannot be parsed stops here, with the parser's message in the report.
    ASSERT_TRUE(script) << error;
    engine::PlayedScript played = engine::PlayInputScript(*app, std::move(*script));
    // Each step runs a frame of the game, which moves the script on; 600 frames bound a script
    // that does not end.
    for (int i = 0; i < 600 && !played.Finished(); ++i)
        Frames(1);
    // The script object has been moved from, so the message shows the original text.
    EXPECT_EQ(played.Failures(), 0) << text;
    played.Stop();
}

}  // namespace panels_test
