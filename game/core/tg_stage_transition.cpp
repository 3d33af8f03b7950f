/*
 * Keeps the stage number, the camera's x, the FSM global and the HUD's stage buttons in step. Init
 * has to come before Transform, since it supplies the total, the interval and the camera.
 * Transform stores the clamped stage first and then calls the variant's transformLogic, so a
 * camera move made at once or later by the FSM reads the same m_CurStage. The HUD is told through
 * events.
 */
#include "game/core/tg_stage_transition.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "fsm/fsm_component.h"
#include "fsm/fsm_globals.h"
#include "fsm/fsm_variables.h"
#include "fsm/state_machine.h"
#include "game/core/tg_config.h"
#include "game/core/tg_event.h"
#include "game/core/tg_help_utils.h"

namespace {

constexpr const char* kStageGlobal = "TGGlobalCurStage";

void Raise(const std::string& tag, const Vela::VLEventArgs& args) {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(tag, args);
}

}  // namespace

void TGStageTransitionBase::Init(int stage, int totalStage) {
    if (totalStage < 1) {
        engine::Log::Warning("stage transition: " + std::to_string(totalStage) +
                             " stages taken as 1");
        totalStage = 1;
    }
    m_TotalStage = totalStage;
    Vela::VLDirector* director = Vela::VLDirector::SP();
    m_Camera = director ? director->MainCamera() : nullptr;
    // The configured interval is only a starting value: init() below may replace it, as
    // TGStageTransitionOld does, so it must be read before that call and used by updateCamera()
    // after it.
    m_Interval = TGConfig::SP().TGStageTransitionInterval();
    m_PMCurStage = fsm::FsmGlobals::Int(kStageGlobal);
    if (!m_PMCurStage) {
        engine::Log::Warning(std::string("stage transition: no FSM global int '") + kStageGlobal +
                             "'; level FSMs do not see the stage");
    }
    // Always set, even when `stage` equals the 0 held before: the global and the
    // camera must match the start stage.
    m_CurStage = -1;
    setCurStage(stage);
    init();
    updateCamera();
    updateGUIStageBtn();
}

int TGStageTransitionBase::Transform(int stage) {
    // The request is compared before clamping. On stage 3 of 3, Transform(3) does nothing, while
    // Transform(4) clamps back to 3 and still runs transformLogic().
    if (stage != m_CurStage) {
        setCurStage(stage);
        if (transformLogic())
            updateGUIStageBtn();
    }
    return m_CurStage;
}

void TGStageTransitionBase::setCurStage(int stage) {
    if (stage == m_CurStage)
        return;
    if (stage <= 0)
        m_CurStage = 1;
    else if (stage > m_TotalStage)
        m_CurStage = m_TotalStage;
    else
        m_CurStage = stage;
    if (m_PMCurStage)
        m_PMCurStage->Int(m_CurStage);
}

void TGStageTransitionBase::updateCamera() {
    if (engine::Camera* camera = m_Camera.Get()) {
        engine::Transform* t = camera->GetTransform();
        engine::Vector3 p = t->Position();
        // Stage 1 sits at x = 0; with an interval of 7.5, stage 3 gives 7.5 * 2 = 15. The y and z
        // read above are written back unchanged.
        p.x = m_Interval * static_cast<float>(m_CurStage - 1);
        t->Position(p);
    } else if (!m_warnedNoCamera) {
        m_warnedNoCamera = true;
        engine::Log::Warning("stage transition: the scene has no MainCamera; no camera moves");
    }
    Raise(TGEvent::TGUI_GameUI_VisbleStageBtnBox, {true, TGHelpUtils::StageVisbleBox_Switch_Mask});
}

void TGStageTransitionBase::updateGUIStageBtn() {
    int code;
    // The single stage is tested first because its stage 1 would otherwise get code 0. With three
    // stages, stages 1, 2 and 3 give 0, 1 and 2.
    if (m_TotalStage <= 1)
        code = -1;
    else if (m_CurStage < 2)
        code = 0;
    else if (m_CurStage < m_TotalStage)
        code = 1;
    else
        code = 2;
    Raise(TGEvent::TGUI_GameUI_UpdateStageBtn, {code});
}

bool TGStageTransitionDefault::transformLogic() {
    updateCamera();
    return true;
}

void TGStageTransitionOld::init() {
    m_Interval = kInterval;
}

bool TGStageTransitionOld::transformLogic() {
    updateCamera();
    return true;
}

void TGStageTransitionFsm::init() {
    m_FsmComponent = GetGameObject()->GetComponent<fsm::Fsm>();
}

bool TGStageTransitionFsm::transformLogic() {
    fsm::Fsm* machine = m_FsmComponent.Get();
    if (machine == nullptr || !machine->Machine().HasState(kStartState)) {
        if (!m_warnedNoFsm) {
            m_warnedNoFsm = true;
            engine::Log::Warning(std::string("stage transition: '") + GetGameObject()->Name() +
                                 "' has no FSM with a state '" + kStartState +
                                 "'; the camera moves at once");
        }
        updateCamera();
        return true;
    }
    // The FSM global already holds the new stage here. Returning false leaves the buttons as they
    // are until the FSM calls TransformMiddle().
    TGHelpUtils::ChangeFSMState(machine, kStartState);
    return false;
}

void TGStageTransitionFsm::TransformMiddle() {
    updateCamera();
    updateGUIStageBtn();
}
