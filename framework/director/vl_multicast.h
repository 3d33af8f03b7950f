#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "framework/core/delegate.h"

namespace Vela {

template <class Signature>
class VLMulticast;

/// A multicast callback: handlers run in the order they were added; a handler
/// added twice runs twice; Remove takes away the last added equal handler.
/// Adding and removing are safe against each other from any thread; a call
/// runs the handlers present when it began, so a handler may add or remove.
template <class... Args>
class VLMulticast<void(Args...)> {
public:
    using Handler = VLDelegate<void(Args...)>;

    void Add(Handler handler) {
        if (handler.Empty())
            return;
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    void Remove(const Handler& handler) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return handlers_.empty();
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

    /// Calls every handler; handlers whose object is gone are skipped.
    void operator()(Args... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            if (handlers_.empty())
                return;
            copy = handlers_;
        }
        for (const Handler& h : copy)
            h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace Vela
