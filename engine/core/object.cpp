/*
 * Gives each object its run-unique id and its shared liveness cell, and blanks that cell on
 * destruction so that every outstanding Ref reads null.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> g_next_id{1};
}

Object::Object()
    : id_(g_next_id.fetch_add(1, std::memory_order_relaxed)),
      handle_(std::make_shared<detail::ObjectHandle>(detail::ObjectHandle{this})) {}

Object::~Object() {
    InvalidateHandle();
}

void Object::InvalidateHandle() {
    if (handle_)
        handle_->object = nullptr;
}

}  // namespace engine
