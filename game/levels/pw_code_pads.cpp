/*
 * Two digit pads built on the same two helpers. A key goes from its ADD method to Add, which has
 * ShowDigit draw the digit in slot `wei` and advances `wei` only if that worked. So `wei` is both
 * the number of digits shown and the next free slot. PWMMPLV27 also collects the digits as text,
 * which checkck compares with the password to choose the event it sends.
 */
#include "game/levels/pw_code_pads.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_registry.h"
#include "fsm/fsm_component.h"

namespace {

// Skips unset slots, so a partly wired pad can still be cleared.
void EmptySlots(const std::vector<engine::Ref<engine::SpriteRenderer>>& slots) {
    for (const auto& slot : slots) {
        if (slot)
            slot->SetSprite(nullptr);
    }
}

/// Shows digit `digit` in slot `slot`; false (with a warning) when either is missing.
bool ShowDigit(const engine::Component& self, const char* type,
               const std::vector<engine::Ref<engine::Sprite>>& nums,
               const std::vector<engine::Ref<engine::SpriteRenderer>>& weis, int slot, int digit) {
    // The digit is the index into `nums`, so the sprites must be in order from 0. A negative slot
    // is not tested for: callers pass `wei`, which starts at 0 and only grows until cleared.
    if (digit < 0 || digit >= static_cast<int>(nums.size()) ||
        slot >= static_cast<int>(weis.size()) || !weis[slot]) {
        engine::Log::Warning(std::string(type) + " on '" + self.Name() + "': no slot " +
                             std::to_string(slot) + " or no sprite for digit " +
                             std::to_string(digit));
        return false;
    }
    weis[slot]->SetSprite(nums[digit]);
    return true;
}

}  // namespace
void PWMMPController::clear() {
    EmptySlots(weis);
    wei = 0;
}

void PWMMPController::Add(int digit) {
    // Further keys are ignored once five digits are in, until clear. This limit and the one in
    // check must change together.
    if (wei > 4)
        return;
    if (ShowDigit(*this, "PWMMPController", nums, weis, wei, digit))
        ++wei;
}

// Runs on each enable, so the pad opens empty every time, while PWMMPController clears itself only
// in Start.
void PWMMPLV27::clear() {
    EmptySlots(weis);
    wei = 0;
    value.clear();
}

void PWMMPLV27::Add(int digit) {
    if (wei > 2)
        return;
    // Leaving here keeps `value` and `wei` in step: a digit that could not be shown is not
    // recorded either.
    if (!ShowDigit(*this, "PWMMPLV27", nums, weis, wei, digit))
        return;
    ++wei;
    // Turns 7 into the character '7'; this holds for 0 to 9, the range the ADD methods pass.
    value += static_cast<char>('0' + digit);
}

void PWMMPLV27::checkck() {
    if (!fSM) {
        engine::Log::Warning("PWMMPLV27 on '" + Name() + "': no fSM to tell");
        return;
    }
    // Compares text, so leading zeros count: "042" is not "42". An unfinished entry is judged as
    // it stands, and a password of more than three digits can never match. The digits stay in
    // place until clear, so asking again gives the same answer.
    fSM->SendEvent(value == password ? "win" : "lose");
}

// Add itself is not registered; by name, digits are entered through the ADD methods, which take no
// argument.
void PWMMPController::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PWMMPController>("PWMMPController")
        .Field("nums", &PWMMPController::nums)
        .Field("weis", &PWMMPController::weis)
        .Method("clear", &PWMMPController::clear)
        .Method("check", &PWMMPController::check)
        .Method("ADD0", &PWMMPController::ADD0)
        .Method("ADD1", &PWMMPController::ADD1)
        .Method("ADD2", &PWMMPController::ADD2)
        .Method("ADD3", &PWMMPController::ADD3)
        .Method("ADD4", &PWMMPController::ADD4)
        .Method("ADD5", &PWMMPController::ADD5)
        .Method("ADD6", &PWMMPController::ADD6)
        .Method("ADD7", &PWMMPController::ADD7)
        .Method("ADD8", &PWMMPController::ADD8)
        .Method("ADD9", &PWMMPController::ADD9);
}

void PWMMPLV27::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PWMMPLV27>("PWMMPLV27")
        .Field("nums", &PWMMPLV27::nums)
        .Field("weis", &PWMMPLV27::weis)
        .Field("password", &PWMMPLV27::password)
        .Field("fSM", &PWMMPLV27::fSM)
        .Method("clear", &PWMMPLV27::clear)
        .Method("check", &PWMMPLV27::check)
        .Method("checkck", &PWMMPLV27::checkck)
        .Method("ADD0", &PWMMPLV27::ADD0)
        .Method("ADD1", &PWMMPLV27::ADD1)
        .Method("ADD2", &PWMMPLV27::ADD2)
        .Method("ADD3", &PWMMPLV27::ADD3)
        .Method("ADD4", &PWMMPLV27::ADD4)
        .Method("ADD5", &PWMMPLV27::ADD5)
        .Method("ADD6", &PWMMPLV27::ADD6)
        .Method("ADD7", &PWMMPLV27::ADD7)
        .Method("ADD8", &PWMMPLV27::ADD8)
        .Method("ADD9", &PWMMPLV27::ADD9);
}
