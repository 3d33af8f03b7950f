#pragma once

#include <map>
#include <string>

#include "framework/config/tab_manager.h"

/// A row of "Configs/ChannelPlatformCfg": which platform class and which scene
/// adjustments a channel (app store) uses. The row "default" serves the others.
class ChannerlPlatformVo : public Vela::ITabItemWith1Key<std::string> {
public:
    std::string Name;
    /// Registered platform name, "VLChannel.DefualtPlatform" or "VLChannel.Oppo".
    std::string ClassName;
    /// Resource path of the channel's adjustment table.
    std::string ChannelCfgPath;

    std::string GetKey1() const override { return Name; }
    static const Vela::VLFieldList<ChannerlPlatformVo>& Fields();
};

class ChannerlPlatformVoCfgMgr
    : public Vela::CCfg1KeyMgrTemplate<ChannerlPlatformVoCfgMgr, std::string, ChannerlPlatformVo> {
public:
    ChannerlPlatformVoCfgMgr() = default;
};

/// One scene adjustment of a channel, applied to the objects whose ChannelLink has its id.
class ChannelInfoVo : public Vela::ITabItemWith1Key<int> {
public:
    static constexpr int TypeScript = 0;    ///< add the component named by Info
    static constexpr int TypeTemplate = 1;  ///< replace the object by the template at Info

    int ID = 0;
    int Type = -1;
    std::string Info;
    /// Handed to an added component that takes channel parameters.
    std::map<std::string, std::string> Others;

    int GetKey1() const override { return ID; }
    static const Vela::VLFieldList<ChannelInfoVo>& Fields();
};

class ChannelInfoVoCfgMgr
    : public Vela::CCfg1KeyMgrTemplate<ChannelInfoVoCfgMgr, int, ChannelInfoVo> {
public:
    ChannelInfoVoCfgMgr() = default;
};
