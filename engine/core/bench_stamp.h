#pragma once

#include <string_view>

namespace engine {

/// Moments a start-up benchmark times from outside the process. With
/// ESCAPE_PRINT_TIMES set in the environment, each stamp prints one line to
/// stderr, "escape-time WHAT NANOSECONDS", on the monotonic clock the caller
/// started its own timer on; without it a stamp costs one branch.
struct BenchStamp {
    static bool Enabled();
    /// The moment `what` happened (first-present, quit).
    static void Now(std::string_view what);
    /// A span measured inside the process, in nanoseconds (scene-load NAME).
    static void Span(std::string_view what, long long nanoseconds);
};

}  // namespace engine
