#pragma once

#include <string_view>

/// Reads the number out of a level id: one character followed by the level's
/// decimal number ("L7" -> 7, "L12" -> 12).
struct LevelToInt {
    /// The level's number, or 0 for an id that carries none (shorter than two
    /// characters, anything but digits after the first one, or too large).
    static int onLevelToInt(std::string_view levelID);
};
