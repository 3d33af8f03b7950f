#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the game core's components (level scene, stage transitions, FSM
/// controller, first scene) with their data-callable methods, and the game's
/// launch class "Escape.Launch".
void RegisterCoreTypes(engine::TypeRegistry& registry);
