#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the hint components (HotspotHint).
void RegisterHintTypes(engine::TypeRegistry& registry);
