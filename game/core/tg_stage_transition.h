#pragma once

// Stage transitions: a level scene may lay several stages side by side along x,
// a fixed distance apart; the transition moves the main camera between them,
// keeps the FSM global "TGGlobalCurStage" up to date and tells the HUD which
// stage buttons to show.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}  // namespace engine

namespace fsm {
class Fsm;
class FsmVariable;
}  // namespace fsm

/// The common part of the transitions; variants decide how the move happens.
class TGStageTransitionBase : public engine::Behaviour {
public:
    /// Places the camera on `stage` of `totalStage` (clamped to 1 ... totalStage;
    /// a total below 1 counts as 1) and sets the HUD's stage buttons.
    void Init(int stage, int totalStage);
    /// Moves to `stage` (clamped) and answers the stage reached. A stage beyond
    /// either end places the camera again on the current one.
    int Transform(int stage);

    int CurStage() const { return m_CurStage; }
    int TotalStage() const { return m_TotalStage; }
    float Interval() const { return m_Interval; }

protected:
    /// A variant's set-up, run by Init after the common part.
    virtual void init() {}
    /// Performs the move; true when the HUD's stage buttons should update at once.
    virtual bool transformLogic() = 0;

    /// Puts the camera at x = interval x (stage - 1) and lets the HUD clear its
    /// switching bit.
    void updateCamera();
    /// Raises the stage-button code: -1 single stage, 0 first, 1 middle, 2 last.
    void updateGUIStageBtn();

    engine::Ref<engine::Camera> m_Camera;
    float m_Interval = 0;

private:
    void setCurStage(int stage);

    int m_CurStage = 0;
    int m_TotalStage = 0;
    std::shared_ptr<fsm::FsmVariable> m_PMCurStage;
    bool m_warnedNoCamera = false;
};

/// Jumps the camera at once; added to level scenes that carry no transition.
class TGStageTransitionDefault : public TGStageTransitionBase {
protected:
    bool transformLogic() override;
};

/// The jump of older levels, with stages always 7.5 apart.
class TGStageTransitionOld : public TGStageTransitionBase {
public:
    static constexpr float kInterval = 7.5f;

protected:
    void init() override;
    bool transformLogic() override;
};

/// Lets the level's own FSM (on the same object) play the move: the FSM enters
/// "StartStageTransform" and calls TransformMiddle() when the view should change.
/// Without such an FSM the camera jumps at once (logged once).
class TGStageTransitionFsm : public TGStageTransitionBase {
public:
    static constexpr const char* kStartState = "StartStageTransform";

    /// Moves the camera and sets the stage buttons: the middle of the FSM's move.
    void TransformMiddle();
    /// The end of the FSM's move; nothing to do.
    void TransformEnd() {}

protected:
    void init() override;
    bool transformLogic() override;

private:
    engine::Ref<fsm::Fsm> m_FsmComponent;
    bool m_warnedNoFsm = false;
};
