/*
 * Hands one registry to the RegisterType of each level script type in turn, so that a single call
 * makes them all known. A new script type needs its include and its call added here.
 */
#include "game/levels/register_level_types.h"

#include "engine/scene/type_registry.h"
#include "game/levels/hp_12_level.h"
#include "game/levels/level_scripts.h"
#include "game/levels/move_to_target_by_curve.h"
#include "game/levels/pw_code_pads.h"
#include "game/levels/pw_tiny_game_lv14.h"
#include "game/levels/qd_lv45_ck_number.h"

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    MoveToTargetByCurve::RegisterType(registry);
    PWMMPController::RegisterType(registry);
    PWMMPLV27::RegisterType(registry);
    QDLv45CkNumber::RegisterType(registry);
    Hp_12Level::RegisterType(registry);
    // The controller and its obstacle are separate types, so each needs its own call.
    PWTinyGameLV14::RegisterType(registry);
    PWLV14::RegisterType(registry);
    Level23::RegisterType(registry);
    PWtrainWindow::RegisterType(registry);
    PWlocalize::RegisterType(registry);
    PWimageLocalize::RegisterType(registry);
    PWchangeBGM::RegisterType(registry);
    PWrefreshPanel::RegisterType(registry);
    Test::RegisterType(registry);
}
