/*
 * Prints benchmark lines to stderr, for moments and for measured spans, only when the environment
 * asks for them.
 */
#include "engine/core/bench_stamp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {

bool BenchStamp::Enabled() {
    // Read once, at the first call; later changes to the environment have no effect.
    static const bool enabled = std::getenv("ESCAPE_PRINT_TIMES") != nullptr;
    return enabled;
}

void BenchStamp::Now(std::string_view what) {
    if (!Enabled())
        return;
    // steady_clock is CLOCK_MONOTONIC on Linux, the clock the benchmark reads.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    // The explicit length is needed because a string_view may lack a terminating zero.
    std::fprintf(stderr, "escape-time %.*s %lld\n", static_cast<int>(what.size()), what.data(),
                 static_cast<long long>(ns));
}

void BenchStamp::Span(std::string_view what, long long nanoseconds) {
    if (!Enabled())
        return;
    // The separate prefix tells durations from clock readings.
    std::fprintf(stderr, "escape-span %.*s %lld\n", static_cast<int>(what.size()), what.data(),
                 nanoseconds);
}

}  // namespace engine
