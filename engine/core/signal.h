#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A multicast notification: listeners are called in the order they connected.
/// Listeners may connect or disconnect during a call; the change applies to the next call.
template <class... Args>
class Signal {
public:
    using Id = std::uint64_t;

    /// Adds a listener; keep the id to disconnect it.
    Id Connect(std::function<void(Args...)> fn) {
        const Id id = ++lastId_;
        slots_.push_back({id, std::move(fn)});
        return id;
    }
    void Disconnect(Id id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if (it->id == id) {
                slots_.erase(it);
                return;
            }
        }
    }
    void DisconnectAll() { slots_.clear(); }
    std::size_t Count() const { return slots_.size(); }

    /// Calls every listener connected before the call began.
    void Emit(Args... args) const {
        const auto copy = slots_;
        for (const auto& s : copy)
            s.fn(args...);
    }

private:
    struct Slot {
        Id id;
        std::function<void(Args...)> fn;
    };
    std::vector<Slot> slots_;
    Id lastId_ = 0;
};

}  // namespace engine
