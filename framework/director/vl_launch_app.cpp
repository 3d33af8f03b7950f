/*
 * Keeps a process-wide list of factories keyed by module and class name, from which a launch
 * object can be made by text. Registering keeps each pair of names unique, and creating scans the
 * list in registration order, so that order decides when no module is named.
 */
#include "framework/director/vl_launch_app.h"

#include <exception>

#include "engine/core/log.h"

namespace Vela {

namespace {

struct Entry {
    std::string assembly;
    std::string name;
    VLLaunchRegistry::Factory factory;
};

std::vector<Entry>& Entries() {
    // Built on first use, so modules may register from static initialisers in any order.
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void VLLaunchRegistry::Register(std::string assemblyName, std::string className, Factory factory) {
    for (Entry& e : Entries()) {
        if (e.assembly == assemblyName && e.name == className) {
            // Replaced in place: the entry keeps its position, and with it its rank in searches
            // without a module name.
            e.factory = std::move(factory);
            return;
        }
    }
    Entries().push_back({std::move(assemblyName), std::move(className), std::move(factory)});
}

void VLLaunchRegistry::Unregister(std::string_view assemblyName, std::string_view className) {
    auto& entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->assembly == assemblyName && it->name == className) {
            entries.erase(it);
            return;
        }
    }
}

std::unique_ptr<VLLaunchApp> VLLaunchRegistry::Create(std::string_view assemblyName,
                                                      std::string_view className) {
    if (className.empty())
        return nullptr;
    for (const Entry& e : Entries()) {
        // If modules A and B both registered "Launch", in that order, an empty module name yields
        // A's. The first match ends the search even when its factory is empty.
        if (e.name != className || (!assemblyName.empty() && e.assembly != assemblyName))
            continue;
        if (!e.factory)
            return nullptr;
        return e.factory();
    }
    return nullptr;
}

}  // namespace Vela
