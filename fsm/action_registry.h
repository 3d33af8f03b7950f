#pragma once

// Action types by name. Each module registers its actions once, in its one
// registration function; no self-registering statics.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fsm {

class FsmStateAction;

class ActionRegistry {
public:
    using Factory = std::function<std::unique_ptr<FsmStateAction>()>;

    /// The registry scene files are built with; RegisterFsmActions and the game fill it.
    static ActionRegistry& Global();

    /// Registers (or replaces) a type.
    void Add(std::string name, Factory factory);
    template <class T>
    void Add(std::string name) {
        Add(std::move(name), [] { return std::make_unique<T>(); });
    }

    bool Has(std::string_view name) const;
    /// A new action of that type, or null when unknown.
    std::unique_ptr<FsmStateAction> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::unordered_map<std::string, Factory> factories_;
};

/// Registers the generic actions of this module.
void RegisterFsmActions(ActionRegistry& registry);

}  // namespace fsm
