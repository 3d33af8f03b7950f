/*
 * Turns the command line into an Options value or a one-line error. The kOptions table decides
 * which names exist and whether they take a value, and it also feeds the help text. ParseOptions
 * looks an argument up there, fetches its value, then checks and stores it in a branch chosen by
 * name. Rules that span several options run after the whole line is read, so the order of options
 * does not matter to them. The first error ends parsing, and printing it is left to the caller.
 */
#include "engine/app/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxWindowSide = 16384;  // pixels

// The value text is the placeholder shown in the help and also the wording of the missing-value
// and empty-value errors.
struct OptionInfo {
    std::string_view name;
    std::string_view value;  // empty: a flag
    std::string_view help;
};

// A row added here also needs its branch in ParseOptions; without one the option would be accepted
// and have no effect.
constexpr OptionInfo kOptions[] = {
    {"--help", "", "list these options and exit"},
    {"--scene", "NAME", "open this scene instead of the first scene of the build settings"},
    {"--level", "ID", "after start-up, start this level of the level table instead"},
    {"--frames", "N", "run N frames at a fixed frame time, then exit"},
    {"--headless", "", "run without a window or sound device"},
    {"--fsm-trace", "", "log every state machine's state and events"},
    {"--assets", "DIR", "read the game's assets from DIR"},
    {"--data-dir", "DIR", "keep saved data and preferences in DIR"},
    {"--lang", "CODE", "use this system language (en, zh-CN, zh-TW, ja, ko, ...)"},
    {"--size", "WxH", "window size in pixels"},
    {"--screenshot", "FILE", "save the last frame drawn as a PNG file"},
    {"--input", "FILE", "play the input actions of a script file"},
    {"--record", "FILE", "write the session's input to a script file"},
    {"--expect", "win|lose", "with --input: exit 0 once that end panel shows, else 1"},
    {"--play-all", "DIR", "play every level from DIR/ID.win.input, headless, in order"},
    {"--seed", "N", "seed the random source with N"},
    {"--soak", "N", "with --play-all: play every level N times in one process, checking leaks"},
};

// Accepts a number only when it fills the whole text: "12" gives 12, while "12a" stops at the "a"
// and gives none. std::from_chars skips no spaces, takes no leading plus sign and reports overflow
// through ec. Both limits are inclusive.
std::optional<int> ParseInt(std::string_view text, int min, int max) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty() || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

// A language tag: two or three letters, then subtags of letters and digits.
bool IsLanguageCode(std::string_view code) {
    // For "zh-CN" this loop stops at 2, the separator moves start to 3, and the next loop ends at
    // 5, a subtag of two characters. "en-" fails because its last subtag is empty. The casts
    // matter because std::isalpha is undefined for negative char values.
    size_t i = 0;
    while (i < code.size() && std::isalpha(static_cast<unsigned char>(code[i])))
        ++i;
    if (i < 2 || i > 3)
        return false;
    while (i < code.size()) {
        if (code[i] != '-' && code[i] != '_')
            return false;
        size_t start = ++i;
        while (i < code.size() && std::isalnum(static_cast<unsigned char>(code[i])))
            ++i;
        if (i - start < 1 || i - start > 8)
            return false;
    }
    return true;
}

// An empty options member is what marks failure, so the message is always paired with nullopt.
OptionsResult Fail(std::string message) {
    return {std::nullopt, "escape: " + std::move(message)};
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

}  // namespace

// When an option is given twice, the later value replaces the earlier one.
OptionsResult ParseOptions(std::span<const std::string_view> args) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> joined;
        // Splits at the first equals sign, so "--scene=a=b" has the value "a=b". An argument that
        // does not start with two dashes is looked up whole.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            joined = arg.substr(eq + 1);
        }
        const OptionInfo* known = nullptr;
        for (const OptionInfo& candidate : kOptions) {
            if (candidate.name == name)
                known = &candidate;
        }
        if (!known) {
            if (!arg.starts_with("-"))
                return Fail("unexpected argument " + Quoted(arg) + " (try --help)");
            return Fail("unknown option " + Quoted(name) + " (try --help)");
        }
        std::string_view value;
        if (known->value.empty()) {
            // Tests that something was joined, not that it has text, so "--headless=" is refused
            // too.
            if (joined)
                return Fail(std::string(name) + " takes no value");
        } else if (joined) {
            value = *joined;
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // The next argument is consumed here. One starting with two dashes is not taken, so
            // "--frames --headless" reports a missing value instead of swallowing the flag; such a
            // value has to be joined with an equals sign. A single dash does pass, and "--frames
            // -1" then fails the range check.
            value = args[++i];
        } else {
            return Fail(std::string(name) + " needs a value: " + std::string(known->value));
        }
        auto bad = [&](std::string_view expected) {
            return Fail("bad value " + Quoted(value) + " for " + std::string(name) + ": expected " +
                        std::string(expected));
        };
        // Catches both "--scene=" and an empty next argument, so the branches below can rely on a
        // value that is not empty.
        if (!known->value.empty() && value.empty())
            return bad(known->value);

        if (name == "--help") {
            // Parsing goes on after --help, so a bad argument later on the line still yields an
            // error.
            options.help = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--fsm-trace") {
            options.fsmTrace = true;
        } else if (name == "--scene") {
            options.scene = value;
        } else if (name == "--level") {
            options.level = value;
        } else if (name == "--frames") {
            options.frames = ParseInt(value, 0, INT_MAX);
            if (!options.frames)
                return bad("a whole number of frames, 0 or more");
        } else if (name == "--assets") {
            options.assetsDir = value;
        } else if (name == "--data-dir") {
            options.dataDir = value;
        } else if (name == "--lang") {
            if (!IsLanguageCode(value))
                return bad("a language code such as en or zh-CN");
            options.lang = value;
        } else if (name == "--size") {
            // "640x1136" splits at index 3 into 640 and 1136. "640x" fails on its empty second
            // half, and "1x2x3" fails because "2x3" is not a number.
            size_t x = value.find_first_of("xX");
            std::optional<int> w, h;
            if (x != std::string_view::npos) {
                w = ParseInt(value.substr(0, x), 1, kMaxWindowSide);
                h = ParseInt(value.substr(x + 1), 1, kMaxWindowSide);
            }
            if (!w || !h)
                return bad("WIDTHxHEIGHT in pixels, such as 640x1136");
            options.width = w;
            options.height = h;
        } else if (name == "--screenshot") {
            options.screenshot = value;
        } else if (name == "--input") {
            options.input = value;
        } else if (name == "--record") {
            options.record = value;
        } else if (name == "--expect") {
            if (value == "win")
                options.expect = Options::Expect::Win;
            else if (value == "lose")
                options.expect = Options::Expect::Lose;
            else
                return bad("win or lose");
        } else if (name == "--play-all") {
            options.playAll = value;
        } else if (name == "--seed") {
            // Parsed apart from ParseInt because the seed may use the full unsigned 64-bit range.
            // For an unsigned type std::from_chars accepts no minus sign, so "-1" is refused.
            std::uint64_t seed = 0;
            const char* end = value.data() + value.size();
            auto [ptr, ec] = std::from_chars(value.data(), end, seed);
            if (ec != std::errc() || ptr != end)
                return bad("a whole number, 0 or more");
            options.seed = seed;
        } else if (name == "--soak") {
            options.soak = ParseInt(value, 1, INT_MAX);
            if (!options.soak)
                return bad("a whole number of rounds, 1 or more");
        }
    }
    // Empty strings and empty optionals stand for options not given, which works because the loop
    // above refuses empty values.
    if (options.expect != Options::Expect::None && options.input.empty())
        return Fail("--expect needs --input FILE: the script that plays the level");
    if (!options.playAll.empty() &&
        (!options.level.empty() || !options.input.empty() || !options.scene.empty()))
        return Fail("--play-all plays every level itself: no --level, --input or --scene with it");
    if (options.soak && options.playAll.empty())
        return Fail("--soak repeats --play-all: give --play-all DIR with it");
    // Set after the loop, so --play-all runs headless whether or not --headless was given.
    if (!options.playAll.empty())
        options.headless = true;
    return {std::move(options), {}};
}

// Starts at 1 to leave out the program name. The views point into argv, and Options copies the
// text into its own strings, so the result does not depend on the local vector.
OptionsResult ParseOptions(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return ParseOptions(std::span<const std::string_view>(args));
}

std::string OptionsHelp() {
    std::string text = "usage: escape [options]\n\noptions:\n";
    for (const OptionInfo& option : kOptions) {
        std::string left = "  " + std::string(option.name);
        if (!option.value.empty())
            left += " " + std::string(option.value);
        // Pads the left column to 22 characters. A longer entry still gets two spaces: one of 21
        // characters would be widened to 23.
        left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
        text += left + std::string(option.help) + "\n";
    }
    return text;
}

}  // namespace engine
