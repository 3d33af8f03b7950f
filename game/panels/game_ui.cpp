#include "game/panels/game_ui.h"

#include <string>

#include "engine/ui/text.h"
#include "game/core/level_vo.h"
#include "game/panels/panel_common.h"

void GameUILevelTxt::Start() {
    engine::Text* label = m_LevelText.Get();
    if (label == nullptr) {
        panels::CheckFields("GameUILevelTxt", {{"m_LevelText", false}});
        return;
    }
    if (std::optional<LevelVo> level = panels::CurrentLevel())
        label->SetText(std::to_string(level->Order + 1));
}
