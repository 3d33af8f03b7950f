#pragma once

// The debug view of the state machines: which state each machine is in and the
// events it handled last, as text. With tracing on (--fsm-trace) every event a
// machine handles is logged as it happens, and the whole view is logged
// whenever the set of machines changes (a scene was loaded).

#include <string>

namespace engine {
class App;
}

namespace fsm {

struct FsmDebug {
    /// One line per live machine: name, object, active state, recent events.
    static std::string Snapshot();
    /// Writes the snapshot to the log, a line per machine.
    static void LogSnapshot();
};

/// Sets the runtime up for a program: registers the FSM component and the
/// generic actions with the main type registry, and, with `trace`, turns the
/// logged debug view on.
void InstallFsm(engine::App& app, bool trace);

}  // namespace fsm
