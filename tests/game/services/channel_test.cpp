/*
 * Checks how a channel name selects a row of the platform table, how that row names a platform
 * class and an adjustment table, and how a link's id then picks the change made to a game object.
 * Most tests write small JSON tables to a temporary folder, start the desktop plug-in on a
 * channel, call the manager's Init, and only then wake links or apply ids directly; that order is
 * needed. The ShippedChannels tests take the same path with the game's own tables. The manager,
 * the resource root and the URL opener outlive a test, so TearDown resets them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/events/interaction.h"
#include "engine/render/presentation.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_reader.h"
#include "engine/scene/type_registry.h"
#include "engine/temp_folder.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "game/services/channel_link.h"
#include "game/services/channel_manager.h"
#include "game/services/channel_platform.h"
#include "game/services/register_service_types.h"
#include "plugin/desktop/desktop_system.h"
#include "support/app_fixture.h"

namespace {

using engine::GameObject;
using Vela::Desktop::DesktopCall;

// The channel manager on a channel of the desktop plug-in.
class Channels : public engine::testing::AppFixture {
public:
    // Scenes and tables name components by type string, so the types must be registered before a
    // test builds or adjusts anything. The URL opener is replaced by one that records the address
    // and returns true, so pressing a button starts no browser.
    void SetUp() override {
        AppFixture::SetUp();
        engine::TypeRegistry& types = engine::TypeRegistry::Main();
        engine::RegisterPresentationTypes(types);
        engine::RegisterInteractionTypes(types);
        engine::RegisterUITypes(types);
        RegisterServiceTypes(types);
        engine::Application::UrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener captured this fixture, so it is cleared before the fixture is destroyed.
        engine::Application::UrlOpener({});
        // The root goes back to the game's own assets first. Init then asks for a table that does
        // not exist, which leaves the manager with no platform and no adjustment table.
        engine::Resources::Init();
        ChannelManager::SP().Init("Configs/NoSuchTable");  // no adjustments for later tests
        AppFixture::TearDown();
    }
    // Makes a new plug-in whose settings carry the channel name and installs it as the current
    // one. Call it before ChannelManager's Init, which looks for the row of that name.
    void OnChannel(const std::string& name) {
        Vela::Desktop::DesktopSettings settings;
        settings.channelName = name;
        desktop = std::make_shared<Vela::Desktop::DesktopSystem>(settings);
        Vela::VLPluginSDK::VLPluginSDKMgr::Init(desktop);
        // The name given here is the prefix of the recorded calls, as in "store.CustomMethod".
        Vela::VLPluginSDK::VLPluginSDKMgr::InitOtherSDK("store");
    }
    // A test's own tables: a platform table and one adjustment table.
    void Tables(const std::string& platforms, const std::string& adjustments) {
        // The files carry ".json", while callers ask for "Configs/Adjust" without it; the loader
        // adds the extension.
        assets.Write("Configs/ChannelPlatformCfg.json", platforms);
        assets.Write("Configs/Adjust.json", adjustments);
        engine::Resources::SetRoot(assets.Path());
    }
    // Builds one platform row as raw JSON without escaping, so the arguments must not contain
    // quotes or backslashes. The default path is the adjustment file that Tables writes:
    // Row("oppo", "VLChannel.Oppo") gives a row whose ChannelCfgPath is "Configs/Adjust".
    static std::string Row(const std::string& name, const std::string& cls,
                           const std::string& path = "Configs/Adjust") {
        return R"({"Name": ")" + name + R"(", "ClassName": ")" + cls + R"(", "ChannelCfgPath": ")" +
               path + R"("})";
    }
    // An object with a ChannelLink of `id`, under `parent`; its link acts when it wakes.
    GameObject* Linked(const std::string& name, int id, GameObject* parent = nullptr,
                       GameObject* go = nullptr) {
        GameObject* obj = GameObject::Create(name, parent ? parent->GetTransform() : nullptr, true);
        // Inactive while the link is added, so that it does not wake before ID and Go are set; the
        // activation below wakes it with both in place.
        obj->SetActive(false);
        auto* link = obj->AddComponent<VLChannel::ChannelLink>();
        link->ID = id;
        link->Go = go;
        obj->SetActive(true);
        return obj;
    }
    // Carries no link, so a test can pass it to ApplyChannelLink with an id of its choice.
    static GameObject* ButtonObject(const std::string& name, GameObject* parent = nullptr) {
        GameObject* obj = GameObject::Create(name, parent ? parent->GetTransform() : nullptr, true);
        obj->AddComponent<engine::Button>();
        return obj;
    }

    engine::testing_io::TempFolder assets;
    std::shared_ptr<Vela::Desktop::DesktopSystem> desktop;
    // Addresses that reached the URL opener, in order; a refused address does not appear here.
    std::vector<std::string> opened;
};

// "oppo" and "odd" have rows of their own, while "huawei" and the empty name fall back to
// "default". An unknown class does not cause a fallback: the "odd" row stays selected and only its
// platform is missing.
TEST_F(Channels, TheRowIsTheChannelsOwnOrDefault) {
    Tables("[" + Row("default", "VLChannel.DefualtPlatform") + "," + Row("oppo", "VLChannel.Oppo") +
               "," + Row("odd", "System.IO.File") + "]",
           "[]");
    struct Case {
        const char* channel;
        const char* row;
        bool oppo;
        bool platform;
    };
    for (Case c : {Case{"oppo", "oppo", true, true}, Case{"huawei", "default", false, true},
                   Case{"", "default", false, true}, Case{"odd", "odd", false, false}}) {
        // The channel name is fixed when the plug-in is made, so each case needs a new one,
        // followed by a new Init.
        OnChannel(c.channel);
        engine::LogCapture log;
        ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
        ASSERT_NE(ChannelManager::SP().Row(), nullptr) << c.channel;
        EXPECT_EQ(ChannelManager::SP().Row()->Name, c.row);
        EXPECT_EQ(ChannelManager::Platform() != nullptr, c.platform) << c.channel;
        // A dynamic_cast of a null pointer gives null, so the "odd" case, which has no platform,
        // also counts as not Oppo.
        EXPECT_EQ(dynamic_cast<VLChannel::Oppo*>(ChannelManager::Platform()) != nullptr, c.oppo);
        // The table "[]" is empty but loaded, so this is not null, even where the platform class
        // is unknown.
        EXPECT_NE(ChannelManager::SP().ChannelInfos(), nullptr);
        if (!c.platform) {
            EXPECT_TRUE(
                log.Contains("Configs/ChannelPlatformCfg row \"odd\": unknown platform "
                             "class \"System.IO.File\""));
        }
    }
}

TEST_F(Channels, WithoutATableOrARowThereIsNoPlatformAndNothingIsAdjusted) {
    struct Case {
        const char* why;
        const char* table;  // nullptr: no file
        const char* log;
    };
    // The first three cases end in the same message: one mistyped field rejects the whole table,
    // just as a missing or unreadable file does. The last table loads but has neither "huawei" nor
    // "default".
    for (Case c : {Case{"no table", nullptr, "no channel table"},
                   Case{"not JSON", "{ oops", "no channel table"},
                   Case{"mistyped", R"([{"Name": 3}])", "no channel table"},
                   Case{"no default row", R"([{"Name": "oppo", "ClassName": "VLChannel.Oppo"}])",
                        "no row \"huawei\" and no row \"default\""}}) {
        // A new folder for each case keeps one case's table from being found by another.
        engine::testing_io::TempFolder root;
        if (c.table)
            root.Write("Configs/ChannelPlatformCfg.json", c.table);
        engine::Resources::SetRoot(root.Path());
        OnChannel("huawei");
        engine::LogCapture log;
        ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
        EXPECT_EQ(ChannelManager::Platform(), nullptr) << c.why;
        EXPECT_EQ(ChannelManager::SP().ChannelInfos(), nullptr) << c.why;
        EXPECT_TRUE(log.Contains(c.log)) << c.why;
        GameObject* obj = ButtonObject("Rate");
        // With no adjustment table, applying an id must leave the object unchanged rather than
        // fail.
        ChannelManager::SP().ApplyChannelLink(1, obj);
        EXPECT_EQ(obj->ComponentCount(), 2u) << c.why;  // its transform and button, no more
    }
}

TEST_F(Channels, AScriptAdjustmentAddsItsComponentWithItsParameters) {
    // In a row of type 0, Info names the component to add and Others holds its parameters; the
    // rate script opens the address under Key1. Rows 1 to 3 give it a web address, a script
    // address and no address at all.
    Tables("[" + Row("default", "VLChannel.DefualtPlatform") + "]", R"J([
        {"ID": 1, "Type": 0, "Info": "VLChannel.RateOpenUrlScript", "Others": {"Key1": "https://store.example.com/x"}},
        {"ID": 2, "Type": 0, "Info": "VLChannel.RateOpenUrlScript", "Others": {"Key1": "javascript:alert(1)"}},
        {"ID": 3, "Type": 0, "Info": "VLChannel.RateOpenUrlScript"},
        {"ID": 4, "Type": 0, "Info": "VLChannel.NoSuchScript"},
        {"ID": 5, "Type": 0, "Info": "VLChannel.HideObjectScript"}
    ])J");
    OnChannel("default");
    ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
    GameObject* web = ButtonObject("Web");
    GameObject* script = ButtonObject("Script");
    GameObject* bare = ButtonObject("Bare");
    ChannelManager::SP().ApplyChannelLink(1, web);
    ChannelManager::SP().ApplyChannelLink(2, script);
    ChannelManager::SP().ApplyChannelLink(3, bare);  // no Others: an empty map
    // The capture starts before both the unknown component and the button presses, so it holds the
    // messages of both.
    engine::LogCapture log;
    ChannelManager::SP().ApplyChannelLink(4, ButtonObject("Unknown"));
    EXPECT_TRUE(log.Contains("Configs/Adjust row 4: unknown component \"VLChannel.NoSuchScript\""));
    // Gives the added components a frame to start before their buttons are pressed.
    Frames(1);

    for (GameObject* obj : {web, script, bare})
        obj->GetComponent<engine::Button>()->Press();
    // Three presses, one opened address: row 2's is refused with a log line, and row 3 has none to
    // open.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/x"});
    EXPECT_TRUE(log.Contains("not an http(s) address, not opened: \"javascript:alert(1)\""));

    // Linked from its object: hidden when it starts.
    GameObject* hidden = Linked("Hidden", 5);
    Frames(1);
    EXPECT_FALSE(hidden->ActiveSelf());
}

TEST_F(Channels, OnlyWebAddressesAreOpened) {
    for (auto [url, web] :
         std::vector<std::pair<const char*, bool>>{{"https://a.example/x", true},
                                                   {"HTTP://a.example", true},
                                                   {"http://", false},
                                                   {"https:/a", false},
                                                   {"file:///etc/passwd", false},
                                                   {"market://details?id=x", false},
                                                   {"javascript:alert(1)", false},
                                                   {"", false},
                                                   {"a.example", false}}) {
        EXPECT_EQ(VLChannel::IsWebUrl(url), web) << url;
    }
}

TEST_F(Channels, ATemplateAdjustmentReplacesTheObjectInPlace) {
    // The template holds a link with the very id that creates it. If that link acted again, each
    // Star would be replaced by another Star without end.
    assets.Write("Prefabs/Star.json", R"({"objects": [{"name": "Star",
        "components": [{"type": "VLChannel.ChannelLink", "ID": 1}]}]})");
    Tables("[" + Row("default", "VLChannel.DefualtPlatform") + "]", R"([
        {"ID": 1, "Type": 1, "Info": "Prefabs/Star"},
        {"ID": 2, "Type": 1, "Info": "Prefabs/Missing"},
        {"ID": 3, "Type": 1, "Info": ""},
        {"ID": 4, "Type": 2, "Info": "Prefabs/Star"},
        {"ID": 5, "Type": 0, "Info": ""}
    ])");
    OnChannel("default");
    ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
    GameObject* parent = GameObject::Create("Panel", nullptr, true);
    // First and Last stand on either side of the placeholder, so its index is 1 and a copy
    // appended at the end would be noticed.
    GameObject::Create("First", parent->GetTransform(), true);
    engine::LogCapture log;
    // The copy carries a link of the same id: it is applied once, never again.
    GameObject* placeholder = Linked("Placeholder", 1, parent);
    GameObject::Create("Last", parent->GetTransform(), true);
    EXPECT_FALSE(placeholder->ActiveSelf());  // out of sight at once
    Frames(1);
    // First, Star and Last: the placeholder has been removed during the frame, and the copy has
    // taken its index.
    ASSERT_EQ(parent->GetTransform()->ChildCount(), 3);
    GameObject* star = parent->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(star->Name(), "Star");
    EXPECT_EQ(GameObject::Find("Placeholder"), nullptr);

    // No template, an empty path, another type, an empty script name: left as they are.
    for (int id : {2, 3, 4, 5, 99}) {
        GameObject* kept = Linked("Kept" + std::to_string(id), id, parent);
        Frames(1);
        EXPECT_TRUE(kept->ActiveSelf()) << id;
        EXPECT_EQ(kept->ComponentCount(), 2u) << id;  // its transform and its link
    }
    EXPECT_TRUE(log.Contains("Configs/Adjust row 2: template \"Prefabs/Missing\" did not load"));
}

TEST_F(Channels, ALinkAdjustsItsGoOrElseItsOwnObject) {
    Tables("[" + Row("default", "VLChannel.DefualtPlatform") + "]",
           R"([{"ID": 1, "Type": 0, "Info": "VLChannel.HideObjectScript"}])");
    OnChannel("default");
    ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
    GameObject* target = GameObject::Create("Target", nullptr, true);
    // The script goes on the target, so the target is hidden and the holder of the link stays
    // active.
    GameObject* holder = Linked("Holder", 1, nullptr, target);
    GameObject* self = Linked("Self", 1);
    Frames(1);
    EXPECT_FALSE(target->ActiveSelf());
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_FALSE(self->ActiveSelf());
}

// The shipped tables, as the game loads them.
class ShippedChannels : public Channels {};

// Follows each platform row to the adjustment table it names and resolves every script and
// template there, so a misspelt name in any store's table fails here and not only on that store's
// channel.
TEST_F(ShippedChannels, EveryNameIsRegisteredAndEveryTemplateLoads) {
    engine::Resources::Init();
    auto platforms = std::make_unique<ChannerlPlatformVoCfgMgr>();
    ASSERT_TRUE(platforms->Init(engine::Resources::LoadText("Configs/ChannelPlatformCfg")));
    // Channels without a row of their own rely on this one.
    ASSERT_TRUE(platforms->Has("default"));
    for (const auto& row : platforms->ItemsInKeyOrder()) {
        EXPECT_TRUE(VLChannel::ChannelPlatformRegistry::Main().Has(row->ClassName))
            << row->ClassName;
        // A new manager for each row, so that the items checked belong to that row's table alone.
        ChannelInfoVoCfgMgr infos;
        ASSERT_TRUE(infos.Init(engine::Resources::LoadText(row->ChannelCfgPath)))
            << row->ChannelCfgPath;
        for (const auto& info : infos.ItemsInKeyOrder()) {
            if (info->Type == ChannelInfoVo::TypeScript) {
                EXPECT_NE(engine::TypeRegistry::Main().Find(info->Info), nullptr) << info->Info;
            } else if (info->Type == ChannelInfoVo::TypeTemplate) {
                EXPECT_NE(engine::Instantiate(info->Info), nullptr) << info->Info;
            }
        }
    }
}

// The welcome screen's store buttons, until the real screen carries them.
constexpr const char* kWelcomeButtons = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "MoreGames", "components": [{"type": "Image"}, {"type": "Button"},
                                         {"type": "VLChannel.ChannelLink", "ID": 1}]},
    {"name": "Rate", "components": [{"type": "Image"}, {"type": "Button"},
                                    {"type": "VLChannel.ChannelLink", "ID": 2}]},
    {"name": "StorePlaceholder", "components": [{"type": "VLChannel.ChannelLink", "ID": 3}]}
  ]}]})";

// Links wake while the scene is built, so ChannelManager's Init must have run before this. A
// failed ASSERT returns from this helper only; the calling test goes on.
void BuildWelcomeButtons() {
    auto read = engine::ReadSceneDef(kWelcomeButtons, "welcome-buttons");
    EXPECT_TRUE(read.issues.empty());
    EXPECT_TRUE(engine::SceneBuilder::Build(read.scene).issues.empty());
    ASSERT_NE(GameObject::Find("Canvas"), nullptr);
}

TEST_F(ShippedChannels, TheDefaultChannelHidesTheStoreButtons) {
    engine::Resources::Init();
    OnChannel("default");
    ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
    BuildWelcomeButtons();
    std::vector<GameObject*> buttons;
    // The pointers are taken before the frame that hides the buttons, so the check does not depend
    // on finding an inactive object by its path.
    for (const char* name : {"Canvas/MoreGames", "Canvas/Rate", "Canvas/StorePlaceholder"}) {
        buttons.push_back(GameObject::Find(name));
        ASSERT_NE(buttons.back(), nullptr) << name;
    }
    Frames(1);
    for (GameObject* button : buttons)
        EXPECT_FALSE(button->ActiveSelf()) << button->Name();
}

TEST_F(ShippedChannels, TheStoreRatesItsPageAndShowsItsLeisureButton) {
    engine::Resources::Init();
    OnChannel("oppo");
    ChannelManager::SP().Init("Configs/ChannelPlatformCfg");
    BuildWelcomeButtons();
    Frames(1);
    EXPECT_TRUE(GameObject::Find("Canvas/MoreGames")->ActiveSelf());
    GameObject::Find("Canvas/Rate")->GetComponent<engine::Button>()->Press();
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the address is left to the table.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);

    EXPECT_EQ(GameObject::Find("Canvas/StorePlaceholder"), nullptr);
    // Found under Canvas, so the template's copy has the same parent as the placeholder it
    // replaced.
    GameObject* leisure = GameObject::Find("Canvas/OppoLeisureSubject");
    ASSERT_NE(leisure, nullptr);
    // Drops the calls made during start-up, so the comparison below sees only what the press
    // sends.
    desktop->ClearCalls();
    leisure->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(desktop->Calls(),
              (std::vector<DesktopCall>{
                  {"store.CustomMethod", {"OppoGameCenter", "JumpLeisureSubject"}}}));

    desktop->ClearCalls();
    ChannelManager::Platform()->VerifiedInfo();
    EXPECT_EQ(desktop->Calls(),
              (std::vector<DesktopCall>{
                  {"store.CustomMethod", {"OppoGameCenter", "DoGetVerifiedInfo"}}}));
}

}  // namespace

namespace {

// Walks the parsed definitions depth first and adds a label and id for each link to `out`. Nothing
// is built, so no link wakes and no manager is needed.
void CollectLinks(const std::vector<engine::ObjectDef>& objects, const std::string& file,
                  std::vector<std::pair<std::string, int>>& out) {
    for (const engine::ObjectDef& object : objects) {
        for (const engine::ComponentDef& component : object.components) {
            if (component.type != "VLChannel.ChannelLink")
                continue;
            // A link without an integer ID is recorded as 0, so it fails the test unless the table
            // has a row 0.
            int id = 0;
            for (const auto& [name, value] : component.fields) {
                if (name == "ID" && value.AsInt())
                    id = static_cast<int>(*value.AsInt());
            }
            // The label joins file and object name, so that a failure tells where the link is.
            out.emplace_back(file + " " + object.name, id);
        }
        CollectLinks(object.children, file, out);
    }
}

// A scene's links and the tables meet only through their ids: each one a scene uses
// has a row in the default table (which must say what other stores get).
TEST(ShippedChannelLinks, EveryLinkInTheShippedScenesHasADefaultRow) {
    // No app fixture is used, because scenes are only parsed here; the resource root is all that
    // must be set.
    engine::Resources::Init();
    ChannelInfoVoCfgMgr defaults;
    ASSERT_TRUE(defaults.Init(engine::Resources::LoadText("Configs/Channel/DefaultChannelCfg")));
    std::vector<std::pair<std::string, int>> links;
    // Looks at the folder itself, not at its subfolders.
    for (const auto& entry :
         std::filesystem::directory_iterator(engine::Resources::Root() + "/Scenes")) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        // The extra parentheses keep this from being read as a function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto read = engine::ReadSceneDef(text, entry.path().filename().string());
        CollectLinks(read.scene.objects, entry.path().filename().string(), links);
    }
    // Checks one way only: a default row that no scene uses is not reported. EXPECT lets one run
    // list every id that lacks a row.
    for (const auto& [where, id] : links)
        EXPECT_TRUE(defaults.Has(id)) << where << ": link " << id << " has no default row";
}

}  // namespace
