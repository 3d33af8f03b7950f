/*
 * Converts the player's progress to and from JSON by means of field lists, which writing and
 * reading share. The Levels member holds UserLevelData values, which have a list of their own. A
 * field added to either struct is not saved until it is listed here, and renaming a listed text
 * makes existing files lose that member on loading.
 */
#include "game/core/user_data.h"

const Vela::VLFieldList<UserLevelData>& UserLevelData::Fields() {
    static const Vela::VLFieldList<UserLevelData> fields{{"ID", &UserLevelData::ID},
                                                         {"Type", &UserLevelData::Type},
                                                         {"IsTip", &UserLevelData::IsTip},
                                                         {"IsAnswer", &UserLevelData::IsAnswer}};
    return fields;
}

const Vela::VLFieldList<UserData>& UserData::Fields() {
    static const Vela::VLFieldList<UserData> fields{
        {"IsFirst", &UserData::IsFirst},         {"IsGuide", &UserData::IsGuide},
        {"SoundVolume", &UserData::SoundVolume}, {"IsSound", &UserData::IsSound},
        {"StageIndex", &UserData::StageIndex},   {"AchievementIndex", &UserData::AchievementIndex},
        {"Levels", &UserData::Levels},           {"Achievements", &UserData::Achievements}};
    return fields;
}

std::string UserData::ToJson() const {
    return Vela::VLJsonWrite(*this);
}

std::optional<UserData> UserData::FromJson(std::string_view text, std::string& error) {
    UserData data;
    data.Achievements.reserve(64);
    Vela::VLReadError readError;
    // The reader fills data in place, so a failure may leave it half filled; returning none keeps
    // such a record from the caller.
    if (!Vela::VLJsonRead(text, data, readError)) {
        error = readError.message;
        return std::nullopt;
    }
    return data;
}
