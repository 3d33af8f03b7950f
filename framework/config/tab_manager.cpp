/*
 * Builds the log lines for a table that fails to load: a manager's type becomes a short readable
 * name, and both log functions share one error prefix, with the record's position added when the
 * reader supplied one.
 */
#include "framework/config/tab_manager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"

namespace Vela::detail {

std::string TabManagerName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespaces of the class itself, not those inside template arguments.
    const std::size_t args = name.find('<');
    // In "Vela::Mgr<a::B>" the search back from the '<' finds the "::" at 4, which leaves
    // "Mgr<a::B>".
    const std::size_t scope = name.rfind("::", args);
    if (scope != std::string::npos && (args == std::string::npos || scope < args)) {
        name.erase(0, scope + 2);
    }
    return name;
}

void LogTabError(const std::string& manager, const std::string& what) {
    engine::Log::Error("[ERROR] Failed to init TabManager:" + manager + ", " + what);
}

void LogTabReadError(const std::string& manager, const VLReadError& error) {
    if (error.record >= 0) {
        LogTabError(manager, "line:" + std::to_string(error.record) + ", " + error.message);
    } else {
        LogTabError(manager, error.message);
    }
}

}  // namespace Vela::detail
