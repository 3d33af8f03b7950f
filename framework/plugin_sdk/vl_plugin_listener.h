#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace Vela::VLPluginSDK {

/// Handler of one named plug-in event; receives the event data.
using VLPluginEventHandler = std::function<void(const std::string& data)>;

/// The table of named plug-in events ("ChangeUserUUID"). Handlers are added on the main
/// thread; events arrive on the plug-in's threads and the handler runs there, so a
/// handler must only hand the data over (set a flag, queue to the main thread).
class VLPluginListener {
public:
    /// Adds the handler of `tag`. A tag takes one handler: a second add is refused
    /// (false, with a warning) and the first handler stays.
    bool AddEvent(const std::string& tag, VLPluginEventHandler handler);
    /// Runs the handler of `tag` with `data`; a tag without handler is dropped.
    void onCallFunc(const std::string& tag, const std::string& data);

private:
    std::mutex m_Lock;  // events come from plug-in threads while the game may add
    std::map<std::string, VLPluginEventHandler> mHandlerMaps;
};

}  // namespace Vela::VLPluginSDK
