#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
class TypeRegistry;
class PointerEventData;
}  // namespace engine
namespace Vela {
class VLEventArgs;
}

/// The small card on the persistent UI canvas that announces a new
/// achievement: it slides in with the achievement's picture and back two
/// seconds later; a tap opens the achievement screen.
class KivaAchievementCard : public engine::Behaviour {
public:
    /// Local x the card slides to, and the slide's timing in seconds.
    static constexpr float kOutX = -165;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kInDelay = 0.05f;
    static constexpr float kBackDelay = 2;

    engine::Ref<engine::Image> m_Img;

    void JudgeAcgievement(const std::string& tag, const Vela::VLEventArgs& args);
    void ChangeImg(const std::string& path);
    void PlayTween();
    void onClickImg(engine::GameObject* go, engine::PointerEventData& eventData);

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
};

/// The paged achievement screen's card; behaves as KivaAchievementCard.
class AchievementCard : public KivaAchievementCard {
public:
    static void RegisterType(engine::TypeRegistry& registry);
};
