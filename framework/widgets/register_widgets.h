#pragma once

namespace engine {
class TypeRegistry;
}

namespace Vela {

/// Registers the framework's widgets, listeners, input module and 2D raycaster
/// (after the engine's own types, whose fields some of them borrow).
void RegisterFrameworkWidgetTypes(engine::TypeRegistry& registry);

/// Lets the widgets read the director's screen adaptation and play their
/// sound slots through the audio manager (both looked up at each use).
void ConnectWidgetsToDirector();

}  // namespace Vela
