#pragma once

// Plugs input, the event system and 2D physics into the frame loop, and
// registers their components for scene files.

#include <cstdint>
#include <memory>

namespace engine {

class App;
class TypeRegistry;
class InputRecorder;
class InputScriptPlayer;
struct InputScript;

/// A script being played into the frame loop.
class PlayedScript {
public:
    PlayedScript() = default;
    /// Every action has been played (or skipped).
    bool Finished() const;
    /// Actions skipped because their object could not be found or placed.
    int Failures() const;
    /// Takes the script out of the frame loop; what it pressed stays pressed.
    void Stop();

private:
    friend PlayedScript PlayInputScript(App& app, InputScript script);
    App* app_ = nullptr;
    std::shared_ptr<InputScriptPlayer> player_;
    std::uint64_t system_ = 0;
};

/// Frame systems, in frame order:
///   input stage, first of all: the input state starts a new frame, so the
///     platform back-end and scripted input (which run after it) feed this frame;
///   event-system stage: the current EventSystem runs its modules;
///   physics stage: Physics2D::Step, then trigger messages.
void InstallInteraction(App& app);

/// Registers EventSystem, StandaloneInputModule, GraphicRaycaster,
/// Physics2DRaycaster, the 2D colliders and Rigidbody2D by type name.
void RegisterInteractionTypes(TypeRegistry& registry);

/// Plays `script` into the input state from the next frame on (input stage,
/// after the frame starts; waits count unscaled time). A named object is found
/// by name and put on screen through the camera of the object tagged
/// "MainCamera" (its IEventCamera); an object that cannot be found or placed
/// is skipped with a log line and counted as a failure. Several scripts may
/// play, one after another or at once.
PlayedScript PlayInputScript(App& app, InputScript script);

/// Records every press, move while pressed, release, cancel and key change
/// into `recorder`, frame by frame in unscaled time, until StopRecordingInput.
/// Start it before the first frame to be replayed; the recorder must outlive
/// the recording.
void RecordInput(App& app, InputRecorder& recorder);
void StopRecordingInput();

}  // namespace engine
