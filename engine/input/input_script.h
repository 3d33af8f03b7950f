#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_types.h"

namespace engine {

class InputState;

/// One step of recorded or scripted input.
struct InputAction {
    enum class Kind {
        Wait,     ///< let `seconds` of game time pass
        Press,    ///< finger or left button down at the target
        Move,     ///< move the finger or mouse to the target
        Release,  ///< finger or left button up at the target
        Cancel,   ///< the system cancels the finger (touch mode only; the mouse releases)
        KeyDown,
        KeyUp,
        Key,  ///< key down, and up one frame later
    };

    Kind kind = Kind::Wait;
    double seconds = 0;  ///< Wait
    Vector2 point;       ///< screen point, used when `object` is empty
    std::string object;  ///< a named scene object: its screen position is the target
    int finger = 0;      ///< finger id in touch mode
    KeyCode key = KeyCode::None;
    int line = 0;  ///< the script line it was read from (0: not read from text); not compared

    bool operator==(const InputAction& other) const {
        return kind == other.kind && seconds == other.seconds && point == other.point &&
               object == other.object && finger == other.finger && key == other.key;
    }
};

/// A whole script: how it plays (as the mouse with touch support off, or as
/// touches) and its actions in order.
///
/// Text form, one action per line, `#` starts a comment:
///
///     mode touch            # or: mode mouse (the default)
///     wait 0.5
///     press 120 340         # a screen point, pixels from the bottom-left corner
///     move "Key Drawer"     # a named scene object (quotes when the name has spaces)
///     release @Drawer       # @Name is the same as "Name"
///     press 10 10 finger 1  # another finger (touch mode)
///     cancel finger 1
///     key 27                # escape: the back key
///     keydown 273
///     keyup 273
struct InputScript {
    enum class Mode { Mouse, Touch };
    Mode mode = Mode::Mouse;
    std::vector<InputAction> actions;
    std::string file;  ///< the file it was loaded from, for messages; not compared

    /// Parses the text form. On a bad line answers none and sets `error` to
    /// "line N: what was wrong".
    static std::optional<InputScript> Parse(std::string_view text, std::string* error = nullptr);
    /// The text form; Parse(Write()) gives back an equal script.
    std::string Write() const;
    /// Reads a script file; none (with a log line naming the file) on failure.
    static std::optional<InputScript> Load(const std::string& file);
    /// Writes the script to a file; false (with a log line) on failure.
    bool Save(const std::string& file) const;

    bool operator==(const InputScript& other) const {
        return mode == other.mode && actions == other.actions;
    }
};

/// Plays a script into an InputState, frame by frame. Actions run in order;
/// each Wait holds the following ones back until its time has passed; the
/// actions between two waits all happen in the same frame, in order.
class InputScriptPlayer {
public:
    /// Screen position of a named scene object, or none when there is no such object.
    using ObjectLocator = std::function<std::optional<Vector2>(std::string_view name)>;

    explicit InputScriptPlayer(InputScript script, ObjectLocator locator = {});

    /// Sets the state's devices for the script's mode (touch supported or a
    /// mouse). Call once before the first Step.
    void Prepare(InputState& state) const;
    /// Feeds whatever is due after `dt` more seconds. Call after the state's
    /// BeginFrame. An action on an unknown object is skipped with a log line
    /// naming the script's file and line.
    void Step(double dt, InputState& state);
    bool Finished() const { return next_ >= script_.actions.size() && keyUpPending_.empty(); }
    /// Actions skipped so far because their object could not be found or placed.
    int Failures() const { return failures_; }

private:
    bool Apply(const InputAction& action, InputState& state);

    InputScript script_;
    ObjectLocator locator_;
    std::size_t next_ = 0;
    int failures_ = 0;
    double waitLeft_ = 0;
    std::vector<KeyCode> keyUpPending_;
};

/// Builds a script from live input, frame by frame: each action is added in
/// the frame it happened, and the waits put in between count frames the way
/// InputScriptPlayer does (from the frame of the previous action, or the
/// first frame), so a replay at the same frame times lands every action on
/// the frame it was recorded in. Waits are written as the shortest decimal
/// that still lands there ("wait 0.5", not the float sum of thirty frames).
class InputRecorder {
public:
    explicit InputRecorder(InputScript::Mode mode = InputScript::Mode::Mouse);

    /// A frame of `dt` unscaled seconds begins; call before its actions are
    /// added. The first frame is where time starts, as for a player.
    void BeginFrame(double dt);
    /// Records `action` (not a Wait) in the current frame.
    void Add(InputAction action);
    const InputScript& Script() const { return script_; }

private:
    InputScript script_;
    bool started_ = false;
    double sinceLast_ = 0;  // seconds of the frames after the last action's frame
    double frame_ = 0;      // the current frame's length
};

}  // namespace engine
