#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine
class KivaAchievementItem;

/// A level's box on a stage screen: its pass mark (achievement rows unused).
class LevelInfoBox : public engine::Behaviour {
public:
    std::vector<engine::Ref<KivaAchievementItem>> m_AchievementItems;
    engine::Ref<engine::GameObject> m_Pass;

    void UpdatePass(bool passed);
    void UpdateAchievement(const std::string& levelID) { (void)levelID; }

    static void RegisterType(engine::TypeRegistry& registry);
};

/// Shows the month of the current level as the sprite "mon" + month ("_zh"
/// added in Chinese). Without a current level the image keeps its look.
class LevelNumImg : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Awake() override;
};

/// Shows the day of the month of the current level. Without a current level
/// the text keeps its look.
class LevelNumTxt : public engine::Behaviour {
public:
    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Awake() override;
};

/// The rate / more-games button: opens a web address.
class MoreGameBox : public engine::Behaviour {
public:
    /// Opens `url` when it is an http or https address; anything else is logged
    /// and refused.
    void ClickRate(const std::string& url);

    static void RegisterType(engine::TypeRegistry& registry);
};

/// The level number (from 1) of the level being played, or 0 without one.
int CurrentLevelNumber();
