/*
 * Pairs column names with row members for the table loader, in lists built on the first call and
 * shared afterwards.
 */
#include "game/services/channel_vo.h"

const Vela::VLFieldList<ChannerlPlatformVo>& ChannerlPlatformVo::Fields() {
    static const Vela::VLFieldList<ChannerlPlatformVo> fields{
        {"Name", &ChannerlPlatformVo::Name},
        {"ClassName", &ChannerlPlatformVo::ClassName},
        {"ChannelCfgPath", &ChannerlPlatformVo::ChannelCfgPath}};
    return fields;
}

const Vela::VLFieldList<ChannelInfoVo>& ChannelInfoVo::Fields() {
    // A Type left at its default -1 matches neither 0 nor 1, so ChannelManager leaves the object
    // as it is.
    static const Vela::VLFieldList<ChannelInfoVo> fields{{"ID", &ChannelInfoVo::ID},
                                                         {"Type", &ChannelInfoVo::Type},
                                                         {"Info", &ChannelInfoVo::Info},
                                                         {"Others", &ChannelInfoVo::Others}};
    return fields;
}
