/*
 * Lets scene objects take on channel-specific behaviour. A ChannelLink hands its target to
 * ChannelManager on waking, and the manager may then add one of the other scripts to that target,
 * passing the table's parameters through IChannelLink. The button scripts wire their button in
 * Start and do the work on each click; an address is read and checked only at that moment.
 */
#include "game/services/channel_link.h"

#include <algorithm>
#include <cctype>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "game/services/channel_manager.h"

namespace VLChannel {

bool IsWebUrl(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 &&
           url.size() > colon + 3;
}

void ChannelLink::Awake() {
    if (m_Applied)
        return;
    m_Applied = true;
    engine::GameObject* target = Go ? Go.Get() : GetGameObject();
    ChannelManager::SP().ApplyChannelLink(ID, target);
}

void RateOpenUrlScript::ChannelLink(const std::map<std::string, std::string>& others) {
    auto it = others.find("Key1");
    m_URL = it == others.end() ? std::string() : it->second;
}

void RateOpenUrlScript::Start() {
    m_Btn = GetComponent<engine::Button>();
    if (!m_Btn) {
        engine::Log::Warning("RateOpenUrlScript: " + GetGameObject()->Name() + " has no button");
        return;
    }
    engine::Ref<RateOpenUrlScript> self(this);
    // The Ref is tested on the click, so a listener that outlasts the script does nothing.
    m_Btn->OnClick().AddListener([self] {
        if (self)
            self->OpenUrl();
    });
}

void RateOpenUrlScript::OpenUrl() {
    if (!IsWebUrl(m_URL)) {
        engine::Log::Warning("RateOpenUrlScript: not an http(s) address, not opened: \"" + m_URL +
                             "\"");
        return;
    }
    engine::Application::OpenURL(m_URL);
}

void OppoJumpLeisureSubjectScript::Start() {
    m_Btn = GetComponent<engine::Button>();
    if (!m_Btn) {
        engine::Log::Warning("OppoJumpLeisureSubjectScript: " + GetGameObject()->Name() +
                             " has no button");
        return;
    }
    // Captures nothing and fetches the plug-in per click, so no check on the script is needed.
    m_Btn->OnClick().AddListener([] {
        if (auto store = Vela::VLPluginSDK::VLPluginSDKMgr::VLOtherSDKPlugin())
            store->CustomMethod("OppoGameCenter", "JumpLeisureSubject", {});
    });
}

void HideObjectScript::Start() {
    GetGameObject()->SetActive(false);
}

}  // namespace VLChannel
