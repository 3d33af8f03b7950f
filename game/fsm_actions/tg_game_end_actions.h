#pragma once

// TGGameWin and TGGameLose: end the level. The drag in progress is called
// off, scene objects stop taking pointers, the touch lock is lifted, the
// result is reported, the end panel is shown and "GameOver" raised. Only the
// first end of a level scene counts; a later one (two machines ending in the
// same frame) only finishes, with a log line.

#include "fsm/fsm_action.h"

class TGGameWin : public fsm::FsmStateAction {
public:
    /// Shown on the win panel; sprites only.
    fsm::FsmObject sprite;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override { p("sprite", sprite); }
    void OnEnter() override;
};

class TGGameLose : public fsm::FsmStateAction {
public:
    /// Shown on the lose panel; sprites only.
    fsm::FsmObject sprite;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override { p("sprite", sprite); }
    void OnEnter() override;
};

/// Forgets which level scene has ended (tests start from a clean slate).
void ResetLevelEndRecord();
