#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the game's component types, their callable methods and the game's
/// launch class. Each game folder adds its own registration call here. Call once
/// at start-up, after the framework's.
void RegisterGameTypes(engine::TypeRegistry& registry);
