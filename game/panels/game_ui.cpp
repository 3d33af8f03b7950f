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
    // Without a level record (the tutorial, entered by name) the plate reads
    // "Level 0", the level before the first, rather than another level's number.
    std::optional<LevelVo> level = panels::CurrentLevel();
    label->SetText(std::to_string(level ? level->Order + 1 : 0));
}
