/*
 * Computes world placement on demand by walking the parent chain, and turns world values back into
 * local ones for the setters. Position goes through LocalPosition, which lets a rect transform
 * substitute its anchor-based position. Reads of the hierarchy are answered here from the parent
 * and child links, while changes to it are passed to World, which also keeps root lists, scenes
 * and active flags in step.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

Vector3 Transform::LocalPosition() const {
    return isRect_ ? RectLocalPosition() : localPosition_;
}

void Transform::LocalPosition(Vector3 position) {
    if (isRect_)
        RectLocalPosition(position);
    else
        localPosition_ = position;
}

Placement2D Transform::LocalPlacement() const {
    return Placement2D::FromTRS(LocalPosition(), localEuler_.z, localScale_);
}

Placement2D Transform::LocalToWorld() const {
    Placement2D p = LocalPlacement();
    // Each parent goes on the left of the product, so a point passes through this object's
    // placement first and the root's last.
    for (const Transform* t = parent_; t; t = t->parent_)
        p = t->LocalPlacement() * p;
    return p;
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->LocalToWorld().Point(LocalPosition()) : LocalPosition();
}

void Transform::Position(Vector3 position) {
    LocalPosition(parent_ ? parent_->WorldToLocal().Point(position) : position);
}

float Transform::Rotation() const {
    float z = 0;
    for (const Transform* t = this; t; t = t->parent_)
        z += t->localEuler_.z;
    return z;
}

void Transform::Rotation(float zDegrees) {
    // A world angle of 90 under a parent turned by 30 is stored as 60.
    localEuler_.z = zDegrees - (parent_ ? parent_->Rotation() : 0.0f);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        s = Vector3::Scale(s, t->localScale_);
    return s;
}

bool Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == parent_)
        return true;
    // IsChildOf starts at the transform itself, so this also refuses making an object its own
    // parent.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("cannot move '" + GetGameObject()->Name() + "' under its own descendant '" +
                   parent->GetGameObject()->Name() + "'");
        return false;
    }
    // All three depend on the old parent chain and must be read before Reparent changes it.
    const Vector3 position = Position();
    const float rotation = Rotation();
    const Vector3 scale = LossyScale();
    World::Get().Reparent(this, parent);
    if (keepWorldPlacement) {
        const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        // A parent axis scaled to 0 cannot be undone by division; the world value is then stored
        // as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // World scale 6 under a parent of scale 2 gives a local scale of 3.
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
        Rotation(rotation);
        Position(position);
    }
    return true;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor)
            return true;
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        const auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    // Root order lives in World's list for the scene, which holds game objects rather than
    // transforms.
    GameObject* go = GetGameObject();
    const auto& roots = World::Get().Roots(go->SceneHandle());
    return static_cast<int>(std::find(roots.begin(), roots.end(), go) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    World::Get().SiblingIndex(this, index);
}

void Transform::SetAsLastSibling() {
    const int count =
        parent_ ? parent_->ChildCount()
                : static_cast<int>(World::Get().Roots(GetGameObject()->SceneHandle()).size());
    // The count is one past the last index; World clamps it after taking this item out, which
    // lands it at the end.
    SetSiblingIndex(count);
}

Transform* Transform::Find(std::string_view nameOrPath) const {
    const Transform* at = this;
    // Each round consumes one path part: "Panel/Button" looks for "Panel" among the children here,
    // then for "Button" among that child's children. The first child with a matching name is
    // taken.
    while (at && !nameOrPath.empty()) {
        const auto slash = nameOrPath.find('/');
        const std::string_view part = nameOrPath.substr(0, slash);
        nameOrPath =
            slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->GetGameObject()->Name() == part) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    // Still being at the start means the path was empty, which counts as not found.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace engine
