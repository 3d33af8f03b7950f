#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "framework/core/delegate.h"

namespace Vela {

/// An event of a widget: others add and remove handlers, only `Owner` raises
/// it. Handlers run in the order they were added; one added twice runs twice;
/// Remove takes away the last added equal handler (same function on the same
/// object). A raise runs the handlers present when it began, so a handler
/// that changes the list takes effect from the next raise. Main thread only.
template <class Owner, class... Args>
class VLHandlerList {
public:
    using Handler = VLDelegate<void(Args...)>;

    void Add(Handler handler) {
        if (!handler.Empty())
            handlers_.push_back(std::move(handler));
    }
    void Remove(const Handler& handler) {
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (*it == handler) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }
    std::size_t Count() const { return handlers_.size(); }

private:
    friend Owner;

    void Invoke(Args... args) const {
        if (handlers_.empty())
            return;
        const std::vector<Handler> copy = handlers_;
        for (const Handler& h : copy)
            h(args...);
    }

    std::vector<Handler> handlers_;
};

}  // namespace Vela
