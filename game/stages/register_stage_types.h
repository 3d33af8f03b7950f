#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the front screens' component types (stage screens and cells,
/// achievements, welcome and agreement, the page scroller).
void RegisterStageTypes(engine::TypeRegistry& registry);
