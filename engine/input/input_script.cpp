/*
 * Reads and writes input scripts as text, plays them into an InputState frame by frame, and
 * records live input as a script. Parsing splits each line into words and turns them into one
 * action or a mode change; writing goes back through the same verb table. The player needs Prepare
 * once and then Step once per frame, while the recorder needs BeginFrame ahead of that frame's Add
 * calls. Player and recorder are tied by timing: recorded waits are chosen so that playback over
 * the same frames puts each action in the frame it came from.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/data_file.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace engine {
namespace {

struct Verb {
    std::string_view name;
    InputAction::Kind kind;
};
// Used in both directions, by ParseLine and by VerbName. A kind without an entry would be written
// as "?", which Parse refuses.
constexpr Verb kVerbs[] = {
    {"wait", InputAction::Kind::Wait},     {"press", InputAction::Kind::Press},
    {"move", InputAction::Kind::Move},     {"release", InputAction::Kind::Release},
    {"cancel", InputAction::Kind::Cancel}, {"keydown", InputAction::Kind::KeyDown},
    {"keyup", InputAction::Kind::KeyUp},   {"key", InputAction::Kind::Key},
};

std::string_view VerbName(InputAction::Kind kind) {
    for (const auto& v : kVerbs) {
        if (v.kind == kind)
            return v.name;
    }
    return "?";
}

// Cancel is left out: it names a finger but takes no point or object.
bool HasTarget(InputAction::Kind k) {
    return k == InputAction::Kind::Press || k == InputAction::Kind::Move ||
           k == InputAction::Kind::Release;
}

bool IsKey(InputAction::Kind k) {
    return k == InputAction::Kind::Key || k == InputAction::Kind::KeyDown ||
           k == InputAction::Kind::KeyUp;
}

/// Splits a line into words; "quoted words" may hold spaces, \" and \\.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A comment starts only where a word could start, so "a#b" remains one word. A blank or
        // comment-only line yields no words and still succeeds.
        if (c == '#')
            break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // A backslash takes the next character as it is, whatever it is, so \" does not
                // close the name. As the line's last character it is kept literally, and the name
                // is then unterminated.
                if (d == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                error = "unterminated quoted name";
                return false;
            }
            // The kept quote tells "5" the name from 5 the number. It also means no word is ever
            // empty, even for "", so ParseLine may read a word's first character unchecked.
            words.push_back('"' + word);  // marks a name
            continue;
        }
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

// The whole word must be used up, so "12x" fails, as do infinities and NaN. `out` may have been
// written even when the answer is false.
bool ParseNumber(const std::string& word, double& out) {
    if (word.empty() || word[0] == '"')
        return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// Goes through double, so "3.0" and "1e3" are accepted and "2.5" is not. The 1e9 limit keeps the
// cast within the range of int.
bool ParseInt(const std::string& word, int& out) {
    double d;
    if (!ParseNumber(word, d) || d != std::floor(d) || std::fabs(d) > 1e9)
        return false;
    out = static_cast<int>(d);
    return true;
}

// The reverse of the quoting in SplitWords: a"b becomes "a\"b" and reads back as a"b.
std::string Quote(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

/// Shortest text that reads back to the same value.
template <class T>
std::string FormatNumber(T v) {
    char buf[40];
    auto result = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, result.ptr);
}

// Needs at least one word; Parse skips empty lines before calling. An action is appended only once
// its whole line has been accepted.
bool ParseLine(const std::vector<std::string>& w, InputScript& script, std::string& error,
               int lineNo) {
    if (w[0] == "mode") {
        if (w.size() != 2 || (w[1] != "mouse" && w[1] != "touch")) {
            error = "mode must be 'mouse' or 'touch'";
            return false;
        }
        // A mode line may stand anywhere and applies to the whole script; the last one wins.
        script.mode = w[1] == "touch" ? InputScript::Mode::Touch : InputScript::Mode::Mouse;
        return true;
    }
    const Verb* verb = nullptr;
    for (const auto& v : kVerbs) {
        if (v.name == w[0])
            verb = &v;
    }
    if (!verb) {
        error = "unknown action '" + w[0] + "'";
        return false;
    }
    InputAction a;
    a.kind = verb->kind;
    a.line = lineNo;
    // Index of the next unread word. It ends at 2 after an object name, at 3 after a point, and
    // stays at 1 for cancel.
    std::size_t i = 1;
    if (a.kind == InputAction::Kind::Wait) {
        if (w.size() != 2 || !ParseNumber(w[1], a.seconds) || a.seconds < 0) {
            error = "wait needs a number of seconds >= 0";
            return false;
        }
        script.actions.push_back(a);
        return true;
    }
    if (IsKey(a.kind)) {
        int code;
        if (w.size() != 2 || !ParseInt(w[1], code) || code <= 0) {
            error = std::string(verb->name) + " needs a key code";
            return false;
        }
        a.key = static_cast<KeyCode>(code);
        script.actions.push_back(a);
        return true;
    }
    // Three forms are tried in turn: a quoted name, @name for names without spaces, and two
    // numbers. A lone "@" fits none of them and is refused.
    if (HasTarget(a.kind)) {
        double x, y;
        if (i < w.size() && w[i][0] == '"') {
            a.object = w[i].substr(1);
            ++i;
        } else if (i < w.size() && w[i][0] == '@' && w[i].size() > 1) {
            a.object = w[i].substr(1);
            ++i;
        } else if (i + 1 < w.size() && ParseNumber(w[i], x) && ParseNumber(w[i + 1], y)) {
            a.point = {static_cast<float>(x), static_cast<float>(y)};
            i += 2;
        } else {
            error = std::string(verb->name) + " needs a point 'x y' or an object name";
            return false;
        }
        // Only a name leaves i at 2, so this catches press "" without refusing a point, which also
        // has no object.
        if (a.object.empty() && (i == 2)) {
            error = "empty object name";
            return false;
        }
    }
    // What is left must be exactly two words. For "press 10 20 finger 1", i is 3 and the size is
    // 5, so the check passes; anything after the number is an error.
    if (i < w.size()) {
        if (w[i] != "finger" || i + 2 != w.size() || !ParseInt(w[i + 1], a.finger) ||
            a.finger < 0) {
            error = "unexpected '" + w[i] + "' (only 'finger N' may follow)";
            return false;
        }
    }
    script.actions.push_back(a);
    return true;
}

}  // namespace

// All or nothing: the first bad line ends parsing and no partial script is returned. `error` may
// be null.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string* error) {
    InputScript script;
    int lineNo = 0;
    std::size_t pos = 0;
    // The test includes the end position, so text ending in a newline gets one last empty line,
    // which adds nothing. Moving pos past the end then stops the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::vector<std::string> words;
        std::string why;
        if (!SplitWords(line, words, why) ||
            (!words.empty() && !ParseLine(words, script, why, lineNo))) {
            if (error)
                *error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        }
    }
    return script;
}

// Produces text that Parse accepts, with the mode first. Finger 0 is left out, and so are source
// line numbers.
std::string InputScript::Write() const {
    std::string out = mode == Mode::Touch ? "mode touch\n" : "mode mouse\n";
    for (const auto& a : actions) {
        out += VerbName(a.kind);
        if (a.kind == InputAction::Kind::Wait) {
            out += ' ' + FormatNumber(a.seconds);
        } else if (IsKey(a.kind)) {
            out += ' ' + std::to_string(static_cast<int>(a.key));
        } else {
            if (HasTarget(a.kind)) {
                if (!a.object.empty()) {
                    out += ' ' + Quote(a.object);
                } else {
                    out += ' ' + FormatNumber(a.point.x) + ' ' + FormatNumber(a.point.y);
                }
            }
            if (a.finger != 0)
                out += " finger " + std::to_string(a.finger);
        }
        out += '\n';
    }
    return out;
}

std::optional<InputScript> InputScript::Load(const std::string& file) {
    const DataFile data = ReadDataFile(file);
    if (data.status == DataFile::Status::Missing) {
        Log::Error("input script not found: " + file);
        return std::nullopt;
    }
    if (!data.Ok()) {
        Log::Error("input script " + file + " " + data.why);
        return std::nullopt;
    }
    std::string error;
    auto script = Parse(data.text, &error);
    if (!script)
        Log::Error("input script " + file + ": " + error);
    else
        script->file = file;
    return script;
}

bool InputScript::Save(const std::string& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Write();
    // Closed before the check, so that a failure while flushing the last data is noticed too.
    out.close();
    if (!out) {
        Log::Error("could not write input script: " + file);
        return false;
    }
    return true;
}

// ---- InputScriptPlayer --------------------------------------------------------

InputScriptPlayer::InputScriptPlayer(InputScript script, ObjectLocator locator)
    : script_(std::move(script)), locator_(std::move(locator)) {}

// Exactly one of the two devices is reported as present, matching the way Apply will feed the
// actions.
void InputScriptPlayer::Prepare(InputState& state) const {
    bool touch = script_.mode == InputScript::Mode::Touch;
    state.TouchSupported(touch);
    state.MousePresent(!touch);
}

// Call once per frame, after the input state has begun its frame. Actions play until a wait is
// still running, so everything between two waits lands in the same frame.
void InputScriptPlayer::Step(double dt, InputState& state) {
    // Keys tapped in the last step are let go before new actions play, so a "key" action lasts one
    // step and the same key can be tapped again now.
    for (KeyCode k : keyUpPending_)
        state.KeyUp(k);
    keyUpPending_.clear();

    waitLeft_ -= dt;
    // A small tolerance keeps a wait of 0.1 s at 60 frames from slipping a frame.
    constexpr double kEpsilon = 1e-6;
    while (next_ < script_.actions.size()) {
        if (waitLeft_ > kEpsilon)
            return;
        // Advanced before the action is applied, so one that fails is not tried again.
        const InputAction& a = script_.actions[next_++];
        if (a.kind == InputAction::Kind::Wait) {
            // Measured from the frame the previous action happened in.
            waitLeft_ = std::max(waitLeft_, 0.0) + a.seconds;
            continue;
        }
        if (!Apply(a, state))
            ++failures_;
    }
}

// Answers false only when a named object has no position; Step then counts a failure and carries
// on.
bool InputScriptPlayer::Apply(const InputAction& a, InputState& state) {
    using Kind = InputAction::Kind;
    if (IsKey(a.kind)) {
        if (a.kind != Kind::KeyUp)
            state.KeyDown(a.key);
        // "keydown" leaves the key held, "keyup" releases it now, and "key" queues the release for
        // the next Step.
        if (a.kind != Kind::KeyDown) {
            if (a.kind == Kind::Key)
                keyUpPending_.push_back(a.key);
            else
                state.KeyUp(a.key);
        }
        return true;
    }

    Vector2 point = a.point;
    bool touch = script_.mode == InputScript::Mode::Touch;
    // Looked up when the action plays, not when the script loads, so the object may appear or move
    // during earlier waits. Without a locator every named target fails.
    if (HasTarget(a.kind) && !a.object.empty()) {
        std::optional<Vector2> found;
        if (locator_)
            found = locator_(a.object);
        if (!found) {
            std::string where = "input script";
            if (!script_.file.empty())
                where += " " + script_.file;
            if (a.line > 0)
                where += " line " + std::to_string(a.line);
            Log::Warning(where + ": no scene object named '" + a.object + "' for " +
                         std::string(VerbName(a.kind)) + "; skipped");
            return false;
        }
        point = *found;
    }
    // Only cancel gets here. In mouse mode the current position is used so that the MouseMove
    // below leaves the pointer where it is.
    if (!HasTarget(a.kind)) {
        // Cancel: the finger stays where it is.
        for (const auto& t : state.Touches()) {
            if (t.fingerId == a.finger)
                point = t.position;
        }
        if (!touch)
            point = state.MousePosition();
    }

    if (touch) {
        switch (a.kind) {
            case Kind::Press:
                state.TouchDown(a.finger, point);
                break;
            case Kind::Move:
                state.TouchMove(a.finger, point);
                break;
            case Kind::Release:
                state.TouchUp(a.finger, point);
                break;
            case Kind::Cancel:
                state.TouchCancel(a.finger);
                break;
            default:
                break;
        }
        return true;
    }
    int button = a.finger;  // in mouse mode the finger number picks the button
    // Moved before the button changes, so that the press or release happens at the target point.
    state.MouseMove(point);
    if (a.kind == Kind::Press)
        state.MouseButtonDown(button);
    // The mouse has no cancel of its own, so cancelling releases the button.
    if (a.kind == Kind::Release || a.kind == Kind::Cancel)
        state.MouseButtonUp(button);
    return true;
}

// ---- InputRecorder --------------------------------------------------------------

InputRecorder::InputRecorder(InputScript::Mode mode) {
    script_.mode = mode;
}

// Runs once per frame, before that frame's actions are added, so that they are timed by the frame
// they arrive in.
void InputRecorder::BeginFrame(double dt) {
    // A NaN would otherwise stay in the running sum and spoil the next wait.
    if (!std::isfinite(dt) || dt < 0)
        dt = 0;
    frame_ = dt;
    // The player counts a wait from the frame it starts in, so the first
    // frame's own time is not part of any wait.
    if (started_)
        sinceLast_ += dt;
    started_ = true;
}

namespace {

// The roundest wait that a player stepping the same frames ends in the
// frame `elapsed` ended: after the frame before (elapsed - lastFrame), and
// by this one, with the player's tolerance on both sides.
double ReadableWait(double elapsed, double lastFrame) {
    // Has to match kEpsilon in InputScriptPlayer::Step; if they differ, a recorded action may play
    // a frame early or late.
    constexpr double kPlayerTolerance = 1e-6;  // InputScriptPlayer's, in seconds
    const double above = elapsed - lastFrame + 2 * kPlayerTolerance;
    const double upTo = elapsed + kPlayerTolerance / 2;
    // Tries ever more decimals until one fits. Six frames of 1/60 s give 0.1 at one digit. After
    // 31 such frames (0.516667), 0.5 would end a frame early and 0.52 a frame late, so six digits
    // are needed.
    for (int digits = 0; digits <= 9; ++digits) {
        const double scale = std::pow(10.0, digits);
        const double rounded = std::round(elapsed * scale) / scale;
        if (rounded > above && rounded <= upTo)
            return rounded;
    }
    // Reached when no rounding fits, such as when the last frame is so short that the two limits
    // cross; the exact time is used instead.
    return elapsed;
}

}  // namespace

void InputRecorder::Add(InputAction action) {
    // Waits come from the frame times alone, so one passed in is dropped.
    if (action.kind == InputAction::Kind::Wait)
        return;
    // Only the first action of a frame gets a wait before it; later ones find the sum at zero and
    // follow directly. Actions in the first recorded frame get none.
    if (sinceLast_ > 0) {
        InputAction wait;
        wait.kind = InputAction::Kind::Wait;
        wait.seconds = ReadableWait(sinceLast_, frame_);
        script_.actions.push_back(wait);
        sinceLast_ = 0;
    }
    script_.actions.push_back(std::move(action));
}

}  // namespace engine
