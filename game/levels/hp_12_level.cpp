/*
 * Runs a one-point-a-second countdown: enabling the component refills NowHp and starts a
 * coroutine, which waits a tick and calls Timer until NowHp is 0. Timer lowers the count, then
 * updates the slider, then tells the machine. Ready stands before all of it, so without a positive
 * MaxHp and a machine no countdown starts.
 */
#include "game/levels/hp_12_level.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/slider.h"
#include "fsm/fsm_component.h"

namespace {

// Seconds between two ticks, and before the first.
constexpr float kTick = 1.0f;

}  // namespace

bool Hp_12Level::Ready() {
    if (MaxHp <= 0) {
        engine::Log::Warning("Hp_12Level on '" + Name() + "': MaxHp " + std::to_string(MaxHp) +
                             " leaves nothing to count down");
        return false;
    }
    // The slider is optional, as each use tests it; a missing machine fails Ready. References
    // already set are kept.
    if (!HpSlider)
        HpSlider = GetComponent<engine::Slider>();
    if (!fsm) {
        engine::GameObject* hp = engine::GameObject::Find("Hp");
        fsm = hp ? hp->GetComponent<fsm::Fsm>() : nullptr;
        if (!fsm) {
            engine::Log::Warning("Hp_12Level on '" + Name() + "': no object \"Hp\" with a machine");
            return false;
        }
    }
    return true;
}

void Hp_12Level::OnEnable() {
    if (!Ready())
        return;
    NowHp = MaxHp;
    if (HpSlider) {
        HpSlider->MaxValue(static_cast<float>(MaxHp));
        HpSlider->Value(static_cast<float>(NowHp));
    }
    StartRoutine(Countdown(), "Countdown");
}

engine::Routine Hp_12Level::Countdown() {
    while (NowHp > 0) {
        co_await engine::Seconds(kTick);
        Timer();
    }
}

void Hp_12Level::Timer() {
    // Keeps a further call at 0 from sending "0Hp" again.
    if (NowHp <= 0)
        return;
    --NowHp;
    if (HpSlider)
        HpSlider->Value(static_cast<float>(NowHp));
    if (!fsm)
        return;
    // The count drops before this test, so a start at 20 goes straight to 19 and sends no "20Hp".
    if (NowHp == 20)
        fsm->SendEvent("20Hp");
    else if (NowHp == 0)
        fsm->SendEvent("0Hp");
}

void Hp_12Level::DesHp() {
    GetGameObject()->SetActive(false);
    NowHp = MaxHp > 0 ? MaxHp : 65;
}

void Hp_12Level::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Hp_12Level>("Hp_12Level")
        .Field("HpSlider", &Hp_12Level::HpSlider)
        .Field("MaxHp", &Hp_12Level::MaxHp)
        .Field("fsm", &Hp_12Level::fsm)
        .Method("DesHp", &Hp_12Level::DesHp);
}
