#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/record_fields.h"

/// Progress of one level. The fields, in this order, are the members of each
/// level object in the save file.
struct UserLevelData {
    /// The level id; equal to its key in UserData::Levels.
    std::string ID;
    /// 1 unlocked, 2 passed (a level without an entry is locked).
    int Type = 0;
    /// The level's tip has been bought.
    bool IsTip = false;
    /// The level's answer has been bought.
    bool IsAnswer = false;

    UserLevelData Clone() const { return *this; }

    static const Vela::VLFieldList<UserLevelData>& Fields();
};

/// Everything the game remembers about the player. The fields, in this order,
/// are the members of the save file's JSON object. The defaults are what a
/// member missing from a loaded file reads as; a first run sets its own values.
struct UserData {
    bool IsFirst = false;
    bool IsGuide = false;
    /// Volume in percent (0 to 100) for music and sound effects.
    int SoundVolume = 60;
    /// Sound is off.
    bool IsSound = false;
    int StageIndex = 0;
    /// Page of the achievement screen last shown.
    int AchievementIndex = 0;
    /// Progress per level id; the map only grows.
    std::map<std::string, UserLevelData> Levels;
    /// Achievement ids in the order earned.
    std::vector<int> Achievements;

    /// The save file's plaintext: compact JSON, members in declaration order.
    std::string ToJson() const;
    /// Reads a save file's plaintext. Missing members keep their defaults and
    /// unknown members are ignored; none, with `error` set, when the text is
    /// not a JSON object or a member has the wrong kind.
    static std::optional<UserData> FromJson(std::string_view text, std::string& error);

    static const Vela::VLFieldList<UserData>& Fields();
};
