/*
 * Maps the device language to a table code and steers an FSM to a named state. The mapping is kept
 * apart from the device query, so a code can be had for any language value.
 */
#include "game/core/tg_help_utils.h"

#include "engine/app/application.h"
#include "fsm/fsm_component.h"

std::string TGHelpUtils::SystemLanguage() {
    return LanguageCode(engine::Application::SystemLanguage());
}

std::string TGHelpUtils::LanguageCode(engine::Language language) {
    switch (language) {
        case engine::Language::Chinese:
        case engine::Language::ChineseSimplified:
            return "zh-cn";
        case engine::Language::ChineseTraditional:
            return "zh-hk";
        case engine::Language::Japanese:
            return "jp";
        case engine::Language::Korean:
            return "ko";
        // Languages without a case of their own share the English texts.
        default:
            return "en";
    }
}

void TGHelpUtils::ChangeFSMState(fsm::Fsm* fsm, std::string_view stateName) {
    if (fsm == nullptr)
        return;
    // The state is switched directly only after initialisation; before that the name is set as the
    // starting state.
    if (fsm->IsInitialised())
        fsm->SetState(stateName);
    else
        fsm->SetStartState(stateName);
}
