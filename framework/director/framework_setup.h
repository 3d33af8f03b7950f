#pragma once

// Plugging the framework into the engine: its component types for scene and
// template files, and the start-up hook that makes the director.

namespace engine {
class App;
class TypeRegistry;
}  // namespace engine

namespace Vela {

/// Registers the framework's components by type name (the director's root
/// component, the UI canvas, panel views and links, the audio source, the
/// widgets). Call once at start-up, after the engine's.
void RegisterFrameworkTypes(engine::TypeRegistry& registry);

/// Adds the start-up hook that makes the director once, before the first scene
/// loads. The director's start-up errors are thrown inside the hook, where the
/// App logs them.
void InstallDirector(engine::App& app);

}  // namespace Vela
