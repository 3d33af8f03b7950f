#pragma once

// The command line of the `escape` executable, parsed apart from main() so
// every case can be tested without starting the program.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct Options {
    bool help = false;
    std::string scene;          // --scene NAME; empty: the build settings' first scene
    std::string level;          // --level ID: start this level once the game has started
    std::optional<int> frames;  // --frames N: run N frames, then exit
    bool headless = false;      // --headless: no window, no sound device
    bool fsmTrace = false;      // --fsm-trace: log what every state machine does
    std::string assetsDir;      // --assets DIR
    std::string dataDir;        // --data-dir DIR
    std::string lang;           // --lang CODE ("en", "zh-CN", "ja", ...)
    std::optional<int> width;   // --size WxH
    std::optional<int> height;
    std::string screenshot;  // --screenshot FILE (.png)
    std::string input;       // --input FILE: replay a script of input actions
    std::string record;      // --record FILE: write the session's input as such a script
    enum class Expect { None, Win, Lose };
    Expect expect = Expect::None;       // --expect win|lose (with --input)
    std::string playAll;                // --play-all DIR: every level from DIR/ID.win.input
    std::optional<std::uint64_t> seed;  // --seed N
    std::optional<int> soak;            // --soak N: with --play-all, every level N times
};

/// The parsed options, or a one-line error naming the bad argument.
struct OptionsResult {
    std::optional<Options> options;
    std::string error;
};

/// Parses the arguments after the program name. Values follow their option
/// ("--frames 3") or are joined to it ("--frames=3").
OptionsResult ParseOptions(std::span<const std::string_view> args);
/// Same, from main()'s arguments.
OptionsResult ParseOptions(int argc, const char* const* argv);

/// The text --help prints: every option, one a line.
std::string OptionsHelp();

}  // namespace engine
