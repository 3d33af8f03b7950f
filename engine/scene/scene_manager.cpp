/*
 * Replaces the active scene by name and keeps the table that links scene handles to names. Every
 * call works on one shared state object. A load request either runs at once or, between BeginFrame
 * and EndFrame, is stored until EndFrame runs it. The swap looks up the definition before it
 * destroys anything, then switches the handle and builds, and tells listeners last. The objects
 * themselves belong to the World, which is addressed by handle.
 */
#include "engine/scene/scene_manager.h"

#include <chrono>
#include <map>

#include "engine/core/bench_stamp.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

constexpr int kFirstScene = 2;  // the unnamed scene objects join before any load

// A handle counts as loaded exactly while it has an entry in `names`. `next` only grows until
// Reset, so a handle held from a replaced scene does not come to mean a later one.
struct State {
    SceneManager::Provider provider;
    std::map<int, std::string> names{{World::kKeptScene, "DontDestroyOnLoad"}, {kFirstScene, ""}};
    int active = kFirstScene;
    int next = kFirstScene + 1;
    bool inFrame = false;
    std::optional<std::string> pending;
    Signal<Scene, Scene> changed;
};

// Created on first use, so it is ready even for a call made during static initialisation.
State& S() {
    static State state;
    return state;
}

bool LoadNow(const std::string& requested) {
    State& s = S();
    const auto start = std::chrono::steady_clock::now();
    std::string name = requested;
    std::shared_ptr<const SceneDef> def;
    // A provider replaces the build settings lookup entirely: the name reaches it unresolved, and
    // a null from it is final.
    if (s.provider) {
        def = s.provider(name);
    } else if (auto resolved = BuildSettings::ResolveScene(name)) {
        name = *resolved;
        def = Resources::LoadScene(name);
    }
    if (!def) {
        Log::Error("scene '" + requested + "' not found");
        return false;
    }
    // Taken before the table is cleared; afterwards NameOf would give an empty name for the old
    // handle.
    const Scene old = SceneManager::GetActiveScene();
    World& world = World::Get();
    for (int handle : world.ScenesWithRoots()) {
        if (handle != World::kKeptScene)
            world.DestroyScene(handle);
    }
    for (auto it = s.names.begin(); it != s.names.end();) {
        if (it->first != World::kKeptScene)
            it = s.names.erase(it);
        else
            ++it;
    }
    // The name and both active handles are set before Build, because roots built without a parent
    // join the active scene and Awake code may already ask for it.
    const int handle = s.next++;
    s.names[handle] = name;
    s.active = handle;
    world.ActiveScene(handle);
    SceneBuilder::Build(*def);
    if (BenchStamp::Enabled()) {
        // The span covers lookup, destruction and building, but not the listeners called below.
        const auto spent = std::chrono::steady_clock::now() - start;
        BenchStamp::Span("scene-load " + name,
                         std::chrono::duration_cast<std::chrono::nanoseconds>(spent).count());
    }
    Log::Info("loaded scene " + name);
    s.changed.Emit(old, Scene(handle, name));
    return true;
}

}  // namespace

void SceneManager::SetProvider(Provider provider) {
    S().provider = std::move(provider);
}

bool SceneManager::LoadScene(std::string_view name) {
    if (name.empty() || !Resources::IsSafePath(name)) {
        Log::Error("refused scene name '" + std::string(name) + "'");
        return false;
    }
    State& s = S();
    if (s.inFrame) {
        // Overwrites an earlier request of the same frame. True means only that the request was
        // accepted; a missing scene shows up as a log line at EndFrame.
        s.pending = std::string(name);
        return true;
    }
    return LoadNow(std::string(name));
}

Scene SceneManager::GetActiveScene() {
    return Scene(S().active, NameOf(S().active));
}

Scene SceneManager::KeptScene() {
    return Scene(World::kKeptScene, NameOf(World::kKeptScene));
}

std::string SceneManager::NameOf(int handle) {
    auto it = S().names.find(handle);
    return it == S().names.end() ? std::string() : it->second;
}

bool SceneManager::IsLoaded(int handle) {
    return S().names.count(handle) > 0;
}

Signal<Scene, Scene>& SceneManager::ActiveSceneChanged() {
    return S().changed;
}

namespace {
// Writes one object and then its children, two spaces deeper each level, with roots at two. A
// hidden object takes its whole subtree out of the outline.
void Outline(const GameObject* o, int depth, std::string& out) {
    if (o->HideInHierarchy())
        return;
    out.append(static_cast<std::size_t>(depth) * 2 + 2, ' ');
    out += o->Name();
    if (!o->ActiveSelf())
        out += " (inactive)";
    const TypeRegistry& registry = TypeRegistry::Main();
    std::string types;
    // Starts at 1, so the first component is not listed; a component of an unregistered type shows
    // as "?".
    for (std::size_t i = 1; i < o->ComponentCount(); ++i) {
        const TypeInfo* info = registry.Of(*o->ComponentAt(i));
        if (!types.empty())
            types += ", ";
        types += info ? info->name : "?";
    }
    if (!types.empty())
        out += " [" + types + "]";
    out += '\n';
    const Transform* t = o->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        Outline(t->GetChild(i)->GetGameObject(), depth + 1, out);
}
}  // namespace

std::string SceneManager::HierarchyText() {
    std::string out;
    World& world = World::Get();
    for (const auto& [handle, name] : S().names) {
        const auto& roots = world.Roots(handle);
        // Only the kept scene is dropped when empty; any other loaded scene still gets its
        // heading.
        if (roots.empty() && handle == World::kKeptScene)
            continue;
        out += "scene " + (name.empty() ? std::string("(unnamed)") : name) + "\n";
        for (const GameObject* root : roots)
            Outline(root, 0, out);
    }
    return out;
}

void SceneManager::BeginFrame() {
    S().inFrame = true;
}

void SceneManager::EndFrame() {
    State& s = S();
    s.inFrame = false;
    if (!s.pending)
        return;
    // The request is taken out and cleared before the load runs, so code called during the load
    // sees no pending load, and a scene it requests is not wiped afterwards.
    const std::string name = std::move(*s.pending);
    s.pending.reset();
    LoadNow(name);
}

bool SceneManager::HasPendingLoad() {
    return S().pending.has_value();
}

void SceneManager::Reset() {
    // Handle numbering restarts too, so Scene values from before a reset may match scenes loaded
    // after it.
    S() = State{};
    World::Get().ActiveScene(kFirstScene);
}

// ------------------------------------------------------------------ Scene

bool Scene::IsLoaded() const {
    return SceneManager::IsLoaded(handle_);
}

// Returns a separate list, so the caller can destroy or move roots while walking it; empty for a
// scene no longer loaded.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    if (!IsLoaded())
        return out;
    for (GameObject* go : World::Get().Roots(handle_))
        out.push_back(go);
    return out;
}

// Defined here because the name comes from the scene table, not from the object.
Scene GameObject::GetScene() const {
    return Scene(scene_, SceneManager::NameOf(scene_));
}

}  // namespace engine
