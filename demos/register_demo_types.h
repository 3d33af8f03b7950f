#pragma once

// The demo scenes' components, for `escape --scene FrameworkDemo` and
// `--scene WidgetDemo`. Kept out of the framework and the game: a product
// build that drops this module loses only the demos.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace Vela {

/// Registers the demo scenes' components and the do-nothing launch class
/// "Vela.VLDemoLaunch". Call after RegisterFrameworkTypes.
void RegisterDemoTypes(engine::TypeRegistry& registry);

}  // namespace Vela
