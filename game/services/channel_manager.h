#pragma once

#include <memory>
#include <set>
#include <string>

#include "framework/core/singleton.h"
#include "game/services/channel_vo.h"

namespace engine {
class GameObject;
}
namespace VLChannel {
class ChannelPlatform;
}

/// Picks the channel's row of the platform table at start-up, makes its platform
/// object and loads its scene adjustments, which ChannelLink components then apply to
/// themselves. Classes named by the tables come only from the platform registry and
/// the component registry. Main thread only.
class ChannelManager : public Vela::VLSingleton<ChannelManager> {
public:
    /// Loads the platform table at `platformPath` and the channel's row (or "default").
    /// Without a table or a row: a log line, no platform, no adjustments. A later call
    /// starts afresh.
    void Init(const std::string& platformPath);

    /// Applies adjustment `id` to `data`: adds a component (type 0) or replaces the
    /// object by a template copy under the same parent (type 1). Anything else, or an
    /// id without a row, leaves the object as it is.
    void ApplyChannelLink(int id, engine::GameObject* data);

    /// The channel's platform object, none when its row named no known class.
    static VLChannel::ChannelPlatform* Platform();
    /// The plug-in's channel name, asked anew on each read.
    static std::string ChannelName();

    /// The channel's row, none when there was none.
    const ChannerlPlatformVo* Row() const { return m_Row.get(); }
    /// The adjustment table in use, none without one.
    const ChannelInfoVoCfgMgr* ChannelInfos() const { return m_Infos.get(); }

private:
    friend class Vela::VLSingleton<ChannelManager>;
    ChannelManager();
    ~ChannelManager();

    void applyScript(const ChannelInfoVo& info, engine::GameObject& data);
    void applyTemplate(const ChannelInfoVo& info, engine::GameObject& data);
    std::string where(int id) const;

    std::unique_ptr<ChannerlPlatformVoCfgMgr> m_Platforms;
    std::unique_ptr<ChannelInfoVoCfgMgr> m_Infos;
    std::shared_ptr<const ChannerlPlatformVo> m_Row;
    std::unique_ptr<VLChannel::ChannelPlatform> m_Platform;
    std::set<int> m_Applying;  // ids being applied now: a template may not re-apply its own
};
