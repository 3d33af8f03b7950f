#pragma once

#include <string>

namespace engine {

/// Facts about the running application. Settings made at start-up (from the
/// command line or the environment) override the platform's answers.
struct Application {
    /// The package identifier ("com.vela.escape" unless set).
    static const std::string& Identifier();
    static void Identifier(std::string id);

    /// The private, writable folder kept across runs; created on first use.
    static std::string PersistentDataPath();
    static void PersistentDataPath(std::string dir);
};

}  // namespace engine
