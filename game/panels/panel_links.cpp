/*
 * Forwards panel requests to the level, ad, sprite and stage-page singletons and hands values or
 * raw pointers back. It keeps no state of its own, and each call looks its manager up anew. Layers
 * and sprites are raw pointers taken with Get, so no reference is held for the caller.
 */
#include "game/panels/panel_links.h"

#include <algorithm>

#include "engine/core/rect_transform.h"
#include "engine/render/sprite.h"
#include "framework/director/director.h"
#include "game/core/level_manager.h"
#include "game/core/level_vo.h"
#include "game/core/resouces_manager.h"
#include "game/core/tg_atlas_manager.h"
#include "game/core/tg_help_utils.h"
#include "game/services/ads_utils.h"
#include "game/services/tg_ads_manager.h"
#include "game/stages/qd_instance.h"

namespace panels::links {

// Null turns into nullopt, so callers test the optional before reading fields; the clone is
// returned by value and does not depend on the shared pointer taken here.
std::optional<LevelVo> CurLevelVo() {
    std::shared_ptr<const LevelVo> level = LevelManager::SP().CurLevelVo();
    if (level == nullptr)
        return std::nullopt;
    return level->Clone();
}

void SetDragLayer(engine::RectTransform* layer) {
    TGHelpUtils::ItemDragLayer(layer);
}

engine::RectTransform* DragLayer() {
    return TGHelpUtils::ItemDragLayer().Get();
}

void HideBannerAd() {
    TGADSManager::HideBanner(TGADSManager::BannerAdsID);
}

void HideRectAd() {
    TGADSManager::HideBanner(TGADSManager::RectAdsID);
}

// Only x and y are passed on; without a director the camera is null.
void ShowRectAd(engine::Vector3 world) {
    const Vela::VLDirector* director = Vela::VLDirector::SP();
    TGADSManager::ShowBanner(TGADSManager::RectAdsID, {world.x, world.y},
                             director ? director->MainCamera() : nullptr);
}

void ShowRewardedVideo(Vela::VLEventHandler handler) {
    AdsUtils::SP().ShowRewardedVideo(std::move(handler));
}

void BackLevelScene() {
    LevelManager::SP().BackLevelScene();
}

void NextLevel() {
    LevelManager::SP().NextLevel();
}

void ResetLevel() {
    LevelManager::SP().ResetLevel();
}

engine::Sprite* AtlasSprite(const std::string& name) {
    return TGAtlasManager::SP().GetSprite(name).Get();
}

engine::Sprite* LoadSprite(const std::string& path) {
    return ResoucesManager::Instance().LoadSprite(path).Get();
}

// XGLevelToCount's result is lowered by one for m_count: 3 is stored as 2, while 1 and 0 are both
// stored as 0.
void RememberStagePage(int n) {
    QDInstance& pages = QDInstance::SP();
    // Level 0 and a page size of 0 would give page -1: never below the first page.
    pages.m_count = std::max(0, pages.XGLevelToCount(n) - 1);
}

}  // namespace panels::links
