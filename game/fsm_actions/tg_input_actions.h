#pragma once

// TGTouchBan: locks touch input, for the whole game or for scene objects only.

#include "fsm/fsm_action.h"

/// With IsGlobal, sets the input module's Ban (UI included; lifted again by
/// the level's end and by every scene change). Otherwise switches the main
/// camera's 2D raycaster off (Ban) or on and raises "GameTouchBan" (not Ban).
class TGTouchBan : public fsm::FsmStateAction {
public:
    fsm::FsmBool IsGlobal;
    fsm::FsmBool Ban;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override { p("IsGlobal", IsGlobal)("Ban", Ban); }
    void OnEnter() override;
};

/// Lifts the global touch lock (the level's end, a scene change).
void ClearGlobalTouchBan();
