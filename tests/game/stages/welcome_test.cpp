/*
 * Plays the welcome, agreement and viewer screens in a running engine and checks what they leave
 * behind: stored preferences, calls recorded by the desktop plug-in and the active state of scene
 * objects. Scenes are JSON strings that the fixture registers before the game starts, together
 * with a DesktopSystem whose record CallCount searches. A test typically loads a scene, acts
 * through a component or a plug-in event, lets frames or seconds pass and then reads the result.
 * The waiting matters, because plug-in events and delayed popups take effect only in later frames.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/execute_manager.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/ui/ui_canvas.h"
#include "framework/widgets/vl_button_toggle.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/user_data_manager.h"
#include "game/stages/achievement_card.h"
#include "game/stages/user_agreement.h"
#include "game/stages/welcome.h"
#include "plugin/desktop/desktop_system.h"
#include "stage_fixture.h"
#include "stage_scenes.h"

namespace stages_test {
namespace {

using Vela::Desktop::DesktopCall;
using Vela::VLPluginSDK::VLPluginSDKMgr;

// Matches the whole string, so extra characters at either end fail. The third group must start
// with 4 and the fourth with 8, 9, a or b; capital letters are refused.
bool IsGuid(const std::string& id) {
    // Static, so the pattern is compiled once and not for each of the 200 ids checked in the loop
    // below.
    static const std::regex guid(
        "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    return std::regex_match(id, guid);
}

// Format overwrites the version and variant bits whatever the source gives. With all bytes 0xFF,
// the seventh byte still prints as 4f and the ninth as bf; with all zeros they print as 40 and 80.
TEST(UserUUID, IsAVersionFourGuidInLowerCase) {
    UserUUID::Bytes zeros{};
    UserUUID::Bytes ones;
    ones.fill(0xFF);
    EXPECT_EQ(UserUUID::Format(zeros), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(UserUUID::Format(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = UserUUID::NewGuid();
        EXPECT_EQ(id.size(), 36u);
        EXPECT_TRUE(IsGuid(id)) << id;
        seen.insert(id);
    }
    // A set drops duplicates, so a single repeated id would bring the size down to 199.
    EXPECT_EQ(seen.size(), 200u) << "the system's random source, not a 32-bit seed";
}

// The source is shared by the whole process. Setting it to null ends the replacement; without
// that, later tests would all receive the same fixed id.
TEST(UserUUID, TheSourceCanBeReplaced) {
    UserUUID::SetSource([] {
        // The braces zero the other bytes, so the expected text shows only ab at the front plus
        // the version and variant digits that formatting puts in.
        UserUUID::Bytes b{};
        b[0] = 0xAB;
        return b;
    });
    EXPECT_EQ(UserUUID::NewGuid(), "ab000000-0000-4000-8000-000000000000");
    UserUUID::SetSource(nullptr);
    EXPECT_NE(UserUUID::NewGuid(), "ab000000-0000-4000-8000-000000000000");
}

// The card's m_Img refers to id 3, the Picture child below it, so the two numbers have to change
// together. SetUp writes this text out as AchievementLayout.json.
constexpr const char* kLayout = R"({"objects": [{"name": "AchievementLayout",
    "anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 0],
    "children": [{"id": 2, "name": "Card", "sizeDelta": [160, 190],
      "components": [{"type": "Image"}, {"type": "KivaAchievementCard", "m_Img": {"ref": 3}}],
      "children": [{"id": 3, "name": "Picture", "components": [{"type": "Image"}]}]}]}]})";

// References between objects go by id, so each ref must name an id in this text. The ids start at
// 10, clear of the canvas, whose default id is 2. The argument changes one thing only: whether
// object 24, which UserXY knows as ShowOnLaunch, is active.
std::string WelcomeScene(bool showOnLaunch = true) {
    // The first piece is turned into a std::string because two plain C strings cannot be joined
    // with +.
    return CanvasScene(std::string(R"(
      {"id": 10, "name": "Welcome", "components": [{"type": "Welcome", "m_SoundToggle": {"ref": 11}}],
       "children": [{"id": 11, "name": "Sound", "components": [{"type": "Image"},
          {"type": "VLButtonToggle", "onClick": [{"target": {"ref": 10}, "method": "Welcome.onClickSound"}]}]}]},
      {"id": 20, "name": "Agreement", "components": [{"type": "UserXY", "yhxy": {"ref": 21},
          "ysqx": {"ref": 22}, "xieyiPanel": {"ref": 23}, "ShowOnLaunch": {"ref": 24}}],
       "children": [{"id": 21, "name": "AgreementPage"}, {"id": 22, "name": "PrivacyPage"},
                    {"id": 23, "name": "Popup"},
                    {"id": 24, "name": "OnLaunch", "active": )") +
                       (showOnLaunch ? "true" : "false") + R"(}]},
      {"id": 30, "name": "Viewer", "components": [{"type": "YhxyCtrlCom", "yhyx_root": {"ref": 31},
          "yszc_root": {"ref": 32}}], "active": false,
       "children": [{"id": 31, "name": "A"}, {"id": 32, "name": "P"}]},
      {"id": 40, "name": "Link", "sizeDelta": [400, 60], "components": [
          {"type": "Text", "text": "_____", "fontSize": 30}, {"type": "TextUnderLine"}]})");
}

class WelcomeTest : public StageFixture {
protected:
    // The layout, the scenes and the plug-in are all in place before Start() runs. The name
    // "store" given here is the prefix under which the tests look for store calls, as in
    // "store.CustomMethod".
    void SetUp() override {
        StageFixture::SetUp();
        WriteAsset("AchievementLayout.json", kLayout);
        AddScene("Welcome", WelcomeScene());
        AddScene("Other", CanvasScene(""));
        AddScene("HiddenPopup", WelcomeScene(false));
        desktop = std::make_shared<Vela::Desktop::DesktopSystem>();
        VLPluginSDKMgr::Init(desktop);
        VLPluginSDKMgr::InitOtherSDK("store");
        Start();
    }
    // Waits for the plug-in's outstanding work first, so that none of it is still running while
    // the base fixture takes the game down.
    void TearDown() override {
        desktop->WaitIdle();
        StageFixture::TearDown();
    }
    // Without args it counts the method's calls whatever they carried; with args the full list
    // must be equal, in order. Two calls that differ only in the id therefore count as 2 without
    // args and as 1 with one of the ids.
    int CallCount(const std::string& method, const std::vector<std::string>& args = {}) const {
        int n = 0;
        for (const DesktopCall& call : desktop->Calls()) {
            if (call.method == method && (args.empty() || call.args == args)) {
                ++n;
            }
        }
        return n;
    }
    // Reads the disk and not the preferences in memory, so finding a value here proves that a save
    // took place. If no file can be opened the result is an empty string.
    std::string PrefsFile() const {
        std::ifstream in(data / "PlayerPrefs.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Id() { return engine::PlayerPrefs::GetString(UserUUID::kPrefKey); }
    // Returns when the plug-in has finished its side. The game reacts in its own frames, so
    // callers run Frames() before they look for a new id.
    void Fire() {
        desktop->FireEvent("ChangeUserUUID", "");
        desktop->WaitIdle();
    }
    // Goes through the parent's transform, which also reaches children that are inactive, such as
    // the hidden popup. Both names must exist, because each lookup is used without a check.
    static engine::GameObject* Child(const char* root, const char* child) {
        return engine::GameObject::Find(root)->GetTransform()->Find(child)->GetGameObject();
    }

    // The same object is handed to VLPluginSDKMgr, so the calls the game makes end up in the
    // record that CallCount reads.
    std::shared_ptr<Vela::Desktop::DesktopSystem> desktop;
};

TEST_F(WelcomeTest, TheFirstWelcomeScreenMakesTheIdOnceAndAsksForTheRealNameCheck) {
    ASSERT_TRUE(Load("Welcome"));
    const std::string id = Id();
    EXPECT_TRUE(IsGuid(id)) << id;
    EXPECT_NE(PrefsFile().find(id), std::string::npos) << "saved at once";
    EXPECT_EQ(CallCount("store.CustomMethod", {"Tap", "CheckRealNameInfoByUUID", id}), 1);
    // Loading another scene in between takes the first screen away, so the next load brings up a
    // new Welcome component that has to find the id already stored.
    ASSERT_TRUE(Load("Other"));
    ASSERT_TRUE(Load("Welcome"));
    EXPECT_EQ(Id(), id);
    // Counted without args, so a second request would show even if it carried a different id.
    EXPECT_EQ(CallCount("store.CustomMethod"), 1) << "the second screen asks nothing";
}

// The stored value is deliberately not a GUID: whatever is there is kept as it stands and sent on
// to the check unchanged.
TEST_F(WelcomeTest, AStoredIdIsKept) {
    engine::PlayerPrefs::SetString(UserUUID::kPrefKey, "kept-id");
    ASSERT_TRUE(Load("Welcome"));
    EXPECT_EQ(Id(), "kept-id");
    EXPECT_EQ(CallCount("store.CustomMethod", {"Tap", "CheckRealNameInfoByUUID", "kept-id"}), 1);
}

TEST_F(WelcomeTest, EachChangeUserUUIDFromThePluginThreadGivesOneNewSavedId) {
    ASSERT_TRUE(Load("Welcome"));
    // Starts with the first id, so each round compares the new id with all earlier ones and not
    // just with the last. One id plus three events makes the 4 expected at the end.
    std::set<std::string> ids{Id()};
    for (int i = 0; i < 3; ++i) {
        Fire();
        Frames(2);
        EXPECT_EQ(ids.count(Id()), 0u) << "a new id";
        ids.insert(Id());
        EXPECT_TRUE(IsGuid(Id()));
        EXPECT_NE(PrefsFile().find(Id()), std::string::npos);
        EXPECT_EQ(CallCount("store.CustomMethod", {"Tap", "CheckRealNameInfoByUUID", Id()}), 1);
    }
    // Extra frames without an event show that a request is used up once served and does not go on
    // producing ids.
    Frames(3);
    EXPECT_EQ(ids.size(), 4u) << "no event, no new id";
    EXPECT_EQ(CallCount("store.CustomMethod"), 4);
}

// The request outlives the scene change: three frames in the other scene leave the id alone, and
// the next Welcome screen acts on it within one frame.
TEST_F(WelcomeTest, ARequestWhileNoWelcomeScreenIsUpWaitsForTheNextOne) {
    ASSERT_TRUE(Load("Welcome"));
    const std::string first = Id();
    ASSERT_TRUE(Load("Other"));
    Fire();
    Frames(3);
    EXPECT_EQ(Id(), first);
    ASSERT_TRUE(Load("Welcome"));
    Frames(1);
    EXPECT_NE(Id(), first);
}

TEST_F(WelcomeTest, TheSoundSwitchWritesVolumesAndRequestsASave) {
    ASSERT_TRUE(Load("Welcome"));
    auto* welcome = engine::GameObject::Find("Welcome")->GetComponent<Welcome>();
    auto* toggle = welcome->m_SoundToggle.Get();
    engine::PointerEventData click;
    toggle->OnPointerClick(click);  // off
    TGUserDataManager& user = TGUserDataManager::SP();
    // IsSound() reads the opposite of its name: true means muted. Switching off gives true and
    // volume 0, switching on gives false and 60.
    EXPECT_TRUE(user.IsSound());
    EXPECT_EQ(user.SoundVolume(), 0);
    EXPECT_EQ(Vela::VLAudioManager::SP()->MusicVolume(), 0);
    EXPECT_EQ(Vela::VLAudioManager::SP()->SoundVolume(), 0);
    // Only the request is checked. No frame has run since the click, so the save itself is still
    // waiting.
    EXPECT_TRUE(Vela::VLExecuteMgr::SP().IsRequested(TGExecuteTag::SaveUserData));
    toggle->OnPointerClick(click);  // on
    EXPECT_FALSE(user.IsSound());
    EXPECT_EQ(user.SoundVolume(), 60);
    EXPECT_EQ(Vela::VLAudioManager::SP()->MusicVolume(), 60);
    EXPECT_EQ(Vela::VLAudioManager::SP()->SoundVolume(), 60);
}

TEST_F(WelcomeTest, TheSavedSoundStateShowsWithoutWritingAVolume) {
    TGUserDataManager::SP().IsSound(true);
    // 37 is neither of the two volumes the switch writes, 0 and 60, so a write caused by showing
    // the saved state could not go unnoticed.
    Vela::VLAudioManager::SP()->MusicVolume(37);
    ASSERT_TRUE(Load("Welcome"));
    auto* welcome = engine::GameObject::Find("Welcome")->GetComponent<Welcome>();
    EXPECT_TRUE(welcome->m_SoundToggle->isDisable());
    EXPECT_EQ(Vela::VLAudioManager::SP()->MusicVolume(), 37);
    EXPECT_FALSE(Vela::VLExecuteMgr::SP().IsRequested(TGExecuteTag::SaveUserData));
}

TEST_F(WelcomeTest, TheAchievementCardIsPlacedOnceOnTheUICanvas) {
    ASSERT_TRUE(Load("Welcome"));
    ASSERT_TRUE(Load("Other"));
    ASSERT_TRUE(Load("Welcome"));
    // The canvas belongs to the director and not to a scene, so a card made by each of the two
    // Welcome screens would add up to 2 here.
    Vela::VLUICanvas* canvas = Vela::VLDirector::SP()->UICanvas();
    EXPECT_EQ(canvas->GetGameObject()->GetComponentsInChildren<KivaAchievementCard>(true).size(),
              1u);
}

// Adds nothing to the fixture; the separate name groups the agreement, viewer and link tests.
class AgreementTest : public WelcomeTest {};

TEST_F(AgreementTest, UntilAcceptedThePopupShowsAfterATenthOfASecond) {
    ASSERT_TRUE(Load("Welcome"));
    engine::GameObject* popup = Child("Agreement", "Popup");
    EXPECT_FALSE(popup->ActiveSelf());
    // Twice the popup's delay of a tenth of a second, so the check does not depend on the exact
    // frame in which the delay ends.
    Seconds(0.2f);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_EQ(CallCount("AgreeUserAgreement"), 0);

    engine::GameObject::Find("Agreement")->GetComponent<UserXY>()->onAccept();
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(CallCount("AgreeUserAgreement"), 1);
    // No frame runs between onAccept() and this read, so the key must have been written to disk
    // inside that call.
    EXPECT_NE(PrefsFile().find("AcceptUserAgreement"), std::string::npos)
        << "on disk at once: the plug-in acts on it";
}

TEST_F(AgreementTest, AStoredAcceptanceTellsThePluginOncePerProcess) {
    engine::PlayerPrefs::SetInt(UserXY::kAcceptKey, 1);
    ASSERT_TRUE(Load("Welcome"));
    Seconds(0.2f);
    EXPECT_FALSE(Child("Agreement", "Popup")->ActiveSelf());
    EXPECT_EQ(CallCount("AgreeUserAgreement"), 1);
    // A second screen in the same process finds the plug-in already told, so the count stays at 1
    // although the acceptance is still stored.
    ASSERT_TRUE(Load("Welcome"));
    Seconds(0.2f);
    EXPECT_EQ(CallCount("AgreeUserAgreement"), 1);
}

// Covers both outcomes behind the switch: without an acceptance no popup appears, and with one the
// plug-in is not told.
TEST_F(AgreementTest, WithShowOnLaunchInactiveNothingHappens) {
    ASSERT_TRUE(Load("HiddenPopup"));
    Seconds(0.2f);
    EXPECT_FALSE(Child("Agreement", "Popup")->ActiveSelf());
    engine::PlayerPrefs::SetInt(UserXY::kAcceptKey, 1);
    ASSERT_TRUE(Load("HiddenPopup"));
    Seconds(0.2f);
    EXPECT_EQ(CallCount("AgreeUserAgreement"), 0);
}

TEST_F(AgreementTest, ThePopupGoneBeforeItsDelayDecidesNothing) {
    engine::PlayerPrefs::SetInt(UserXY::kAcceptKey, 1);
    ASSERT_TRUE(Load("Welcome"));
    // The acceptance is stored, so a delay that outlived its screen would tell the plug-in during
    // the 0.3 seconds that follow. The static flag staying false leaves the telling to a later
    // screen.
    ASSERT_TRUE(Load("Other"));  // within the tenth of a second
    Seconds(0.3f);
    EXPECT_EQ(CallCount("AgreeUserAgreement"), 0);
    EXPECT_FALSE(UserXY::init_VLPluginSDK);
}

TEST_F(AgreementTest, RefusingQuitsAndStoresNothing) {
    ASSERT_TRUE(Load("Welcome"));
    Seconds(0.2f);
    engine::GameObject::Find("Agreement")->GetComponent<UserXY>()->onRefuse();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The quit request lives in the application and not in the scene, so it is taken back here to
    // keep it from reaching the tests that follow.
    engine::Application::ClearQuitRequest();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UserXY::kAcceptKey));
    EXPECT_EQ(CallCount("AgreeUserAgreement"), 0);
}

TEST_F(AgreementTest, PagesOpenAndCloseByTheirIds) {
    ASSERT_TRUE(Load("Welcome"));
    auto* xy = engine::GameObject::Find("Agreement")->GetComponent<UserXY>();
    engine::GameObject* agreement = Child("Agreement", "AgreementPage");
    engine::GameObject* privacy = Child("Agreement", "PrivacyPage");
    xy->Click(1);
    EXPECT_TRUE(agreement->ActiveSelf());
    xy->Click(2);
    EXPECT_TRUE(privacy->ActiveSelf());
    // Id 1 is the agreement and 2 the privacy page. Id 3 belongs to neither and leaves both as
    // they are; closing one page does not close the other.
    xy->Click(3);
    xy->Close(1);
    EXPECT_FALSE(agreement->ActiveSelf());
    EXPECT_TRUE(privacy->ActiveSelf());
    xy->Close(2);
    EXPECT_FALSE(privacy->ActiveSelf());
}

TEST_F(AgreementTest, TheViewerShowsOnePageAtATime) {
    ASSERT_TRUE(Load("Welcome"));
    // The viewer starts inactive, so it is reached through the canvas's transform. ShowYhxy
    // switches the viewer on and picks one of its two pages; HideFunc switches off the viewer
    // object itself.
    auto* viewer = engine::GameObject::Find("Canvas")->GetTransform()->Find("Viewer");
    auto* ctrl = viewer->GetGameObject()->GetComponent<YhxyCtrlCom>();
    ctrl->ShowYhxy(true);
    EXPECT_TRUE(viewer->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ctrl->yhyx_root->ActiveSelf());
    EXPECT_FALSE(ctrl->yszc_root->ActiveSelf());
    ctrl->ShowYhxy(false);
    EXPECT_FALSE(ctrl->yhyx_root->ActiveSelf());
    EXPECT_TRUE(ctrl->yszc_root->ActiveSelf());
    ctrl->HideFunc();
    EXPECT_FALSE(viewer->GetGameObject()->ActiveSelf());
}

TEST_F(AgreementTest, AnUnderlineFiveUnderscoresWideHasFiveAndIsMadeOnce) {
    ASSERT_TRUE(Load("Welcome"));
    Frames(2);
    engine::GameObject* link =
        engine::GameObject::Find("Canvas")->GetTransform()->Find("Link")->GetGameObject();
    auto* underline = link->GetComponent<TextUnderLine>();
    ASSERT_NE(underline->Underline(), nullptr);
    EXPECT_EQ(underline->Underline()->GetText(), "_____");
    EXPECT_FALSE(underline->Underline()->RaycastTargetFlag());
    // The underline is a copy of the link's object placed below it. If the copy kept its
    // TextUnderLine it would make a copy of its own, and so on; the checks after this one rule
    // that out.
    EXPECT_EQ(link->GetTransform()->ChildCount(), 1) << "the copy does not copy itself";
    engine::GameObject* copy = link->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_EQ(copy->GetComponent<TextUnderLine>(), nullptr);
    EXPECT_EQ(copy->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(underline->mEventTrigger->OnClick.Count(), 1u);
}

TEST_F(AgreementTest, TheAgreedAndLogInButtonCallsTheStore) {
    ASSERT_TRUE(Load("Other"));
    engine::GameObject* go = engine::GameObject::Create("XiaoMi", nullptr, true);
    // The test adds no Button. The component supplies one within the next frame and connects the
    // store call to it.
    go->AddComponent<XiaoMiUserAgreed>();
    Frames(1);
    auto* button = go->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->OnClick().Invoke();
    EXPECT_EQ(CallCount("store.CustomMethod", {"XiaoMiSingle", "UserAgreedAndLogin"}), 1);
}

}  // namespace
}  // namespace stages_test

namespace stages_test {
namespace {

TEST_F(WelcomeTest, MoreGamesAsksTheStoreAndTheButtonsOpenTheirScenes) {
    AddScene("StageScene", CanvasScene(""));
    AddScene("Level0", CanvasScene(""));
    ASSERT_TRUE(Load("Welcome"));
    auto* welcome = engine::GameObject::Find("Welcome")->GetComponent<Welcome>();
    welcome->ClickOppoMore();
    EXPECT_EQ(CallCount("store.CustomMethod", {"OppoGameCenter", "JumpLeisureSubject"}), 1);
    welcome->ClickStartAnim();
    // The scene changes during the next frame, not inside the click. The old Welcome component
    // goes with its scene, which is why the second half looks it up again.
    Frames(1);
    EXPECT_EQ(SceneName(), "Level0");
    ASSERT_TRUE(Load("Welcome"));
    engine::GameObject::Find("Welcome")->GetComponent<Welcome>()->ClickStart();
    Frames(1);
    EXPECT_EQ(SceneName(), "StageScene");
}

}  // namespace
}  // namespace stages_test
