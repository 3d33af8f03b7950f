#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/message_arg.h"
#include "engine/core/signal.h"
#include "engine/scene/persistent_call.h"

namespace engine {

/// A widget's event: the calls bound in the scene file (run first, in file order),
/// then the listeners added from code (in the order they were added).
/// A bound call written without an argument receives the event's value when that
/// value is one a method called by name can take (a flag, a number, a text).
template <class... Args>
class UIEvent {
public:
    using Id = typename Signal<Args...>::Id;

    Id AddListener(std::function<void(Args...)> fn) { return listeners_.Connect(std::move(fn)); }
    void RemoveListener(Id id) { listeners_.Disconnect(id); }
    /// Removes the listeners added from code; the scene's bound calls stay.
    void RemoveAllListeners() { listeners_.DisconnectAll(); }
    std::size_t ListenerCount() const { return listeners_.Count(); }

    std::vector<PersistentCall>& PersistentCalls() { return persistent_; }
    const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }

    void Invoke(Args... args) const {
        if (!persistent_.empty()) {
            const auto calls = persistent_;  // a call may change the list
            for (const PersistentCall& call : calls)
                InvokeBound(call, args...);
        }
        listeners_.Emit(args...);
    }

private:
    static void InvokeBound(const PersistentCall& call, Args... args) {
        if constexpr (sizeof...(Args) == 1) {
            using A = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            if constexpr (std::is_constructible_v<MessageArg, A>) {
                if (std::holds_alternative<std::monostate>(call.argument)) {
                    PersistentCall dynamic = call;
                    dynamic.argument = MessageArg(args...);
                    dynamic.Invoke();
                    return;
                }
            }
        }
        ((void)args, ...);
        call.Invoke();
    }

    std::vector<PersistentCall> persistent_;
    Signal<Args...> listeners_;
};

}  // namespace engine
