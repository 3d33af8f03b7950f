/*
 * Owns the game objects, keeps the scene hierarchy, and drives component messages, per-frame
 * walks, routines and destruction. Active-state changes flow through RefreshActive into Awake and
 * OnEnable or into OnDisable; a newly enabled behaviour waits in the start queue and joins the
 * update lists after Start. Destruction sends its messages at once but parks the memory in a
 * graveyard, which FlushDestroys leaves alone while an update list or routine is running.
 * Callbacks may re-enter this code, so flags are set before a message goes out, and walks use
 * indexes, snapshots or refs.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

struct World::Impl {
    // Root objects by scene handle, in sibling order. An object with a parent is listed among that
    // parent's children instead.
    std::map<int, std::vector<GameObject*>> roots;
    // A behaviour's updateSlot_ is its index here and lateSlot_ its index in lates, with a
    // negative value for not listed. Delisted entries stay as nulls until CompactLists closes the
    // gaps.
    std::vector<Behaviour*> updates;
    std::vector<Behaviour*> lates;
    bool listsDirty = false;
    int walking = 0;  // > 0 while an update list is walked

    std::vector<Ref<Behaviour>> pendingStarts;

    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroys;
    // Dead objects wait here so that raw pointers held by a walk or a message in progress can
    // still be read, gone_ flag included.
    std::vector<std::unique_ptr<Object>> graveyard;

    // Held by pointer, so a RoutineRecord* survives the growth of this vector when a running
    // routine starts another.
    std::vector<std::unique_ptr<detail::RoutineRecord>> routines;
    bool routinesDirty = false;
    // Depth of nested resumes. Above 0 a coroutine frame is executing, and FlushDestroys must not
    // free its owner.
    int routineWalks = 0;
    std::uint64_t nextRoutineId = 1;
    // Number of the latest ResumeRoutines walk; a record carrying this number or a higher one is
    // passed over by that walk.
    std::uint64_t pass = 0;
};

namespace {
// A failing message is logged and the game goes on, as with any other bad content.
void Failed(const char* message, const Component* c, const char* what) {
    const GameObject* o = c->GetGameObject();
    Log::Error(std::string(message) + " of '" + (o ? o->Name() : std::string("?")) +
               "' failed: " + what);
}

// Catches whatever the callback throws, so the caller's bookkeeping after the call still runs.
// RunList relies on this: an escaping exception would leave walking above 0 and block compaction
// from then on.
template <class Fn>
void Guarded(const char* message, const Component* c, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Failed(message, c, e.what());
    } catch (...) {
        Failed(message, c, "unknown exception");
    }
}
}  // namespace

namespace {
// Bounds on re-entrant work done at one flush point (a Start creating objects that
// start, an OnDestroy destroying more): the rest waits for the next frame.
constexpr int kMaxFlushRounds = 64;
}  // namespace

World::World() : impl_(std::make_unique<Impl>()) {}

World::~World() {
    // Process exit: free coroutine frames without sending messages to anyone.
    for (auto& r : impl_->routines) {
        if (r && r->root)
            r->root.destroy();
    }
    impl_->routines.clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) {
            // With the count at 0, a later StopAllRoutines for this component returns at once
            // instead of searching the records.
            if (c->isBehaviour_)
                static_cast<Behaviour*>(c.get())->routineCount_ = 0;
        }
    }
}

World& World::Get() {
    static World world;
    return world;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent, bool rect) {
    // A callback running during a destroy may still hold a dying parent. The new object then
    // becomes a root of the active scene rather than joining a subtree that has already been
    // collected.
    if (parent && parent->GetGameObject()->gone_)
        parent = nullptr;
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), rect));
    GameObject* go = owned.get();
    // Remembers the index in objects_, so DestroyTrees can remove the object without a search.
    go->storeSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        GameObject* p = parent->GetGameObject();
        parent->children_.push_back(go->transform_);
        go->transform_->parent_ = parent;
        go->scene_ = p->scene_;
        // The flag is copied without messages, as the object is only now being built. Under an
        // inactive parent it starts inactive, and components added to it get Awake once it becomes
        // active.
        go->activeInHierarchy_ = p->activeInHierarchy_;
    } else {
        go->scene_ = activeScene_;
        impl_->roots[activeScene_].push_back(go);
        go->activeInHierarchy_ = true;
    }
    return go;
}

const std::vector<GameObject*>& World::Roots(int scene) {
    // Asking for an unknown scene creates an empty list, which ScenesWithRoots skips. The
    // reference stays valid while other scenes are added, since a map does not move its entries.
    return impl_->roots[scene];
}

std::vector<int> World::ScenesWithRoots() const {
    std::vector<int> out;
    for (const auto& [handle, list] : impl_->roots) {
        if (!list.empty())
            out.push_back(handle);
    }
    return out;
}

void World::Suspend(GameObject* root) {
    // Suspension is kept apart from activeSelf_, so Resume brings back the state the object would
    // have had without it: one that was switched off itself stays off.
    root->suspended_ = true;
    RefreshActive(root);
}

void World::Resume(GameObject* root) {
    if (!root || root->gone_)
        return;
    root->suspended_ = false;
    RefreshActive(root);
}

// Appends the object before its children, depth first, so messages sent along the list reach a
// parent ahead of its descendants.
void World::CollectSubtree(GameObject* root, std::vector<Ref<GameObject>>& out) {
    out.emplace_back(root);
    for (Transform* child : root->transform_->children_)
        CollectSubtree(child->GetGameObject(), out);
}

void World::Unlink(GameObject* go) {
    Transform* t = go->transform_;
    if (Transform* p = t->parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
        t->parent_ = nullptr;
    } else {
        // A root is looked up by its current scene_, so Unlink must run before scene_ is changed;
        // otherwise the old scene's list would keep the pointer.
        auto& list = impl_->roots[go->scene_];
        list.erase(std::remove(list.begin(), list.end(), go), list.end());
    }
}

// Puts the child last in its new list, even when the parent is unchanged. There is no cycle check
// here: the caller must rule out a parent inside the child's own subtree.
void World::Reparent(Transform* child, Transform* parent) {
    GameObject* go = child->GetGameObject();
    if (go->gone_)
        return;
    if (parent && parent->GetGameObject()->gone_)
        return;
    Unlink(go);
    int scene = go->scene_;
    if (parent) {
        parent->children_.push_back(child);
        child->parent_ = parent;
        scene = parent->GetGameObject()->scene_;
    } else {
        impl_->roots[scene].push_back(go);
    }
    // Each object stores its own scene, so the change is written to the whole subtree, not just to
    // its top.
    if (scene != go->scene_) {
        std::vector<Ref<GameObject>> all;
        CollectSubtree(go, all);
        for (auto& o : all)
            o->scene_ = scene;
    }
    // Comes after the links are final, because the active state is derived from the new parent.
    // Moving an active object under an inactive one sends OnDisable from here.
    RefreshActive(go);
}

void World::SiblingIndex(Transform* child, int index) {
    auto place = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end())
            return;
        list.erase(it);
        // The index is clamped after the item is taken out. Moving B to 9 in A B C D leaves A C D,
        // clamps to 3 and gives A C D B.
        const int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (Transform* p = child->parent_) {
        place(p->children_, child);
    } else {
        GameObject* go = child->GetGameObject();
        place(impl_->roots[go->scene_], go);
    }
}

void World::KeepAcrossLoads(GameObject* go) {
    if (!go || go->gone_)
        return;
    // Only roots are listed by scene, so the whole tree moves even when the call names a child
    // deep inside it.
    GameObject* root = go->transform_->Root()->GetGameObject();
    if (root->scene_ == kKeptScene)
        return;
    Unlink(root);
    impl_->roots[kKeptScene].push_back(root);
    std::vector<Ref<GameObject>> all;
    CollectSubtree(root, all);
    for (auto& o : all)
        o->scene_ = kKeptScene;
}

// -------------------------------------------------------------- lifecycle

void World::RefreshActive(GameObject* root) {
    const Transform* parent = root->transform_->parent_;
    const bool parentActive = parent ? parent->GetGameObject()->activeInHierarchy_ : true;
    const bool want = root->activeSelf_ && !root->suspended_ && parentActive;
    // Descendants derive their state from this object, so if it does not change, neither do they
    // and no message is due.
    if (want == root->activeInHierarchy_)
        return;

    // Flags first for the whole subtree, then the messages: a callback sees a
    // consistent hierarchy, and each component's own flags keep messages single.
    std::vector<Ref<GameObject>> changed;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        const Transform* p = o->transform_->parent_;
        const bool pa = (o == root) ? parentActive : p->GetGameObject()->activeInHierarchy_;
        const bool now = o->activeSelf_ && !o->suspended_ && pa;
        // An unchanged object also cuts off its branch. When a parent is switched off, a child
        // that was already off by itself is skipped, since everything below it was off too.
        if (now == o->activeInHierarchy_)
            continue;
        o->activeInHierarchy_ = now;
        changed.emplace_back(o);
        // Push children in reverse so the walk stays in hierarchy (pre-)order.
        auto& kids = o->transform_->children_;
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back((*it)->GetGameObject());
    }
    if (want)
        DeliverActivation(changed);
    else
        DeliverDeactivation(changed);
}

void World::DeliverActivation(const std::vector<Ref<GameObject>>& objects) {
    std::vector<Component*> snapshot;
    for (const auto& ref : objects) {
        GameObject* o = ref.Get();
        // An earlier callback in this loop may have destroyed this object or switched it off
        // again.
        if (!o || !o->activeInHierarchy_)
            continue;
        // Awake and OnEnable may add or remove components, which would invalidate iterators into
        // components_. Removed ones sit in the graveyard, so the gone_ test on a copied pointer
        // still works.
        snapshot.clear();
        for (auto& c : o->components_)
            snapshot.push_back(c.get());
        for (Component* c : snapshot) {
            if (!o->activeInHierarchy_ || o->gone_)
                break;
            if (c->gone_ || c->gameObject_ != o)
                continue;
            AwakeAndEnable(c);
        }
    }
}

void World::DeliverDeactivation(const std::vector<Ref<GameObject>>& objects) {
    std::vector<Component*> snapshot;
    for (const auto& ref : objects) {
        GameObject* o = ref.Get();
        // Skips objects that an OnDisable earlier in the list switched back on. DestroyTrees
        // clears the active flag before calling, so its objects pass this test.
        if (!o || o->activeInHierarchy_)
            continue;
        snapshot.clear();
        for (auto& c : o->components_)
            snapshot.push_back(c.get());
        for (Component* c : snapshot) {
            if (c->gameObject_ != o || !c->isBehaviour_)
                continue;
            Disable(static_cast<Behaviour*>(c));
        }
    }
}

void World::AwakeAndEnable(Component* c) {
    if (!c->awoken_) {
        // Set before the call, so an Awake that toggles its own object cannot receive a second
        // Awake through the nested activation.
        c->awoken_ = true;
        Guarded("Awake", c, [c] { c->Awake(); });
    }
    GameObject* o = c->gameObject_;
    // Awake may have destroyed the component or deactivated the object, so both are tested again
    // before OnEnable.
    if (c->gone_ || !o->activeInHierarchy_ || !c->isBehaviour_)
        return;
    auto* b = static_cast<Behaviour*>(c);
    if (!b->enabled_ || b->enableSent_)
        return;
    b->enableSent_ = true;
    Guarded("OnEnable", b, [b] { b->OnEnable(); });
    if (!b->enableSent_)
        return;  // disabled itself in OnEnable
    // Start is sent once in a behaviour's life. When enabled again later it goes straight back to
    // the update lists.
    if (b->started_)
        Enlist(b);
    else
        QueueStart(b);
}

void World::Disable(Behaviour* b) {
    if (!b->enableSent_)
        return;
    // Cleared first so a nested Disable returns early, which keeps OnDisable paired one to one
    // with OnEnable.
    b->enableSent_ = false;
    Delist(b);
    Guarded("OnDisable", b, [b] { b->OnDisable(); });
    // Runs after the message, so a routine started inside OnDisable is stopped as well.
    StopAllRoutines(b);
}

void World::QueueStart(Behaviour* b) {
    // A behaviour disabled and enabled again before its Start is still in the queue and must not
    // be entered twice.
    if (b->startQueued_)
        return;
    b->startQueued_ = true;
    impl_->pendingStarts.emplace_back(b);
}

void World::Enlist(Behaviour* b) {
    // The slot test makes a repeated call harmless, for instance when OnEnable toggles the
    // behaviour and both the nested and the outer call arrive here.
    if (b->hasUpdate_ && b->updateSlot_ < 0) {
        b->updateSlot_ = static_cast<std::int32_t>(impl_->updates.size());
        impl_->updates.push_back(b);
    }
    if (b->hasLateUpdate_ && b->lateSlot_ < 0) {
        b->lateSlot_ = static_cast<std::int32_t>(impl_->lates.size());
        impl_->lates.push_back(b);
    }
}

void World::Delist(Behaviour* b) {
    if (b->updateSlot_ >= 0) {
        // Nulled rather than erased: erasing would shift later entries under a RunList in progress
        // and make their stored slots wrong.
        impl_->updates[b->updateSlot_] = nullptr;
        b->updateSlot_ = -1;
        impl_->listsDirty = true;
    }
    if (b->lateSlot_ >= 0) {
        impl_->lates[b->lateSlot_] = nullptr;
        b->lateSlot_ = -1;
        impl_->listsDirty = true;
    }
}

void World::CompactLists() {
    if (impl_->walking > 0 || !impl_->listsDirty)
        return;
    // Closes gaps in place and keeps the order. For A, null, C the write index is 1 when C is
    // reached, so C moves to slot 1 and the list shrinks to 2.
    auto compact = [](std::vector<Behaviour*>& list, std::int32_t Behaviour::*slot) {
        std::size_t w = 0;
        for (Behaviour* b : list) {
            if (!b)
                continue;
            b->*slot = static_cast<std::int32_t>(w);
            list[w++] = b;
        }
        list.resize(w);
    };
    compact(impl_->updates, &Behaviour::updateSlot_);
    compact(impl_->lates, &Behaviour::lateSlot_);
    impl_->listsDirty = false;
}

void World::ComponentAdded(Component* c) {
    if (c->gameObject_->activeInHierarchy_)
        AwakeAndEnable(c);
}

void World::ActiveChanged(GameObject* go) {
    if (!go->gone_)
        RefreshActive(go);
}

void World::EnabledChanged(Behaviour* b) {
    if (b->gone_ || !b->gameObject_->activeInHierarchy_)
        return;
    if (b->enabled_)
        AwakeAndEnable(b);
    else
        Disable(b);
}

// ---------------------------------------------------------------- destroy

void World::Bury(std::unique_ptr<Object> object) {
    impl_->graveyard.push_back(std::move(object));
}

void World::ReleaseGraveyard() {
    // Destructors may bury more (a component freeing what it owned); loop until empty.
    while (!impl_->graveyard.empty()) {
        // The batch is moved out first, so a destructor that calls Bury adds to the graveyard and
        // not to the vector being cleared.
        auto batch = std::move(impl_->graveyard);
        impl_->graveyard.clear();
        batch.clear();
    }
}

void World::DestroyComponentMessages(Component* c) {
    if (c->gone_)
        return;
    // Set before OnDestroy, so a destroy requested from inside it does not send the message again.
    // A component that never had Awake gets no OnDestroy.
    c->gone_ = true;
    if (c->awoken_)
        Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
    // Disable returns early for a behaviour that is not enabled, yet such a behaviour on an active
    // object can own routines. They must end here, before the owner is buried.
    if (c->isBehaviour_)
        StopAllRoutines(static_cast<Behaviour*>(c));
}

bool World::RemoveComponentNow(Component* c) {
    if (!c || c->gone_)
        return false;
    GameObject* o = c->gameObject_;
    if (c == o->transform_) {
        Log::Error("cannot remove the Transform of '" + o->Name() + "'");
        return false;
    }
    if (c->isBehaviour_)
        Disable(static_cast<Behaviour*>(c));
    DestroyComponentMessages(c);
    auto& list = o->components_;
    // Searched only after the messages, since they may have changed the list. If OnDisable removed
    // this same component, the nested call has buried it, nothing is found and the result is
    // false.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            c->InvalidateHandle();
            Bury(std::move(owned));
            return true;
        }
    }
    return false;
}

void World::RequestDestroy(Object* object, float delaySeconds) {
    if (!object)
        return;
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (c == c->gameObject_->transform_) {
            Log::Error("cannot destroy the Transform of '" + c->gameObject_->Name() +
                       "'; destroy the object instead");
            return;
        }
        // Written as a negated test so that NaN counts as no delay, like zero and negative values.
        // The flag marks immediate requests only; a delayed one leaves it unset.
        if (!(delaySeconds > 0))
            c->destroyRequested_ = true;
    } else if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (!(delaySeconds > 0))
            go->destroyRequested_ = true;
    }
    const float delay = delaySeconds > 0 ? delaySeconds : 0;
    // Due times are in scaled game time: a delay of 1.5 asked for at 10 is due at 11.5, and
    // pausing the game holds it back.
    impl_->pendingDestroys.push_back({Ref<Object>(object), Time::GameTime() + delay});
}

void World::DestroyNow(Object* object) {
    if (!object)
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyTrees({go});
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        RemoveComponentNow(c);
    }
}

// Works in fixed stages over the whole batch: mark, OnDisable, OnDestroy, unlink, then invalidate
// and bury. During the messages the hierarchy is therefore still linked and the objects can still
// be reached.
void World::DestroyTrees(const std::vector<GameObject*>& roots) {
    std::vector<Ref<GameObject>> all;
    std::vector<GameObject*> tops;
    for (GameObject* r : roots) {
        if (!r || r->gone_)
            continue;
        tops.push_back(r);
        CollectSubtree(r, all);
    }
    if (all.empty())
        return;
    // Marks the whole batch before any message, so a callback cannot reparent into it, reactivate
    // it or destroy part of it a second time.
    for (auto& ref : all) {
        ref->gone_ = true;
        ref->activeInHierarchy_ = false;
    }
    DeliverDeactivation(all);
    std::vector<Component*> snapshot;
    for (auto& ref : all) {
        GameObject* o = ref.Get();
        if (!o)
            continue;
        snapshot.clear();
        for (auto& c : o->components_)
            snapshot.push_back(c.get());
        for (Component* c : snapshot) {
            if (c->gameObject_ == o)
                DestroyComponentMessages(c);
        }
    }
    for (GameObject* top : tops)
        Unlink(top);
    for (auto& ref : all) {
        GameObject* o = ref.Get();
        // The batch may list an object twice, as when a parent and its child were both requested,
        // so a ref may come up empty here.
        if (!o)
            continue;
        for (auto& c : o->components_)
            c->InvalidateHandle();
        o->InvalidateHandle();
        const std::size_t slot = o->storeSlot_;
        std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
        // The last object fills the gap. Removing slot 1 of 5 moves the object from slot 4 into
        // slot 1 and updates its storeSlot_; when the removed object is itself last, nothing needs
        // to move.
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->storeSlot_ = slot;
        }
        objects_.pop_back();
        Bury(std::move(owned));
    }
}

void World::DestroyScene(int scene) {
    const std::vector<GameObject*> roots = impl_->roots[scene];
    DestroyTrees(roots);
    impl_->roots.erase(scene);
}

void World::FlushDestroys() {
    // Repeats because an OnDestroy may request further destroys that are already due.
    for (int round = 0; round < kMaxFlushRounds && !impl_->pendingDestroys.empty(); ++round) {
        const double now = Time::GameTime();
        std::vector<Impl::PendingDestroy> due;
        auto& pending = impl_->pendingDestroys;
        // Requests still in the future move to the front and keep their order. At 10, dues of 9,
        // 12 and 10 leave 12 pending and take 9 and 10.
        auto split =
            std::stable_partition(pending.begin(), pending.end(),
                                  [now](const Impl::PendingDestroy& p) { return p.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pending.end()));
        pending.erase(split, pending.end());
        if (due.empty())
            break;
        std::vector<GameObject*> trees;
        for (auto& d : due) {
            Object* o = d.object.Get();
            if (!o)
                continue;
            // Objects are gathered into one batch while components are removed right away, so
            // component requests are handled before the trees.
            if (auto* go = dynamic_cast<GameObject*>(o))
                trees.push_back(go);
            else
                DestroyNow(o);
        }
        DestroyTrees(trees);
    }
    CompactLists();
    // An outer RunList or ResumeRoutine may still use a buried behaviour after its callback
    // returns, so freeing waits for a flush outside both.
    if (impl_->walking == 0 && impl_->routineWalks == 0)
        ReleaseGraveyard();
}

void World::Clear() {
    std::vector<GameObject*> all;
    for (auto& [handle, list] : impl_->roots)
        all.insert(all.end(), list.begin(), list.end());
    DestroyTrees(all);
    impl_->roots.clear();
    // Emptied after the trees are destroyed, so starts and destroys queued by their OnDisable and
    // OnDestroy messages are dropped as well.
    impl_->pendingStarts.clear();
    impl_->pendingDestroys.clear();
    for (auto& r : impl_->routines) {
        if (r && r->root && !r->running) {
            r->root.destroy();
            r->root = {};
        }
    }
    impl_->routines.clear();
    impl_->listsDirty = true;
    CompactLists();
    ReleaseGraveyard();
    activeScene_ = 2;
}

// --------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Behaviour* owner, Routine routine, std::string name) {
    if (!routine.Valid())
        return {};
    GameObject* o = owner->gameObject_;
    if (owner->gone_ || !o || !o->activeInHierarchy_) {
        Log::Warning("cannot start a routine on '" + (o ? o->Name() : std::string("?")) +
                     "': the object is inactive");
        return {};
    }
    auto record = std::make_unique<detail::RoutineRecord>();
    record->id = impl_->nextRoutineId++;
    record->owner = owner;
    record->name = std::move(name);
    record->root = routine.Release();
    record->leaf = record->root;
    record->root.promise().record = record.get();
    detail::RoutineRecord* r = record.get();
    impl_->routines.push_back(std::move(record));
    ++owner->routineCount_;
    const RoutineHandle handle{r->id};
    ResumeRoutine(r);
    return handle;
}

void World::ResumeRoutine(detail::RoutineRecord* r) {
    r->running = true;
    // Cleared so that only a wait set during this resume counts; a leftover one could make the
    // routine look ready again.
    r->wait = detail::RoutineRecord::Wait::None;
    ++impl_->routineWalks;
    r->leaf.resume();
    --impl_->routineWalks;
    r->running = false;
    // A stop requested while the routine was executing is carried out here, once control has left
    // the frame.
    if (r->stopped || r->root.done())
        EndRoutine(r);
}

void World::EndRoutine(detail::RoutineRecord* r) {
    if (!r->root)
        return;
    if (r->running) {
        // Cannot free a frame that is executing; ResumeRoutine ends it when it yields.
        r->stopped = true;
        return;
    }
    Routine::Handle root = r->root;
    // The record is emptied before the frame is destroyed. Destructors of the coroutine's locals
    // may call back into the stop functions, which then find no root and do not destroy it twice.
    r->root = {};
    r->leaf = {};
    --r->owner->routineCount_;
    impl_->routinesDirty = true;
    root.destroy();
}

void World::StopRoutine(Behaviour* owner, RoutineHandle handle) {
    if (!handle)
        return;
    for (auto& r : impl_->routines) {
        if (r->id == handle.id && r->owner == owner) {
            EndRoutine(r.get());
            return;
        }
    }
}

void World::StopRoutine(Behaviour* owner, std::string_view name) {
    // Ends each routine of that name, not just the first. Indexing tolerates growth of the vector
    // if destroying a frame starts another routine.
    for (std::size_t i = 0; i < impl_->routines.size(); ++i) {
        detail::RoutineRecord* r = impl_->routines[i].get();
        if (r->owner == owner && r->root && r->name == name)
            EndRoutine(r);
    }
}

void World::StopAllRoutines(Behaviour* owner) {
    if (owner->routineCount_ == 0)
        return;
    for (std::size_t i = 0; i < impl_->routines.size(); ++i) {
        detail::RoutineRecord* r = impl_->routines[i].get();
        if (r->owner == owner && r->root)
            EndRoutine(r);
    }
}

std::size_t World::PendingDestroyCount() const {
    return impl_->pendingDestroys.size();
}

std::size_t World::RoutineCount() const {
    std::size_t n = 0;
    // A routine stopped while executing still has its frame, but it already counts as gone.
    for (auto& r : impl_->routines)
        n += (r->root && !r->stopped) ? 1 : 0;
    return n;
}

std::uint64_t World::CurrentPass() const {
    return impl_->pass;
}

namespace {
using Wait = detail::RoutineRecord::Wait;
}

template <class Ready>
void World::ResumeRoutines(Ready ready) {
    const std::uint64_t pass = ++impl_->pass;
    auto& list = impl_->routines;
    // The count is fixed up front, so routines started during the walk are not visited by it;
    // StartRoutine has already run them to their first wait.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        detail::RoutineRecord* r = list[i].get();
        if (!r->root || r->running || r->pass >= pass)
            continue;
        if (ready(*r))
            ResumeRoutine(r);
    }
    // Ended records are erased only after the loop, since erasing earlier would shift the indexes.
    if (impl_->routinesDirty) {
        std::erase_if(list, [](const auto& r) { return !r->root; });
        impl_->routinesDirty = false;
    }
}

void World::RunRoutines() {
    const int frame = Time::FrameCount();
    const double now = Time::GameTime();
    const double real = Time::RealtimeSinceStartup();
    ResumeRoutines([frame, now, real](const detail::RoutineRecord& r) {
        switch (r.wait) {
            case Wait::NextFrame:
                // Strictly later, so a wait recorded in frame 7 is ready from frame 8 on and never
                // within frame 7.
                return r.frame < frame;
            case Wait::GameTime:
                return now >= r.until;
            case Wait::RealTime:
                return real >= r.until;
            default:
                return false;
        }
    });
}

void World::RunEndOfFrameRoutines() {
    ResumeRoutines([](const detail::RoutineRecord& r) { return r.wait == Wait::EndOfFrame; });
}

// ------------------------------------------------------------ frame passes

void World::RunStarts() {
    auto& pending = impl_->pendingStarts;
    for (int round = 0; round < kMaxFlushRounds && !pending.empty(); ++round) {
        // Takes the queue as a batch, because a Start that creates objects adds to pending. Those
        // are started in the next round, in this same call.
        auto batch = std::move(pending);
        pending.clear();
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            if (!b)
                continue;
            b->startQueued_ = false;
            // A behaviour disabled since it was queued loses its place but not its Start: with
            // startQueued_ cleared, enabling it queues it again.
            if (!b->enableSent_ || b->started_)
                continue;
            b->started_ = true;
            Guarded("Start", b, [b] { b->Start(); });
            if (b->enableSent_)
                Enlist(b);
        }
    }
}

void World::RunList(std::vector<Behaviour*>& list, const char* message, void (Behaviour::*step)(),
                    bool Behaviour::*has, std::int32_t Behaviour::*slot) {
    ++impl_->walking;
    // Behaviours enlisted during the walk land past n and get their first step in the next walk.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b)
            continue;
        Guarded(message, b, [b, step] { (b->*step)(); });
        // The base step cleared `has`: the type has none, so it leaves the list.
        if (!(b->*has) && b->*slot >= 0) {
            list[b->*slot] = nullptr;
            b->*slot = -1;
            impl_->listsDirty = true;
        }
    }
    --impl_->walking;
    // Does nothing inside a nested walk; the outermost one compacts.
    CompactLists();
}

void World::RunUpdates() {
    RunList(impl_->updates, "Update", &Behaviour::Update, &Behaviour::hasUpdate_,
            &Behaviour::updateSlot_);
}

void World::RunLateUpdates() {
    RunList(impl_->lates, "LateUpdate", &Behaviour::LateUpdate, &Behaviour::hasLateUpdate_,
            &Behaviour::lateSlot_);
}

std::size_t World::UpdateListSize() const {
    return static_cast<std::size_t>(std::count_if(impl_->updates.begin(), impl_->updates.end(),
                                                  [](Behaviour* b) { return b != nullptr; }));
}

// ----------------------------------------------------------- notifications

namespace {
// Collects the receivers first, in hierarchy order, and calls them afterwards, so a callback may
// change the hierarchy freely. A behaviour that an earlier callback disabled still gets the call;
// one whose ref has gone empty is skipped.
template <class Fn>
void ForEachEnabled(World& world, Fn&& fn) {
    std::vector<Ref<Behaviour>> targets;
    for (int scene : world.ScenesWithRoots()) {
        std::vector<GameObject*> stack(world.Roots(scene).rbegin(), world.Roots(scene).rend());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // Children of an inactive object are inactive too, so the whole branch is dropped.
            if (!o->ActiveInHierarchy())
                continue;
            for (Behaviour* b : o->GetComponents<Behaviour>()) {
                if (b->IsActiveAndEnabled())
                    targets.emplace_back(b);
            }
            Transform* t = o->GetTransform();
            for (int i = t->ChildCount() - 1; i >= 0; --i)
                stack.push_back(t->GetChild(i)->GetGameObject());
        }
    }
    for (auto& ref : targets) {
        if (Behaviour* b = ref.Get())
            Guarded("notification", b, [&] { fn(b); });
    }
}
}  // namespace

void World::SendApplicationFocus(bool focus) {
    ForEachEnabled(*this, [focus](Behaviour* b) { b->OnApplicationFocus(focus); });
}
void World::SendApplicationPause(bool paused) {
    ForEachEnabled(*this, [paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void World::SendApplicationQuit() {
    ForEachEnabled(*this, [](Behaviour* b) { b->OnApplicationQuit(); });
}

}  // namespace engine
