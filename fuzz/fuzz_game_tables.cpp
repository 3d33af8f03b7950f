// Any text given to any of the game's tables, each through its own manager,
// must load or report a failure, never crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/achievement_vo.h"
#include "game/core/answer_vo.h"
#include "game/core/bag_item_combine_vo.h"
#include "game/core/bag_item_vo.h"
#include "game/core/level_vo.h"
#include "game/core/tg_config.h"
#include "game/core/tip_vo.h"
#include "game/services/channel_vo.h"

namespace {

template <class Manager>
void Load(std::string_view text) {
    Manager manager;
    (void)manager.Init(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Load<LevelVoCfgMgr>(text);
    Load<KivaAchievementVoCfgMgr>(text);
    Load<AchievementVoCfgMgr>(text);
    Load<AnswerVoCfgMgr>(text);
    Load<BagItemVoCfgMgr>(text);
    Load<BagItemCombineVoCfgMgr>(text);
    Load<TipVoCfgMgr>(text);
    Load<ChannerlPlatformVoCfgMgr>(text);
    Load<ChannelInfoVoCfgMgr>(text);
    std::string error;
    (void)TGConfig::Parse(text, error);
    return 0;
}
