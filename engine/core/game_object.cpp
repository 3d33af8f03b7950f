/*
 * Builds scene objects, attaches their components and looks objects up by name, path or tag. The
 * constructor puts the Transform first in components_, and AddComponent pulls in required types
 * before attaching the requested one. Creation, activity changes, removal and destruction are
 * handed to World. Searches read World's roots and the Transform tree anew on each call.
 */
#include "engine/core/game_object.h"

#include <typeindex>

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/type_registry.h"

namespace engine {

GameObject::GameObject(std::string name, bool rect) {
    Name(std::move(name));
    transform_ = rect ? new RectTransform() : new Transform();
    transform_->gameObject_ = this;
    components_.emplace_back(transform_);
}

GameObject::~GameObject() {
    // Later components may refer to earlier ones (the Transform first of all).
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
    return World::Get().CreateObject(std::move(name), nullptr, false);
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
    return World::Get().CreateObject(std::move(name), parent, rect);
}

RectTransform* GameObject::GetRectTransform() const {
    return transform_->IsRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    World::Get().ActiveChanged(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component)
        return nullptr;
    if (gone_) {
        Log::Error("cannot add a component to destroyed object '" + Name() + "'");
        return nullptr;
    }
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("'" + Name() + "' already has a Transform");
        return nullptr;
    }
    Component* c = component.get();
    // Requirements go in first, so they stand earlier in components_ and exist before World learns
    // of the component that needs them. The component itself joins the list before ComponentAdded,
    // so lookups made from there can find it.
    AddRequired(*c);
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    World::Get().ComponentAdded(c);
    return c;
}

void GameObject::AddRequired(const Component& component) {
    // Requirements may chain; a cycle in them must not recurse for ever.
    static int depth = 0;
    const TypeRegistry& registry = TypeRegistry::Main();
    const TypeInfo* info = registry.Of(component);
    // A component is not yet in components_ while its requirements are added, so the presence
    // check below cannot end a cycle. With A and B requiring each other, nested calls proceed at
    // depths 0 to 8 and the one at 9 returns.
    if (!info || info->required.empty() || depth > 8)
        return;
    ++depth;
    for (const std::string& name : info->required) {
        const TypeInfo* need = registry.Find(name);
        if (!need || !need->create) {
            Log::Warning("component type '" + info->name + "' requires unknown type '" + name +
                         "'");
            continue;
        }
        // Types are compared exactly: a component derived from the needed type does not count. The
        // scan ends before AddComponent grows the vector it iterates.
        bool present = false;
        for (const auto& c : components_)
            present = present || std::type_index(typeid(*c)) == need->type;
        if (present)
            continue;
        if (Component* added = AddComponent(need->create()))
            added->addedAsRequirement_ = true;
    }
    --depth;
}

bool GameObject::RemoveComponent(Component* component) {
    if (!component || component->gameObject_ != this)
        return false;
    return World::Get().RemoveComponentNow(component);
}

GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->Parent();
    return p ? p->GetGameObject() : nullptr;
}

int GameObject::ChildObjectCount() const {
    return transform_->ChildCount();
}

GameObject* GameObject::ChildObject(int index) const {
    return transform_->GetChild(index)->GetGameObject();
}

namespace {

// Scenes in search order: the active scene, the other loaded scenes, then the kept objects.
std::vector<int> SearchOrder() {
    World& world = World::Get();
    std::vector<int> order{world.ActiveScene()};
    for (int s : world.ScenesWithRoots()) {
        // With scene 2 active and scenes listed as 1, 2, 3, the order is 2, 1, 3, kept; this test
        // prevents searching a scene twice.
        if (s != world.ActiveScene() && s != World::kKeptScene)
            order.push_back(s);
    }
    order.push_back(World::kKeptScene);
    return order;
}

// Depth-first walk, parents before children. Roots and children are pushed in reverse so that the
// first is popped first: roots A and D, with B and C under A, are visited A, B, C, D. An inactive
// or dying object drops its whole subtree, since its children are never pushed.
template <class Pred>
GameObject* FindFirst(Pred&& pred) {
    World& world = World::Get();
    for (int scene : SearchOrder()) {
        const auto& roots = world.Roots(scene);
        std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->ActiveInHierarchy() || o->IsDestroying())
                continue;
            if (pred(o))
                return o;
            Transform* t = o->GetTransform();
            for (int i = t->ChildCount() - 1; i >= 0; --i)
                stack.push_back(t->GetChild(i)->GetGameObject());
        }
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty())
        return nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        return FindFirst([&](GameObject* o) { return o->Name() == nameOrPath; });
    }
    // Only roots are matched against the head: "Canvas/Panel/Title" seeks a root "Canvas" and
    // passes "Panel/Title" on. A root without that path does not end the search, so a later one of
    // the same name may match.
    const std::string_view head = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    World& world = World::Get();
    for (int scene : SearchOrder()) {
        for (GameObject* root : world.Roots(scene)) {
            if (root->Name() != head || !root->ActiveInHierarchy())
                continue;
            Transform* t = root->GetTransform()->Find(rest);
            if (t && t->GetGameObject()->ActiveInHierarchy())
                return t->GetGameObject();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindFirst([&](GameObject* o) { return o->CompareTag(tag); });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    // The predicate refuses every object, so the walk never stops early and the result follows
    // search order.
    FindFirst([&](GameObject* o) {
        if (o->CompareTag(tag))
            out.push_back(o);
        return false;
    });
    return out;
}

void Destroy(Object* object, float delaySeconds) {
    World::Get().RequestDestroy(object, delaySeconds);
}
void DestroyImmediate(Object* object) {
    World::Get().DestroyNow(object);
}
void DontDestroyOnLoad(GameObject* object) {
    World::Get().KeepAcrossLoads(object);
}

}  // namespace engine
