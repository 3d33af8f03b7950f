#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_def.h"

namespace engine {

/// Loads scenes by name, one at a time: a load replaces every object not kept
/// across loads. Order: every OnDisable, then every OnDestroy of the old scene,
/// then the new scene's objects are built (Awake/OnEnable), the line
/// "loaded scene NAME" is logged and ActiveSceneChanged(old, new) fires.
struct SceneManager {
    using Provider = std::function<std::shared_ptr<const SceneDef>(std::string_view name)>;

    /// Where scene definitions come from; unset (the default), the scene the build
    /// settings resolve the name to (aliases included), read by Resources::LoadScene.
    static void SetProvider(Provider provider);

    /// Loads now, or at the end of the frame when called during one (the latest
    /// request of a frame wins). A name with a ".." segment, an absolute name or an
    /// empty one is refused; false (with a log line) when refused or, for a load done
    /// at once, when the scene is missing (the current scene then stays).
    static bool LoadScene(std::string_view name);
    static Scene GetActiveScene();
    /// The scene of the objects kept across loads ("DontDestroyOnLoad").
    static Scene KeptScene();
    /// Name of a scene handle (empty when unknown).
    static std::string NameOf(int handle);
    static bool IsLoaded(int handle);

    /// A text outline of every loaded scene and the kept objects: one line per object,
    /// indented by depth, with its component types; inactive objects are marked and
    /// objects hidden from the hierarchy left out. For logs and debugging.
    static std::string HierarchyText();

    /// (old scene, new scene) after each load.
    static Signal<Scene, Scene>& ActiveSceneChanged();

    // Frame loop hooks: while in a frame loads wait for EndFrame.
    static void BeginFrame();
    static void EndFrame();
    static bool HasPendingLoad();

    /// Forgets scenes, pending loads and listeners (the objects are the World's to clear).
    static void Reset();
};

}  // namespace engine
