/*
 * Runs the title screen and looks after the device's user id. The first Start of a process makes
 * sure an id is saved and sends it to the store plug-in for the real-name check. A request for a
 * new id comes through the plug-in's event table and only raises an atomic flag, which Update on a
 * running welcome screen consumes and serves. The buttons load a scene or call the store plug-in,
 * and the sound switch applies volumes and then triggers the save of the user data.
 */
#include "game/stages/welcome.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <random>

#include "engine/app/player_prefs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "framework/director/director.h"
#include "framework/execute_manager.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_plugins.h"
#include "framework/ui/ui_canvas.h"
#include "framework/widgets/vl_button_toggle.h"
#include "game/core/tg_audio_volumes.h"
#include "game/core/tg_execute_tag.h"
#include "game/core/user_data_manager.h"
#include "game/services/tg_ads_manager.h"
#include "game/stages/achievement_card.h"
#include "game/stages/stage_log.h"

namespace {

constexpr const char* kChangeUserUUID = "ChangeUserUUID";
constexpr const char* kAchievementLayout = "AchievementLayout";
constexpr int kSoundOnVolume = 60;

std::atomic<bool> s_changeUserUUID{false};

std::mutex s_sourceLock;
UserUUID::Source s_source;

UserUUID::Bytes SystemRandomBytes() {
    // The system's random source; a seeded engine would give few distinct ids.
    std::random_device device;
    UserUUID::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // One 32-bit word fills four bytes, lowest byte first: 0x11223344 becomes 44 33 22 11.
        // Sixteen bytes take four draws; the inner loop relies on the size being a multiple of
        // four.
        const unsigned int word = device();
        for (std::size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
        }
    }
    return bytes;
}

// Held weakly, so remembering the table does not keep it alive. Once that table is gone, lock()
// gives null and a new table never compares equal to it.
std::weak_ptr<Vela::VLPluginSDK::VLPluginListener> s_listenedTable;

void StoreServices(const std::string& sdk, const std::string& method,
                   const std::vector<std::string>& data) {
    // Without a store plug-in the call is dropped silently.
    if (auto store = Vela::VLPluginSDK::VLPluginSDKMgr::VLOtherSDKPlugin()) {
        store->CustomMethod(sdk, method, data);
    }
}

}  // namespace

// ---- UserUUID

std::string UserUUID::Format(Bytes b) {
    // Overwrites six random bits with the version and variant: a byte 6 of 0xFF becomes 0x4F, a
    // byte 8 of 0xFF becomes 0xBF. The third group therefore starts with 4 and the fourth with 8,
    // 9, a or b.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHex[b[i] >> 4];
        text += kHex[b[i] & 0x0F];
    }
    return text;
}

std::string UserUUID::NewGuid() {
    Source source;
    {
        // The source is copied under the lock but called after its release, so a slow source, or
        // one that calls SetSource, does not block on this lock.
        std::lock_guard lock(s_sourceLock);
        source = s_source;
    }
    return Format(source ? source() : SystemRandomBytes());
}

void UserUUID::SetSource(Source source) {
    std::lock_guard lock(s_sourceLock);
    s_source = std::move(source);
}

// ---- Welcome

bool Welcome::changeUserUUID() {
    return s_changeUserUUID.load();
}

void Welcome::onChangeUserUUID(const std::string&) {
    s_changeUserUUID.store(true);
}

void Welcome::ListenForUserUUIDChanges() {
    auto table = Vela::VLPluginSDK::VLPluginSDKMgr::VLPluginListener();
    // Without this test each welcome screen would add the handler to the same table again.
    if (!table || s_listenedTable.lock() == table) {
        return;
    }
    s_listenedTable = table;
    table->AddEvent(kChangeUserUUID, &Welcome::onChangeUserUUID);
}

void Welcome::Start() {
    TGADSManager::HideBanner(TGADSManager::BannerAdsID);
    ensureAchievementCard();
    if (firstOpen) {
        firstOpen = false;
        std::string id = engine::PlayerPrefs::GetString(UserUUID::kPrefKey);
        // An id that is already saved is reused, so it stays the same across launches.
        if (id.empty()) {
            id = UserUUID::NewGuid();
            engine::PlayerPrefs::SetString(UserUUID::kPrefKey, id);
            engine::PlayerPrefs::Save();
        }
        checkRealName(id);
    }
    // The plug-in's table may come later than the first screen; join it when it does.
    ListenForUserUUIDChanges();
    if (m_SoundToggle) {
        // Shows the saved state; the switch's click alone writes volumes.
        m_SoundToggle->isDisable(TGUserDataManager::SP().IsSound());
    }
}

void Welcome::ensureAchievementCard() {
    Vela::VLDirector* director = Vela::VLDirector::SP();
    Vela::VLUICanvas* canvas = director ? director->UICanvas() : nullptr;
    if (canvas == nullptr) {
        StageWarning(*this, "Welcome", "no UI canvas; the achievement card is not placed");
        return;
    }
    if (canvas->GetGameObject()->GetComponentInChildren<KivaAchievementCard>(true)) {
        return;
    }
    if (!engine::Instantiate(kAchievementLayout, canvas->GetTransform())) {
        StageWarning(*this, "Welcome",
                     "no template \"AchievementLayout\"; achievements are not "
                     "announced");
    }
}

void Welcome::checkRealName(const std::string& id) {
    StoreServices("Tap", "CheckRealNameInfoByUUID", {id});
}

void Welcome::Update() {
    // The plug-in is tested first, so a request stays pending until there is one to serve it. The
    // exchange reads and clears in one step: requests made before it collapse into one new id, and
    // a later one raises the flag for the next frame.
    if (!Vela::VLPluginSDK::VLPluginSDKMgr::VLOtherSDKPlugin() ||
        !s_changeUserUUID.exchange(false)) {
        return;
    }
    const std::string id = UserUUID::NewGuid();
    engine::PlayerPrefs::SetString(UserUUID::kPrefKey, id);
    engine::PlayerPrefs::Save();
    checkRealName(id);
}

void Welcome::ClickStart() {
    if (Vela::VLDirector* director = Vela::VLDirector::SP()) {
        director->LoadScene("StageScene");
    }
}

void Welcome::ClickStartAnim() {
    if (Vela::VLDirector* director = Vela::VLDirector::SP()) {
        director->LoadScene("Level0");
    }
}

void Welcome::ClickOppoMore() {
    StoreServices("OppoGameCenter", "JumpLeisureSubject", {});
}

void Welcome::onClickSound(bool b) {
    TGUserDataManager& user = TGUserDataManager::SP();
    user.IsSound(b);
    // The flag is inverted: true means mute and gives volume 0, false gives 60.
    const int volume = b ? 0 : kSoundOnVolume;
    TGAudioVolumes::Apply(volume, volume);
    user.SoundVolume(volume);
    // Saving comes last, after both the switch state and the volume are set in the user data.
    Vela::VLExecuteMgr::SP().ExecuteHandler(TGExecuteTag::SaveUserData);
}

void Welcome::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Welcome>("Welcome")
        .Field("m_SoundToggle", &Welcome::m_SoundToggle)
        .Field("isTest", &Welcome::isTest)
        .Method("ClickStart", &Welcome::ClickStart)
        .Method("ClickStartAnim", &Welcome::ClickStartAnim)
        .Method("ClickOppoMore", &Welcome::ClickOppoMore)
        .Method("onClickSound", &Welcome::onClickSound);
}
