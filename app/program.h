#pragma once

// The whole program's set-up in one place, shared by the escape executable,
// the tests, the benchmarks and the level checker: every component type
// registered and every frame system installed, in the order they depend on.

namespace engine {
class App;
}

namespace escape {

struct ProgramOptions {
    bool fsmTrace = false;  ///< log what every state machine does
};

/// Registers the engine's, state machines', UI, framework, game and demo types
/// with the main type registry and installs input, the event system, physics,
/// state machines, tweens, the UI and the director on `app`. Call once per App,
/// before its first scene starts.
void SetUpProgram(engine::App& app, const ProgramOptions& options = {});

}  // namespace escape
