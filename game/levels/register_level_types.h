#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the curve motion and the scripts written for single levels,
/// with the methods their scenes call.
void RegisterLevelTypes(engine::TypeRegistry& registry);
