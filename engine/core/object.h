#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;
class World;

namespace detail {
/// Shared between an object and every Ref to it; cleared when the object dies,
/// so a Ref can tell without touching freed memory.
struct ObjectHandle {
    Object* object = nullptr;
};
}  // namespace detail

/// Base of every engine-owned thing (scene objects, components, assets).
/// The engine owns it; other code holds it through Ref<T>.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }

    /// Unique for the run, never reused.
    std::uint64_t InstanceId() const { return id_; }

    /// The liveness cell shared with every Ref to this object.
    const std::shared_ptr<detail::ObjectHandle>& Handle() const { return handle_; }

private:
    friend class World;

protected:
    /// Makes every Ref read as null from now on; the destructor does it too.
    void InvalidateHandle();

private:
    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<detail::ObjectHandle> handle_;
};

}  // namespace engine
