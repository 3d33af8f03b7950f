#pragma once

// The debug view of the state machines: which state each machine is in and the
// events it handled last, as text. With tracing on (--fsm-trace) every event a
// machine handles is logged as it happens, and the whole view is logged
// whenever the set of machines changes (a scene was loaded).

#include <string>

#include "engine/input/input_types.h"

namespace engine {
class App;
class GameObject;
}  // namespace engine

namespace fsm {

struct FsmDebug {
    /// The key that shows and hides the overlay in a window: the back-quote.
    static constexpr engine::KeyCode kOverlayKey = static_cast<engine::KeyCode>('`');

    /// One line per live machine: name, object, active state, recent events.
    static std::string Snapshot();
    /// Writes the snapshot to the log, a line per machine.
    static void LogSnapshot();

    /// The snapshot drawn over the game, in the top-left corner of the main
    /// camera's view, kept up to date each frame while shown (needs InstallFsm).
    static void ShowOverlay(bool show);
    static bool OverlayShown();
    static void ToggleOverlay() { ShowOverlay(!OverlayShown()); }
    /// The overlay's text object, or null while hidden.
    static engine::GameObject* OverlayObject();
};

/// Sets the runtime up for a program: registers the FSM component and the
/// generic actions with the main type registry, keeps the overlay up to date
/// (kOverlayKey toggles it), and, with `trace`, turns the logged debug view on.
void InstallFsm(engine::App& app, bool trace);

}  // namespace fsm
