#include "game/interact/interact_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <variant>

#include "engine/animation/animator.h"
#include "engine/audio/mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/events/interaction.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/director/vl_launch_app.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_canvas.h"
#include "framework/ui/ui_event.h"
#include "framework/ui/ui_manager.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_debug.h"
#include "fsm/state_machine.h"
#include "game/core/bag_item_vo.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_event.h"
#include "game/drag/drag_data_info.h"
#include "game/drag/drag_manager.h"
#include "game/drag/sprite_drog_manager.h"
#include "game/drag/tg_item_drag_data_object.h"
#include "game/drag/tg_item_drag_entry.h"
#include "game/fsm_actions/tg_game_end_actions.h"
#include "game/fsm_actions/tg_input_actions.h"
#include "game/register_game_types.h"
#include "game/services/analysis.h"
#include "game/services/i_ads_adapter.h"
#include "game/services/tg_ads_manager.h"
#include "support/wav.h"

namespace interact_test {

namespace {

// Starts what the level interaction needs and nothing else.
struct InteractLaunch : Vela::VLLaunchApp {
    void StartUp() override {
        DragManager::SP().Init();
        SpriteDrogManager::Instance().Init();
    }
};

// Keeps only level ends; begins and custom events are dropped, so a test can compare the whole
// list. The target vector belongs to the fixture and must outlive the adapter's use, which is why
// TearDown removes the adapter.
struct RecordingAnalysis : IAnalysisAdapter {
    std::vector<std::string>* out = nullptr;
    void CustomEvent(const std::string&, const Vela::VLPluginSDK::VLAnalysisParams&) override {}
    void onBegin(const std::string&) override {}
    void onCompleted(const std::string& id) override { out->push_back("completed " + id); }
    void onFaild(const std::string& id, const std::string& cause) override {
        out->push_back("failed " + id + " " + cause);
    }
};

// Only interstitials are counted, through a pointer to the fixture's counter. Permission and
// readiness are always granted so that no request is held back by them.
struct CountingAds : IADSAdapter {
    int* interstitials = nullptr;
    void ShowBanner(const std::string&) override {}
    void ShowBanner(const std::string&, engine::Vector2, const engine::Camera*) override {}
    void HideBanner(const std::string&) override {}
    void ForceUpdatePosition(const std::string&, int, int) override {}
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override {
        ++*interstitials;
        return 4;
    }
    int ShowRewardedVideo() override { return 4; }
    bool AdsIsPermission(const std::string&) override { return true; }
    bool AdsIsReady(const std::string&) override { return true; }
};

std::string ShippedAsset(const std::string& name) {
    // Without the environment variable the path is relative to the working directory. A file that
    // cannot be opened gives an empty text and no error here, so a wrong root shows up only later,
    // when the asset is used.
    const char* root = std::getenv("ESCAPE_ASSETS");
    std::ifstream in(std::string(root ? root : "assets") + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Items: 1 opens the door or the box (hover triggers on "Lock"), 2 only the
// door, 3 is used nowhere.
const char* kBagItems = R"([
  {"ID": 1, "IconUrl": "key", "UseTarget": ["Door", "Box"], "Triggers": ["Lock"]},
  {"ID": 2, "IconUrl": "gem", "UseTarget": ["Door"]},
  {"ID": 3, "IconUrl": "key", "UseTarget": []}
])";
// The path must equal the scene name a test registers with AddScene, here "Level12", for
// CreateLevel("12") to find it.
const char* kLevels = R"([{"ID": "12", "Path": "Level12", "Order": 0, "NextID": ""}])";
const char* kIcon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80"><circle cx="40" cy="40" r="36" fill="#F2B84B"/></svg>)";

// SetUp binds the event log to exactly these tags. An event with another tag never reaches the
// log, so a test that counts a new one has to add it here, or the count stays 0.
const char* kTags[] = {"GameTouchBan",
                       "LevelWin",
                       "GameOver",
                       "ChangeStage",
                       "TGUI_GameUI_VisbleStageBtnBox",
                       "PickUpItem",
                       "DeleteItem",
                       "QDAddItem",
                       "UpdateBagPanel",
                       "Achievement",
                       "KivaAchievement",
                       "VLUIUserData",
                       "VLUIShow",
                       "BagDragItem",
                       "BagItemDrop"};

// The type tests are exact, so a bool is never printed as a number. Floats go through
// std::to_string and carry six decimals: 1.5 becomes "1.500000". Types not named here all become
// "<record>".
std::string ArgText(const Vela::VLArg& arg) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "none";
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, int>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, float>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, engine::Ref<engine::Object>>) {
                if (!v)
                    return "<none>";
                // A component goes by its object's name.
                if (auto* c = dynamic_cast<const engine::Component*>(v.Get()))
                    return "<" + c->GetGameObject()->Name() + ">";
                return "<" + v->Name() + ">";
            } else
                return "<record>";
        },
        arg.Get());
}

}  // namespace

// Arguments follow the tag, each after one space: the tag "VLUIShow" with the int 3 gives
// "VLUIShow 3". Tests compare these lines literally, so a change of format here breaks their
// expectations.
void EventLog::On(const std::string& tag, const Vela::VLEventArgs& args) {
    std::string line = tag;
    for (std::size_t i = 0; i < args.Count(); ++i)
        line += " " + ArgText(*args.At(i));
    lines.push_back(line);
}

// The order matters: types and launch class first, then the files and the resource root, then
// tables and services, and the director's startup last, because it builds on all of these.
void InteractFixture::SetUp() {
    AppFixture::SetUp();
    log_ = std::make_unique<engine::LogCapture>();
    engine::TypeRegistry& types = engine::TypeRegistry::Main();
    engine::RegisterPresentationTypes(types);
    engine::RegisterInteractionTypes(types);
    engine::InstallInteraction(*app);
    fsm::InstallFsm(*app, false);
    engine::RegisterUITypes(types);
    engine::InstallUI(*app);
    Vela::RegisterFrameworkTypes(types);
    RegisterGameTypes(types);
    // The two names must match m_AssemblyName and m_LaunchClassName in the configuration written
    // below.
    Vela::VLLaunchRegistry::Register<InteractLaunch>("InteractTests", "InteractLaunch");
    engine::Audio::Install(engine::CreateSilentMixer());
    engine::Input::State().Clear();
    engine::Input::State().TouchSupported(true);
    engine::Input::State().MousePresent(false);
    engine::SortingLayers::Set({"Background", "Default", "VLUILayer"});

    WriteAsset("VLEngineConfig.json",
               R"({"m_ReferenceResolution": [640, 1136], "m_ScreenAdaptationEnum": "FixHeight",
                   "m_AssemblyName": "InteractTests", "m_LaunchClassName": "InteractLaunch"})");
    // These are copies of the real game files, so the tests run with the templates and settings
    // the game uses; the icons, atlas and sounds are made up here.
    for (const char* shipped : {"VLUICanvas.json", "TGConfig.json", "DragItem.json",
                                "Prefabs/sprite_drop.json", "Animations/DragItem/idle.json",
                                "Animations/DragItem/enter.json", "Animations/DragItem/exit.json"})
        WriteAsset(shipped, ShippedAsset(shipped));
    WriteAsset("Sprites/Items/key.svg", kIcon);
    WriteAsset("Sprites/Items/gem.svg", kIcon);
    WriteAsset("SpriteAtlas/items.json",
               R"({"sprites": ["Sprites/Items/key", "Sprites/Items/gem"]})");
    const std::vector<std::uint8_t> wav = engine::testing::SilentWav(2.0);
    for (const char* clip : {"Audio/drip.wav", "Audio/Sfx/bell.wav"})
        WriteAsset(clip, std::string(wav.begin(), wav.end()));
    savedRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(assets.Path());
    // The lambda holds this fixture, so TearDown has to clear the provider. The text is parsed
    // anew on each request, which lets a later AddScene under the same name take effect at the
    // next load. An unknown name gives null.
    engine::SceneManager::SetProvider(
        [this](std::string_view name) -> std::shared_ptr<const engine::SceneDef> {
            auto it = scenes_.find(std::string(name));
            if (it == scenes_.end())
                return nullptr;
            auto read = engine::ReadSceneDef(it->second, it->first + ".json");
            return std::make_shared<engine::SceneDef>(std::move(read.scene));
        });

    // The tables live in singletons that can still be filled from an earlier test, so they are
    // loaded only when empty. Changing the texts from one test to the next would have no effect.
    if (BagItemVoCfgMgr::SP().ItemTable().empty())
        BagItemVoCfgMgr::SP().Init(std::string_view(kBagItems));
    if (LevelVoCfgMgr::SP().ItemTable().empty())
        LevelVoCfgMgr::SP().Init(std::string_view(kLevels));
    TGAtlasManager::SP().LoadAtlas("SpriteAtlas/items");
    auto analysis = std::make_shared<RecordingAnalysis>();
    analysis->out = &analytics;
    TGAnalysis::Init(analysis);
    auto ads = std::make_shared<CountingAds>();
    ads->interstitials = &interstitials;
    TGADSManager::Init(ads);

    app->AddSystem(engine::FrameStage::Animation, "animators",
                   [](float dt) { engine::Animator::UpdateAll(dt); });
    app->AddSystem(engine::FrameStage::Input, "test input", [this](float) {
        // The queue is emptied before the feeds run, so a feed that queues another one leaves it
        // for the next frame instead of changing the list being walked.
        auto feeds = std::move(pending_);
        pending_.clear();
        for (auto& feed : feeds)
            feed(engine::Input::State());
    });

    engine::Screen::Size(640, 1136);
    Vela::InstallDirector(*app);
    app->RunStartup();
    Vela::VLUIMananger::SP().Reset();
    LevelManager::SP().Init();
    // Binding comes last, so events raised during startup are not in the log and each test begins
    // with no lines.
    for (const char* tag : kTags) {
        Vela::VLEventManager::SP()->AddEvent(tag, Vela::VLEventHandler::Bind(events, &EventLog::On),
                                             Vela::VLObjectRef(events));
    }
}

// The drag and its leftovers go first, while the director and its canvas still exist. The adapters
// are removed because they point into this fixture. The director is released before the base class
// takes the app down, and the global engine settings are put back after that.
void InteractFixture::TearDown() {
    DragManager::SP().ForceDestroy();
    SpriteDrogManager::Instance().ClearDragItem();
    ResetLevelEndRecord();
    ClearGlobalTouchBan();
    TGAnalysis::Init(nullptr);
    TGADSManager::Init(nullptr);
    Vela::VLDirector::Release();
    AppFixture::TearDown();
    engine::SceneManager::SetProvider(nullptr);
    engine::Resources::SetRoot(savedRoot_);
    engine::SortingLayers::Reload();
    engine::Audio::Install(nullptr);
    engine::Input::State().Clear();
    engine::Input::State().TouchSupported(false);
    engine::Input::State().MousePresent(true);
    Vela::VLDirector::SceneIsReadyMethod().Clear();
    Vela::VLDirector::EscapeButtonMethod().Clear();
    // The capture is dropped last, so messages logged during the steps above still go to it.
    log_.reset();
}

void InteractFixture::WriteAsset(const std::string& name, const std::string& text) {
    assets.Write(name, text);
    // Without this, an asset that was already loaded would keep its old content after being
    // rewritten.
    engine::Resources::ClearCache();
}

// The build settings are rewritten from all scenes added so far, so earlier ones stay loadable.
// With "A" and "B" the file reads {"scenes": ["A", "B"]}. Names are not escaped, so they must not
// contain quotes.
void InteractFixture::AddScene(const std::string& name, const std::string& json) {
    scenes_[name] = json;
    std::string list;
    for (const auto& [scene, text] : scenes_)
        list += (list.empty() ? "\"" : ", \"") + scene + "\"";
    WriteAsset("BuildSettings.json", "{\"scenes\": [" + list + "]}");
    engine::BuildSettings::Load();
}

void InteractFixture::Open(const std::string& name) {
    // A failed ASSERT here leaves only this helper; the calling test runs on with the scene it had
    // before.
    ASSERT_TRUE(engine::SceneManager::LoadScene(name)) << name;
    Step();
}

std::string InteractFixture::Scene(const std::string& objects) {
    // An orthographic size of 5.68 is half the view height, so 11.36 units fill 1136 pixels, which
    // makes 100 pixels per unit. The camera stands at z = -10 to have the objects at z = 0 in
    // front of it.
    return R"({"objects": [
      {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5.68}]})" +
           (objects.empty() ? std::string() : ", " + objects) + "]}";
}

// The sorting order goes on a SpriteRenderer that has no sprite; it decides which of two
// overlapping boxes a pointer meets first. The separating comma is written only when there are
// further components.
std::string InteractFixture::Box(const std::string& name, float x, float y,
                                 const std::string& components, int order) {
    return "{\"name\": \"" + name + "\", \"position\": [" + std::to_string(x) + ", " +
           std::to_string(y) +
           ", 0], \"components\": [{\"type\": \"BoxCollider2D\", \"size\": [1, 1]}, "
           "{\"type\": \"SpriteRenderer\", \"sortingOrder\": " +
           std::to_string(order) + "}" + (components.empty() ? "" : ", " + components) + "]}";
}

// The texts are pasted in as they are: events must bring their own quotes, as in "DROP" with the
// quotes included, and extra must begin with a comma.
std::string InteractFixture::Machine(const std::string& name, const std::string& events,
                                     const std::string& states, const std::string& extra) {
    return "{\"type\": \"Fsm\", \"fsmName\": \"" + name + "\", \"events\": [" + events +
           "], \"states\": [" + states + "]" + extra + "}";
}

void InteractFixture::Step(int frames, float dt) {
    Frames(frames, dt);
}

void InteractFixture::Feed(std::function<void(engine::InputState&)> feed) {
    pending_.push_back(std::move(feed));
}

// The input mode is read now, not when the feed runs, so a later MouseMode leaves queued input as
// it was. With the mouse, finger is used as the button number.
void InteractFixture::Press(engine::Vector2 at, int finger) {
    const bool touch = touchMode_;
    Feed([=](engine::InputState& s) {
        if (touch) {
            s.TouchDown(finger, at);
        } else {
            // The cursor is moved first so that the button goes down at the given point and not
            // where the mouse was last.
            s.MouseMove(at);
            s.MouseButtonDown(finger);
        }
    });
}

void InteractFixture::Move(engine::Vector2 to, int finger) {
    const bool touch = touchMode_;
    Feed([=](engine::InputState& s) {
        if (touch)
            s.TouchMove(finger, to);
        else
            s.MouseMove(to);
    });
}

void InteractFixture::Release(engine::Vector2 at, int finger) {
    const bool touch = touchMode_;
    Feed([=](engine::InputState& s) {
        if (touch) {
            s.TouchUp(finger, at);
        } else {
            s.MouseMove(at);
            s.MouseButtonUp(finger);
        }
    });
}

// Takes steps + 2 frames: one for the press, one for each move and one for the release. From x = 0
// to 60 in 6 steps the moves go to 10, 20 and so on up to 60, so the pointer is already at the
// target for a frame before it is let go. With steps at 0 the release follows the press directly.
void InteractFixture::DragTo(engine::Vector2 from, engine::Vector2 to, int steps) {
    Press(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * t);
        Step();
    }
    Release(to);
    Step();
}

// Must be called before the input it is meant for. SetUp turns touch on again for the next test.
void InteractFixture::MouseMode() {
    touchMode_ = false;
    engine::Input::State().TouchSupported(false);
    engine::Input::State().MousePresent(true);
}

engine::Vector2 InteractFixture::ScreenOfUI(const std::string& objectName) const {
    engine::GameObject* go = Object(objectName);
    engine::RectTransform* rect = go ? go->GetRectTransform() : nullptr;
    // A missing object or one without a RectTransform yields a default point instead of a failure,
    // so a misspelt name shows up as a press in the wrong place.
    if (!rect)
        return {};
    return engine::RectTransformUtility::WorldToScreenPoint(*rect, rect->Position());
}

// Null also results when the template cannot be created or lacks its drag entry. The canvas is
// used unchecked, so the director must be running.
engine::GameObject* InteractFixture::LiftItem(int itemID) {
    std::shared_ptr<const BagItemVo> vo = BagItemVoCfgMgr::SP().GetConfig(itemID);
    if (!vo)
        return nullptr;
    Vela::VLUICanvas* canvas = Vela::VLDirector::SP()->UICanvas();
    engine::GameObject* go = engine::Instantiate("DragItem", canvas->GetTransform());
    auto* entry = go ? go->GetComponent<TGItemDragEntry>() : nullptr;
    if (!entry)
        return nullptr;
    // The entry gets its item before the manager takes the record, so the image is ready when the
    // drag starts.
    entry->BeginDrag(vo);
    auto info = std::make_shared<DragDataInfo>();
    info->DragEntry = entry;
    info->Data = std::make_shared<TGItemDragDataObject>(vo);
    DragManager::SP().StartDrag(info);
    return go;
}

// The origin lies at the middle of the screen, (320, 568), and the world point (1, 0) at (420,
// 568). Before there is a main camera the result is a default point.
engine::Vector2 InteractFixture::ScreenAt(float x, float y) const {
    const Vela::VLDirector* director = Vela::VLDirector::SP();
    engine::Camera* camera = director ? director->MainCamera() : nullptr;
    if (!camera)
        return {};
    const engine::Vector3 p = camera->WorldToScreenPoint({x, y, 0});
    return {p.x, p.y};
}

// Uses the object's position at the time of the call; if it moves afterwards, the point must be
// asked for again. Depth is ignored, as ScreenAt works at z = 0.
engine::Vector2 InteractFixture::ScreenOf(const std::string& objectName) const {
    engine::GameObject* go = Object(objectName);
    if (!go)
        return {};
    const engine::Vector3 p = go->GetTransform()->Position();
    return ScreenAt(p.x, p.y);
}

namespace {

// Searches depth first, a parent before its children, so with duplicate names the first one met in
// that order wins.
engine::GameObject* FindIn(engine::GameObject* go, const std::string& name) {
    if (go->Name() == name)
        return go;
    engine::Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        if (engine::GameObject* found = FindIn(t->GetChild(i)->GetGameObject(), name))
            return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* InteractFixture::Object(const std::string& name) const {
    // Inactive objects too: the tests hide and show them.
    for (const engine::Scene& scene :
         {engine::SceneManager::GetActiveScene(), engine::SceneManager::KeptScene()}) {
        for (engine::GameObject* root : scene.GetRootGameObjects()) {
            if (engine::GameObject* found = FindIn(root, name))
                return found;
        }
    }
    return nullptr;
}

// With no machine name this takes the Fsm component GetComponent returns, which is enough for
// objects with a single machine. Where an object has several, pass the name.
fsm::Fsm* InteractFixture::FsmOf(const std::string& objectName, const std::string& fsmName) const {
    engine::GameObject* go = Object(objectName);
    if (!go)
        return nullptr;
    return fsmName.empty() ? go->GetComponent<fsm::Fsm>() : fsm::Fsm::Find(go, fsmName);
}

// A missing object or machine gives a text that matches no state, so a comparison fails with a
// readable message instead of dereferencing null.
std::string InteractFixture::StateOf(const std::string& objectName) const {
    fsm::Fsm* f = FsmOf(objectName);
    return f ? std::string(f->Machine().ActiveStateName()) : "<no fsm>";
}

// Covers everything since SetUp, including messages from startup, and matches by substring. The
// result is a copy that later logging does not change.
std::vector<std::string> InteractFixture::Logged(const std::string& part) const {
    std::vector<std::string> out;
    for (const auto& line : log_->Lines()) {
        if (line.text.find(part) != std::string::npos)
            out.push_back(line.text);
    }
    return out;
}

bool InteractFixture::Raised(const std::string& line) const {
    return Count(line) > 0;
}

// Compares whole lines, arguments included: "VLUIShow" alone does not count "VLUIShow 3". Nothing
// clears the lines between scenes, so a count runs over the whole test unless the test empties
// them itself.
int InteractFixture::Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : events->lines)
        n += l == line ? 1 : 0;
    return n;
}

}  // namespace interact_test
