/*
 * Enters the component types of the front screens into the type registry by calling each type's
 * own RegisterType. The calls run one after another in a fixed order, which matters where a type
 * names another as its base. A new component type of these screens needs its header and its call
 * here, placed after its base.
 */
#include "game/stages/register_stage_types.h"

#include "engine/scene/type_registry.h"
#include "game/stages/achievement_card.h"
#include "game/stages/achievement_scene.h"
#include "game/stages/kiva_achievement_scene.h"
#include "game/stages/level_display.h"
#include "game/stages/qd_stage_scene.h"
#include "game/stages/scroll_view_ctrl.h"
#include "game/stages/stage_items.h"
#include "game/stages/stage_scene.h"
#include "game/stages/user_agreement.h"
#include "game/stages/welcome.h"

void RegisterStageTypes(engine::TypeRegistry& registry) {
    // Bases first: the cell kinds take their fields.
    Sable::StageItemBase::RegisterType(registry);
    // Names Sable::StageItemBase as its base, so it has to follow the call above.
    Sable::StageItem::RegisterType(registry);
    // This is the global StageItem, a separate type from Sable::StageItem. Bookmark, NumStageItem
    // and QDStageBookmark register with it as their base and must stay below it.
    StageItem::RegisterType(registry);
    Bookmark::RegisterType(registry);
    NumStageItem::RegisterType(registry);
    QDStageBookmark::RegisterType(registry);
    StageScene::RegisterType(registry);
    CardStageScene::RegisterType(registry);
    QDStageMonth::RegisterType(registry);
    QDStageScene::RegisterType(registry);
    QDStageAD::RegisterType(registry);
    QDGuideItem::RegisterType(registry);
    LevelInfoBox::RegisterType(registry);
    LevelNumImg::RegisterType(registry);
    LevelNumTxt::RegisterType(registry);
    MoreGameBox::RegisterType(registry);
    ScrollViewCtrl::RegisterType(registry);
    ToggleCtrl::RegisterType(registry);
    PageView::RegisterType(registry);
    KivaAchievementCard::RegisterType(registry);
    AchievementCard::RegisterType(registry);
    KivaAchievementCell::RegisterType(registry);
    KivaAchievementItem::RegisterType(registry);
    KivaAchievementScene::RegisterType(registry);
    AchievementItem::RegisterType(registry);
    AchievementScene::RegisterType(registry);
    PWachievementScene::RegisterType(registry);
    Welcome::RegisterType(registry);
    UserXY::RegisterType(registry);
    YhxyCtrlCom::RegisterType(registry);
    XiaoMiUserAgreed::RegisterType(registry);
    TextUnderLine::RegisterType(registry);
}
