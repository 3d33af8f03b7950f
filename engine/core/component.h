#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct SceneBuilder;

/// A part attached to a GameObject. The object owns it; add one with
/// GameObject::AddComponent and hold it through Ref<T>.
class Component : public Object {
public:
    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;

    /// A component goes by its object's name; setting it renames the object.
    const std::string& Name() const;
    void Name(std::string name);

    /// Component lookups on the owning object (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    /// True once destruction was requested (it still exists until the end of the frame).
    bool IsDestroying() const { return destroyRequested_; }

protected:
    Component() = default;

    /// Called once, when the object is first active in the hierarchy (before any OnEnable).
    virtual void Awake() {}
    /// Called once when the component goes away, if Awake ran.
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;
    friend class Behaviour;
    friend struct SceneBuilder;

    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
    bool destroyRequested_ = false;
    bool isBehaviour_ = false;
    bool addedAsRequirement_ = false;  // added because another type requires it
    bool gone_ = false;                // removed: OnDestroy delivered, waiting to be freed
};

}  // namespace engine

// The lookup templates above are defined with GameObject.
#include "engine/core/game_object.h"
