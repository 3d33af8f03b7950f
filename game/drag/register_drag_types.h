#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the drag components and the drag actions of the game.
void RegisterDragTypes(engine::TypeRegistry& registry);
