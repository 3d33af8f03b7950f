#pragma once

// The data of a full 365-level game, shared by the game's benchmarks: one
// level, tip and answer page a day, 100 items, 365 achievements, and a player
// who has played all of it.

#include <string>

#include "game/core/user_data.h"

namespace full_game {

constexpr int kDays = 365;
constexpr int kItems = 100;

/// The level id of a day ("D1" ... "D365").
std::string Id(int day);

/// The six table texts, as JSON.
struct GameTables {
    std::string levels, tips, answers, items, combines, achievements;
};
const GameTables& Tables();

/// A player who has passed every day, bought every tip and earned every achievement.
UserData FullPlayer();

}  // namespace full_game
