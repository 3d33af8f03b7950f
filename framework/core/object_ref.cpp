/*
 * Keeps the identity of an object in a form that outlasts it. The kind set at construction selects
 * which member answers for life and identity: the engine handle, the weak pointer or the bare
 * address. Address() goes through Alive() first, while equality does not look at life at all, so a
 * registration keyed by a dead object can still be matched and removed.
 */
#include "framework/core/object_ref.h"

namespace Vela {

VLObjectRef::VLObjectRef(const engine::Object* object) {
    if (object == nullptr)
        return;
    kind_ = Kind::Engine;
    address_ = object;
    // The handle is shared, so Alive() can read it after the object is gone, which address_ alone
    // would not allow.
    handle_ = object->Handle();
}

VLObjectRef VLObjectRef::Unowned(const void* address) {
    VLObjectRef ref;
    if (address != nullptr) {
        ref.kind_ = Kind::Unowned;
        ref.address_ = address;
    }
    return ref;
}

bool VLObjectRef::Alive() const {
    switch (kind_) {
        case Kind::None:
            return false;
        case Kind::Engine:
            return handle_->object != nullptr;
        case Kind::Shared:
            return !weak_.expired();
        case Kind::Unowned:
            return true;
    }
    return false;
}

const void* VLObjectRef::Address() const {
    return Alive() ? address_ : nullptr;
}

bool VLObjectRef::operator==(const VLObjectRef& other) const {
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
        case Kind::None:
            return true;
        case Kind::Engine:
            return handle_ == other.handle_;
        case Kind::Shared:
            // Same address and same owner: a new object at a freed address has another owner.
            return address_ == other.address_ && !weak_.owner_before(other.weak_) &&
                   !other.weak_.owner_before(weak_);
        case Kind::Unowned:
            return address_ == other.address_;
    }
    return false;
}

}  // namespace Vela
