/*
 * Keeps a count and pushes state changes to the machines that depend on it. Each change goes
 * through Value, which lets Advance light the newly reached markers and test for a loss or a full
 * row. NowValue is the baseline for the loss test and for MomMove; it moves only through Start and
 * SetNowValue.
 */
#include "game/levels/qd_lv45_ck_number.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"
#include "fsm/fsm_component.h"

void QDLv45CkNumber::Start() {
    myFsm = GetComponent<fsm::Fsm>();
    NowValue = 0;
    _value = 0;
}

void QDLv45CkNumber::Value(int value) {
    // Advance needs the old count as its starting index, so the new one is stored afterwards.
    Advance(_value, value);
    _value = value;
}

void QDLv45CkNumber::Advance(int inv, int tov) {
    const int count = static_cast<int>(FsmComponent.size());
    for (int i = inv < 0 ? 0 : inv; i < tov; ++i) {
        if (i >= count || !FsmComponent[i]) {
            engine::Log::Warning("QDLv45CkNumber on '" + Name() + "': no marker " +
                                 std::to_string(i));
            break;
        }
        FsmComponent[i]->SetState("S 1");
    }
    if (!myFsm)
        return;
    // With NowValue at 0, a value of 2 passes and 3 loses.
    if (tov - NowValue > 2)
        myFsm->SetState("ToLose");
    if (tov == count)
        myFsm->SetState("ToDisplay");
}

void QDLv45CkNumber::MomMove() {
    if (!monMoveFsm) {
        engine::Log::Warning("QDLv45CkNumber on '" + Name() + "': no monMoveFsm");
        return;
    }
    monMoveFsm->SetState(_value - NowValue < 2 ? "S 1" : "S 2");
}

void QDLv45CkNumber::RegisterType(engine::TypeRegistry& registry) {
    // Value is both getter and setter, so the cast picks the overload that takes an int.
    registry.Register<QDLv45CkNumber>("QDLv45CkNumber")
        .Field("FsmComponent", &QDLv45CkNumber::FsmComponent)
        .Field("monMoveFsm", &QDLv45CkNumber::monMoveFsm)
        .Method("AddInt", &QDLv45CkNumber::AddInt)
        .Method("SetValue", static_cast<void (QDLv45CkNumber::*)(int)>(&QDLv45CkNumber::Value))
        .Method("SetNowValue", &QDLv45CkNumber::SetNowValue)
        .Method("MomMove", &QDLv45CkNumber::MomMove);
}
