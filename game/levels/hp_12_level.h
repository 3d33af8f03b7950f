#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Slider;
class TypeRegistry;
}  // namespace engine
namespace fsm {
class Fsm;
}

/// A health countdown on a slider: one point a second from `MaxHp`, telling
/// the machine of the object "Hp" at 20 ("20Hp") and at 0 ("0Hp"). Shown
/// again after DesHp, it counts down from the start once more.
class Hp_12Level : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> HpSlider;
    int MaxHp = 65;
    int NowHp = 65;
    engine::Ref<fsm::Fsm> fsm;

    /// One tick of the countdown.
    void Timer();
    /// Hides the countdown and fills it up again.
    void DesHp();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void OnEnable() override;

private:
    engine::Routine Countdown();
    bool Ready();
};
