#pragma once

// The hotspot hint: for a short while a ring pulses over every object of the
// level that offers a move now (what can be tapped, where the bag's items and
// the dragged sprites can go), while the level takes no input. It reads the
// same moves as the level checker and changes nothing of the puzzle.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

class HotspotHint : public engine::Behaviour {
public:
    static constexpr float kSeconds = 2.0f;
    static constexpr const char* kRingSprite = "Sprites/UI/hotspot_ring";

    /// Frames the rings wait before they look: a panel or an ad closed in the
    /// frame that asked for them still covers the level until then.
    static constexpr int kSettleFrames = 2;

    /// Once no full-screen ad holds the game and kSettleFrames more have
    /// passed, rings every scene object that offers a move then, for kSeconds,
    /// with the level's input locked meanwhile.
    static void Show();
    /// Whether a hint is on (waiting to look, or ringing).
    static bool Showing();
    /// The scene objects that offer a move now: what the rings mark.
    static std::vector<engine::GameObject*> Targets();
    /// The objects the showing hint rings (none while it waits, or without one).
    static std::vector<engine::GameObject*> Ringed();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Ring();

    std::vector<engine::Ref<engine::GameObject>> rings_;
    std::vector<engine::Ref<engine::GameObject>> targets_;
    int frames_ = 0;
    float elapsed_ = 0;
    bool locked_ = false;
};
