#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vela {

/// Base of the game's launch class: the director creates it by the name in the
/// engine configuration and calls StartUp() once, at the end of its set-up.
class VLLaunchApp {
public:
    virtual ~VLLaunchApp() = default;
    virtual void StartUp() = 0;

protected:
    VLLaunchApp() = default;
};

/// Launch classes by name. A module registers the classes it offers (the game
/// its Launch) before the director starts; the configuration then names one.
struct VLLaunchRegistry {
    using Factory = std::function<std::unique_ptr<VLLaunchApp>()>;

    /// Registers (or replaces) the factory for `className` in module `assemblyName`.
    static void Register(std::string assemblyName, std::string className, Factory factory);
    template <class T>
    static void Register(std::string assemblyName, std::string className) {
        Register(std::move(assemblyName), std::move(className),
                 [] { return std::unique_ptr<VLLaunchApp>(new T()); });
    }
    static void Unregister(std::string_view assemblyName, std::string_view className);
    /// A new instance of the class, or null when none is registered under the
    /// names or the factory made none. An empty module name matches any module.
    static std::unique_ptr<VLLaunchApp> Create(std::string_view assemblyName,
                                               std::string_view className);
};

}  // namespace Vela
