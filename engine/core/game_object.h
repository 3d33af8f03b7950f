#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/message_arg.h"
#include "engine/core/object.h"

namespace engine {

class Transform;
class RectTransform;
class Scene;

/// A scene object: a name, tag, layer, active flag, a Transform (or RectTransform)
/// and components. The engine owns it; hold it through Ref<GameObject>. Pointers
/// returned by lookups are valid for the current frame only.
class GameObject final : public Object {
public:
    /// A new active object with a Transform, at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");
    /// A new active object under `parent` (null: at the root), with a RectTransform
    /// when `rect` is set. Its local placement is the default one.
    static GameObject* Create(std::string name, Transform* parent, bool rect = false);

    /// First active object with this name, or with this path ("Canvas/Panel") from a
    /// root, in every loaded scene and among the objects kept across loads.
    static GameObject* Find(std::string_view nameOrPath);
    /// First active object with this tag ("MainCamera").
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    Transform* GetTransform() const { return transform_; }
    /// The RectTransform of a UI object; null for a plain Transform.
    RectTransform* GetRectTransform() const;

    const std::string& Tag() const { return tag_; }
    void Tag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void Layer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every parent too: only then do its behaviours run.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Delivers Awake/OnEnable or OnDisable to the subtree as its activity changes.
    void SetActive(bool active);

    /// Marks an engine-made object (the director's root) to be left out of hierarchy
    /// views and dumps. Lookups (Find, root lists) still see it.
    bool HideInHierarchy() const { return hidden_; }
    void HideInHierarchy(bool hidden) { hidden_ = hidden; }

    /// The scene the object belongs to (the kept-across-loads scene after DontDestroyOnLoad).
    Scene GetScene() const;
    int SceneHandle() const { return scene_; }

    /// True once destruction was requested (it still exists until the end of the frame).
    bool IsDestroying() const { return destroyRequested_; }

    /// Adds a component of type T built from `args`. Awake and OnEnable run at once
    /// when the object is active. Types the registered type requires and the object
    /// lacks are added first.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must be a Component");
        return static_cast<T*>(
            AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    /// Adds an already built component (the type registry's factories use this).
    Component* AddComponent(std::unique_ptr<Component> component);

    /// First component that is a T (a class or an interface it implements).
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    /// Every component that is a T, in order of addition.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        return out;
    }
    /// On this object, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->ParentObject()) {
            if (T* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    /// On this object, then its children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_)
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (int i = 0, n = ChildObjectCount(); i < n; ++i) {
            if (T* t = ChildObject(i)->GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }

    /// Removes a component at once: OnDisable and OnDestroy run now and Refs to it
    /// read null now. The Transform cannot be removed. False when it is not ours.
    bool RemoveComponent(Component* component);
    template <class T>
    bool RemoveComponent() {
        return RemoveComponent(GetComponent<T>());
    }

    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

    /// Calls the method registered under `method` on every component of this object
    /// that has one (see TypeRegistry). False (and a warning when `requireReceiver`)
    /// when none has.
    bool SendMessage(std::string_view method, const MessageArg& arg = {},
                     bool requireReceiver = false);

private:
    friend class World;
    friend class Transform;
    GameObject(std::string name, bool rect);

    void AddRequired(const Component& component);
    GameObject* ParentObject() const;
    int ChildObjectCount() const;
    GameObject* ChildObject(int index) const;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_)
            return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        for (int i = 0, n = ChildObjectCount(); i < n; ++i) {
            ChildObject(i)->CollectInChildren(out, includeInactive);
        }
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int scene_ = 0;
    std::size_t storeSlot_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool suspended_ = false;  // being built: counts as inactive until the build ends
    bool hidden_ = false;
    bool destroyRequested_ = false;
    bool gone_ = false;
};

/// Destroys a GameObject (with its children) or a component at the end of the
/// frame, or once `delaySeconds` of game time have passed.
void Destroy(Object* object, float delaySeconds = 0);
/// Destroys at once; prefer Destroy, which is safe while anything iterates.
void DestroyImmediate(Object* object);
/// Keeps the object's root out of scene replacement.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
