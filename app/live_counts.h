#pragma once

// What the running program holds alive, for leak checks: a level played again
// and again must leave these where the first round left them.

#include <cstddef>
#include <string>

namespace escape {

struct LiveCounts {
    std::size_t objects = 0;        ///< engine objects in the world
    std::size_t routines = 0;       ///< running routines
    std::size_t tweens = 0;         ///< tweens waiting or running
    std::size_t schedules = 0;      ///< scheduler entries
    std::size_t events = 0;         ///< event-bus registrations
    std::size_t loopingSounds = 0;  ///< the audio manager's looping sounds
    std::size_t audioSources = 0;   ///< audio source components alive
    std::size_t loomEntries = 0;    ///< actions queued for the main thread
    std::size_t stateMachines = 0;  ///< state machines alive
};

/// The counts now. Main thread.
LiveCounts CountLive();

/// One line: "objects 212, routines 3, tweens 0, ...".
std::string Describe(const LiveCounts& counts);

/// The counts that are larger in `now` than in `before`, as "objects 212 -> 230,
/// ..."; empty when none grew.
std::string Grown(const LiveCounts& before, const LiveCounts& now);

/// Each count the larger of the two.
LiveCounts Largest(const LiveCounts& a, const LiveCounts& b);

/// The process's resident memory now and at its peak, in KiB (0 where unknown).
struct Resident {
    long currentKiB = 0;
    long peakKiB = 0;
};
Resident ResidentNow();

}  // namespace escape
