#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// Placement of an object relative to its parent, and the hierarchy. Rotation is
/// Euler degrees; placement uses the z angle (2D), so world <-> local conversions are
/// exact for any chain of translated, rotated and (non-uniformly) scaled parents.
class Transform : public Component {
public:
    Vector3 LocalPosition() const;
    void LocalPosition(Vector3 position);
    Vector3 LocalEulerAngles() const { return localEuler_; }
    void LocalEulerAngles(Vector3 degrees) { localEuler_ = degrees; }
    /// The z angle in degrees.
    float LocalRotation() const { return localEuler_.z; }
    void LocalRotation(float zDegrees) { localEuler_.z = zDegrees; }
    Vector3 LocalScale() const { return localScale_; }
    void LocalScale(Vector3 scale) { localScale_ = scale; }

    /// World position.
    Vector3 Position() const;
    void Position(Vector3 position);
    /// World z angle in degrees.
    float Rotation() const;
    void Rotation(float zDegrees);
    /// World scale, ignoring shear from rotated parents.
    Vector3 LossyScale() const;

    Placement2D LocalPlacement() const;
    Placement2D LocalToWorld() const;
    Placement2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Point(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().Point(world); }
    /// Vectors take rotation and scale, not position.
    Vector3 TransformVector(Vector3 local) const { return LocalToWorld().Vector(local); }
    Vector3 InverseTransformVector(Vector3 world) const { return WorldToLocal().Vector(world); }
    void Translate(Vector3 worldDelta) { Position(Position() + worldDelta); }

    Transform* Parent() const { return parent_; }
    /// Moves under `parent` (null: to the root of its scene) as the last child. Keeps the
    /// local placement unless `keepWorldPlacement`. Moving under its own descendant is refused.
    bool SetParent(Transform* parent, bool keepWorldPlacement = false);
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// The child at `index`, or null when out of range.
    Transform* GetChild(int index) const;
    /// Index among the parent's children (or among the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by child name, or by a path of names ("Panel/Button"); null if none.
    Transform* Find(std::string_view nameOrPath) const;

    bool IsRect() const { return isRect_; }

protected:
    Transform() = default;
    /// The position of a RectTransform in its parent comes from its anchors.
    virtual Vector3 RectLocalPosition() const { return localPosition_; }
    virtual void RectLocalPosition(Vector3 position) { localPosition_ = position; }

    Vector3 localPosition_;
    bool isRect_ = false;

private:
    friend class World;
    friend class GameObject;

    Vector3 localEuler_;
    Vector3 localScale_ = Vector3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
