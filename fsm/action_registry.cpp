/*
 * Maps action names to factories, so an action can be created from its name alone.
 */
#include "fsm/action_registry.h"

#include <algorithm>

#include "fsm/fsm_action.h"

namespace fsm {

ActionRegistry& ActionRegistry::Global() {
    static ActionRegistry registry;
    return registry;
}

void ActionRegistry::Add(std::string name, Factory factory) {
    // Adding a name that is already present replaces its factory.
    factories_[std::move(name)] = std::move(factory);
}

bool ActionRegistry::Has(std::string_view name) const {
    return factories_.find(std::string(name)) != factories_.end();
}

std::unique_ptr<FsmStateAction> ActionRegistry::Create(std::string_view name) const {
    auto it = factories_.find(std::string(name));
    // An unknown name gives null rather than an error, so callers must test the result.
    if (it == factories_.end())
        return nullptr;
    return it->second();
}

std::vector<std::string> ActionRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(factories_.size());
    for (const auto& [name, factory] : factories_)
        names.push_back(name);
    // Sorted so that the result does not depend on the map's own order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace fsm
