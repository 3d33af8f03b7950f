#pragma once

#include <memory>
#include <string>

#include "framework/core/object_ref.h"
#include "framework/core/singleton.h"

namespace Vela {
class VLEventArgs;
}
class KivaAchievementVo;

/// Records achievements the level machines grant ("Achievement" with the id)
/// and remembers the last new one until the achievement card announces it.
/// Main thread only.
class AchievementMgr : public Vela::VLSingleton<AchievementMgr> {
public:
    /// The game uses SP(); tests may build their own instance.
    AchievementMgr() = default;

    /// Subscribes to "Achievement"; start-up calls it once, after the event bus
    /// exists. A second call changes nothing.
    void Init();
    /// The record of the achievement earned last and not yet announced, or
    /// none; clears it.
    std::shared_ptr<const KivaAchievementVo> GetAchievementVo();
    void ResetAchievementVo() { m_CurAchievementVo.reset(); }

    std::shared_ptr<const KivaAchievementVo> m_CurAchievementVo;

private:
    void onAchievement(const std::string& tag, const Vela::VLEventArgs& args);

    Vela::VLLifetime m_life;
};
