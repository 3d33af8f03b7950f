/*
 * Drops the first character of an id, whatever it is, and accepts the rest only when it is a whole
 * decimal number that fits an int.
 */
#include "game/core/level_to_int.h"

#include <charconv>

int LevelToInt::onLevelToInt(std::string_view levelID) {
    if (levelID.size() < 2) {
        return 0;
    }
    std::string_view digits = levelID.substr(1);
    int value = 0;
    const char* end = digits.data() + digits.size();
    // from_chars accepts a leading '-', which no level id carries.
    if (digits.front() < '0' || digits.front() > '9') {
        return 0;
    }
    auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // With "L12x" parsing stops at the x, so ptr is not end; a number too large for an int sets ec
    // instead.
    if (ec != std::errc() || ptr != end) {
        return 0;
    }
    return value;
}
