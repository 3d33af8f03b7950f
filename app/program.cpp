/*
 * Registers component types in the main registry and installs the frame systems on the given app,
 * in one fixed sequence that ends with the director. Keep a new type or system ahead of that last
 * step, since the game's launch class may need it.
 */
#include "app/program.h"

#include "demos/register_demo_types.h"
#include "engine/app/app.h"
#include "engine/events/interaction.h"
#include "engine/render/presentation.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/director/framework_setup.h"
#include "fsm/fsm_debug.h"
#include "game/register_game_types.h"
#include "tween/transform_tweens.h"

namespace escape {

void SetUpProgram(engine::App& app, const ProgramOptions& options) {
    engine::TypeRegistry& types = engine::TypeRegistry::Main();
    engine::RegisterEngineTypes(types);
    engine::RegisterPresentationTypes(types);
    engine::RegisterInteractionTypes(types);
    engine::InstallInteraction(app);
    fsm::InstallFsm(app, options.fsmTrace);
    tween::InstallTweens(app);
    engine::RegisterUITypes(types);
    engine::InstallUI(app);
    // These three groups are registered without an install step of their own.
    Vela::RegisterFrameworkTypes(types);
    RegisterGameTypes(types);
    Vela::RegisterDemoTypes(types);
    // Last: the director starts the game's launch class, which needs all of the above.
    Vela::InstallDirector(app);
}

}  // namespace escape
