/*
 * Small widgets that show the current level's date, mark a level as passed and open web links. The
 * month picture and the day text are set in Awake only, so objects already awake do not pick up a
 * change of the current level. Both turn the number from CurrentLevelNumber() into a 2021 date
 * through QDInstance.
 */
#include "game/stages/level_display.h"

#include <string>

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_help_utils.h"
#include "game/services/channel_link.h"
#include "game/stages/kiva_achievement_scene.h"
#include "game/stages/qd_instance.h"
#include "game/stages/stage_log.h"

int CurrentLevelNumber() {
    // Order counts from 0, the result from 1: Order 0 gives 1. That leaves 0 free to mean that no
    // level is current, which callers test for.
    const auto level = LevelManager::SP().CurLevelVo();
    return level ? level->Order + 1 : 0;
}

void LevelInfoBox::UpdatePass(bool passed) {
    if (m_Pass) {
        m_Pass->SetActive(passed);
    }
}

void LevelInfoBox::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LevelInfoBox>("LevelInfoBox")
        .Field("m_AchievementItems", &LevelInfoBox::m_AchievementItems)
        .Field("m_Pass", &LevelInfoBox::m_Pass)
        .Method("UpdatePass", &LevelInfoBox::UpdatePass);
}

void LevelNumImg::Awake() {
    const int n = CurrentLevelNumber();
    auto* image = GetComponent<engine::Image>();
    if (n == 0 || image == nullptr) {
        return;
    }
    const int month = QDInstance::SP().GetMonth2021(n);
    // With month 0 there is nothing to show for this level, so the image keeps its sprite.
    if (month == 0) {
        return;
    }
    std::string name = "mon" + std::to_string(month);
    if (TGHelpUtils::SystemLanguage() == "zh-cn") {
        name += "_zh";
    }
    engine::Ref<engine::Sprite> sprite = TGAtlasManager::SP().GetSprite(name);
    // The old sprite also stays when the atlases lack the name, such as "mon3_zh" for month 3 on
    // "zh-cn".
    if (!sprite) {
        StageWarning(*this, "LevelNumImg", "no sprite \"" + name + "\" in the atlases");
        return;
    }
    image->SetSprite(sprite);
}

void LevelNumImg::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LevelNumImg>("LevelNumImg");
}

void LevelNumTxt::Awake() {
    const int n = CurrentLevelNumber();
    auto* text = GetComponent<engine::Text>();
    if (n == 0 || text == nullptr) {
        return;
    }
    const int day = QDInstance::SP().GetDay2021(n);
    // A day of 0 or less keeps the text that is already there.
    if (day > 0) {
        text->SetText(std::to_string(day));
    }
}

void LevelNumTxt::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LevelNumTxt>("LevelNumTxt");
}

void MoreGameBox::ClickRate(const std::string& url) {
    // An address that IsWebUrl turns down is logged and never reaches OpenURL.
    if (!VLChannel::IsWebUrl(url)) {
        StageWarning(*this, "MoreGameBox", "not an http(s) address, not opened: \"" + url + "\"");
        return;
    }
    engine::Application::OpenURL(url);
}

void MoreGameBox::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<MoreGameBox>("MoreGameBox").Method("ClickRate", &MoreGameBox::ClickRate);
}
