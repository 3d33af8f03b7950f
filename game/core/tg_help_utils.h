#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ref.h"

namespace engine {
enum class Language;
class RectTransform;
}  // namespace engine

namespace fsm {
class Fsm;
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

    /// Parent of the object that follows the finger during a bag-item drag: the
    /// HUD's view while the HUD exists, none otherwise (also once it is destroyed).
    static engine::Ref<engine::RectTransform> ItemDragLayer() { return s_itemDragLayer; }
    static void ItemDragLayer(engine::Ref<engine::RectTransform> layer) {
        s_itemDragLayer = std::move(layer);
    }

    /// Switches the FSM to `stateName` at once when it has started, or makes it
    /// start there otherwise. Nothing for none; an unknown state is logged by the FSM.
    static void ChangeFSMState(fsm::Fsm* fsm, std::string_view stateName);

private:
    static inline engine::Ref<engine::RectTransform> s_itemDragLayer;
};
