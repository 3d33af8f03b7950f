/*
 * Keeps one handler per event tag and, when an event arrives, finds its handler under the lock and
 * runs it on the calling thread.
 */
#include "framework/plugin_sdk/vl_plugin_listener.h"

#include "engine/core/log.h"

namespace Vela::VLPluginSDK {

bool VLPluginListener::AddEvent(const std::string& tag, VLPluginEventHandler handler) {
    std::lock_guard lock(m_Lock);
    if (!mHandlerMaps.emplace(tag, std::move(handler)).second) {
        engine::Log::Warning("VLPluginListener: a handler for \"" + tag + "\" is already added");
        return false;
    }
    return true;
}

void VLPluginListener::onCallFunc(const std::string& tag, const std::string& data) {
    VLPluginEventHandler handler;
    {
        std::lock_guard lock(m_Lock);
        auto it = mHandlerMaps.find(tag);
        if (it == mHandlerMaps.end())
            return;
        // Copied, so the call below needs neither the lock nor the map entry.
        handler = it->second;
    }
    // Outside the lock, so a handler may add events.
    if (handler)
        handler(data);
}

}  // namespace Vela::VLPluginSDK
