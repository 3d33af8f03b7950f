#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the in-level panels' component types (views, bag cell, level label).
void RegisterPanelTypes(engine::TypeRegistry& registry);
