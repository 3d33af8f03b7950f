/*
 * Fills the component and platform registries that ChannelManager searches by name, so it must run
 * before ChannelManager::Init and before any link applies a script row.
 */
#include "game/services/register_service_types.h"

#include "engine/scene/type_registry.h"
#include "game/services/channel_link.h"
#include "game/services/channel_platform.h"

void RegisterServiceTypes(engine::TypeRegistry& registry) {
    using namespace VLChannel;
    registry.Register<ChannelLink>("VLChannel.ChannelLink")
        .Field("ID", &ChannelLink::ID)
        .Field("Go", &ChannelLink::Go);
    registry.Register<RateOpenUrlScript>("VLChannel.RateOpenUrlScript")
        .Method("OpenUrl", &RateOpenUrlScript::OpenUrl);
    registry.Register<OppoJumpLeisureSubjectScript>("VLChannel.OppoJumpLeisureSubjectScript");
    registry.Register<HideObjectScript>("VLChannel.HideObjectScript");
    // Platform classes go to their own global registry, whichever component registry was passed
    // in.
    RegisterChannelPlatforms(ChannelPlatformRegistry::Main());
}
