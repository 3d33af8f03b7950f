#pragma once

// Explores a level headless, breadth first, by the moves a player has (taps,
// bag drops, sprite drags, stage arrows), to prove it can be won and to find
// the states from which it no longer can.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input_script.h"

namespace engine {
class App;
class Platform;
}  // namespace engine

namespace level_check {

struct Bounds {
    int maxDepth = 30;
    int maxStates = 20000;
    std::uint64_t seed = 1;  ///< the random source is seeded with it before every replay
};

/// A path of moves from the level's start, with where it ends.
struct MovePath {
    std::vector<std::string> moves;  ///< each move's description
    std::string Text() const;        ///< "click Box, drop item 1 on Door"
};

struct LevelReport {
    std::string levelId;
    /// Bad input (the level cannot be checked): `error` says why.
    bool failed = false;
    std::string error;
    /// A replay that did not reach the state it reached before.
    bool nondeterministic = false;

    bool winnable = false;
    engine::InputScript winScript;  ///< the shortest win, as input
    MovePath shortestWin;
    double winSeconds = 0;  ///< game time the shortest win takes
    bool complete = false;  ///< explored to the end within the bounds
    int states = 0;
    int movesPlayed = 0;
    std::vector<MovePath> softLocks;  ///< the moves into each soft-locked region
    int unresolved = 0;               ///< unwinnable states whose exploration was cut off
    double seconds = 0;               ///< wall-clock time of the check
    double reloadSeconds = 0;         ///< of which reloading the level
    double replaySeconds = 0;         ///< and replaying moves to reach a state

    /// "L3 winnable in 9 moves; 1204 states, 5311 moves; no soft-lock".
    std::string Summary() const;
};

/// Checks one level on a started game (the director and start-up have run).
/// Progress lines go to stderr every 1,000 states.
LevelReport CheckLevel(engine::App& app, engine::Platform& platform, const std::string& levelId,
                       const Bounds& bounds);

}  // namespace level_check
