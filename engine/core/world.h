#pragma once

// The store of every scene object and the driver of the lifecycle. The frame loop
// (App), the scene manager and the builder use it; gameplay code uses GameObject,
// Behaviour and the free functions beside them instead.
//
// Changes that would disturb a walk are deferred to one flush point: destroys
// (FlushDestroys, frame step 7) and removal from the update lists (compacted after
// each pass). Immediate removals hand their memory to a graveyard freed at the flush,
// so a pointer taken earlier in the same frame never dangles.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Behaviour;
class Transform;

namespace detail {
/// One started routine: its root coroutine, the innermost one to resume, and what it waits for.
struct RoutineRecord {
    enum class Wait { None, NextFrame, EndOfFrame, GameTime, RealTime };
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    std::string name;
    Routine::Handle root;
    Routine::Handle leaf;
    Wait wait = Wait::None;
    double until = 0;  // on the clock of `wait`, which is a double
    int frame = 0;
    std::uint64_t pass = 0;  // the resume pass in progress when it suspended
    bool running = false;
    bool stopped = false;
};
}  // namespace detail

class World {
public:
    /// Scene handle of the objects kept across loads.
    static constexpr int kKeptScene = 1;

    static World& Get();

    // --- objects ---
    GameObject* CreateObject(std::string name, Transform* parent, bool rect);
    /// Roots of one scene in sibling order (hidden ones too).
    const std::vector<GameObject*>& Roots(int scene);
    /// Every scene handle that has roots.
    std::vector<int> ScenesWithRoots() const;
    std::size_t ObjectCount() const { return objects_.size(); }
    /// Scene that new root objects join.
    int ActiveScene() const { return activeScene_; }
    void ActiveScene(int handle) { activeScene_ = handle; }

    /// While suspended a subtree counts as inactive: a builder fills it without
    /// Awake running halfway; Resume then delivers Awake/OnEnable in hierarchy order.
    void Suspend(GameObject* root);
    void Resume(GameObject* root);

    // --- lifecycle, called by GameObject / Behaviour ---
    void ComponentAdded(Component* component);
    void ActiveChanged(GameObject* object);
    void EnabledChanged(Behaviour* behaviour);
    void Reparent(Transform* child, Transform* parent);
    void SiblingIndex(Transform* child, int index);
    void KeepAcrossLoads(GameObject* object);
    bool RemoveComponentNow(Component* component);
    void RequestDestroy(Object* object, float delaySeconds);
    void DestroyNow(Object* object);
    /// Destroys every object of a scene: all OnDisable first, then all OnDestroy.
    void DestroyScene(int scene);
    /// Destroys everything, kept objects too, and forgets routines (tests, shutdown).
    void Clear();

    // --- routines ---
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine, std::string name = {});
    void StopRoutine(Behaviour* owner, RoutineHandle handle);
    void StopRoutine(Behaviour* owner, std::string_view name);
    void StopAllRoutines(Behaviour* owner);
    std::size_t RoutineCount() const;
    /// Objects whose destruction is asked for and not yet done (delayed ones too).
    std::size_t PendingDestroyCount() const;
    /// The routine resume pass in progress (awaitables stamp it when they suspend).
    std::uint64_t CurrentPass() const;

    // --- frame phases, in the order the frame loop calls them ---
    void RunStarts();
    void RunUpdates();
    void RunRoutines();  // after a frame or a delay
    void RunLateUpdates();
    void RunEndOfFrameRoutines();
    void FlushDestroys();

    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    /// Behaviours currently in the Update list (for tests and benchmarks).
    std::size_t UpdateListSize() const;

private:
    World();
    ~World();
    struct Impl;

    void Unlink(GameObject* object);
    void CollectSubtree(GameObject* root, std::vector<Ref<GameObject>>& out);
    void RefreshActive(GameObject* root);
    void DeliverActivation(const std::vector<Ref<GameObject>>& objects);
    void DeliverDeactivation(const std::vector<Ref<GameObject>>& objects);
    void AwakeAndEnable(Component* component);
    void Enlist(Behaviour* behaviour);
    void Delist(Behaviour* behaviour);
    void QueueStart(Behaviour* behaviour);
    void Bury(std::unique_ptr<Object> object);
    void ReleaseGraveyard();
    void Disable(Behaviour* behaviour);
    void DestroyComponentMessages(Component* component);
    void DestroyTrees(const std::vector<GameObject*>& roots);
    void ResumeRoutine(detail::RoutineRecord* record);
    void EndRoutine(detail::RoutineRecord* record);
    // One resume pass: each live routine not yet resumed in it for which `ready` holds.
    template <class Ready>
    void ResumeRoutines(Ready ready);
    void CompactLists();
    // One Update-like pass over `list`, dropping behaviours whose type has no such step.
    void RunList(std::vector<Behaviour*>& list, const char* message, void (Behaviour::*step)(),
                 bool Behaviour::*has, std::int32_t Behaviour::*slot);

    std::vector<std::unique_ptr<GameObject>> objects_;
    int activeScene_ = 2;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
