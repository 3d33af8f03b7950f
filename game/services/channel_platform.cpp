/*
 * Creates a channel's platform object from a registered name; names must be registered before
 * ChannelManager::Init asks for them, or it gets none.
 */
#include "game/services/channel_platform.h"

#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"

namespace VLChannel {

void Oppo::VerifiedInfo() {
    if (auto store = Vela::VLPluginSDK::VLPluginSDKMgr::VLOtherSDKPlugin())
        store->CustomMethod("OppoGameCenter", "DoGetVerifiedInfo", {});
}

ChannelPlatformRegistry& ChannelPlatformRegistry::Main() {
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed.
    static auto* registry = new ChannelPlatformRegistry;
    return *registry;
}

std::unique_ptr<ChannelPlatform> ChannelPlatformRegistry::Create(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

void RegisterChannelPlatforms(ChannelPlatformRegistry& registry) {
    registry.Register<DefualtPlatform>("VLChannel.DefualtPlatform");
    registry.Register<Oppo>("VLChannel.Oppo");
}

}  // namespace VLChannel
