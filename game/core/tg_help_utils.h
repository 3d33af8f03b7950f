#pragma once

#include <string>

namespace engine {
enum class Language;
}

/// Small helpers shared across the game layer.
struct TGHelpUtils {
    /// Mask bit: the stage-button box is hidden while a stage switch runs.
    static constexpr int StageVisbleBox_Switch_Mask = 1;
    /// Mask bit: the stage-button box is hidden by a level's camera work.
    static constexpr int StageVisbleBox_Camera_Mask = 2;

    /// The device's language as the code that keys localised table texts:
    /// "zh-cn", "zh-hk", "jp", "ko" or "en". Read anew on every call.
    static std::string SystemLanguage();

    /// The code of one device language; Chinese without a script counts as simplified.
    static std::string LanguageCode(engine::Language language);
};
