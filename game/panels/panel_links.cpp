#include "game/panels/panel_links.h"

#include "game/core/level_vo.h"

// Stand-ins until the level manager, ads facade, atlas and stage pages are on main.
namespace panels::links {

std::optional<LevelVo> CurLevelVo() {
    return std::nullopt;
}
void SetDragLayer(engine::RectTransform*) {}
engine::RectTransform* DragLayer() {
    return nullptr;
}
void HideBannerAd() {}
void HideRectAd() {}
void ShowRectAd(engine::Vector3) {}
void ShowRewardedVideo(std::function<void(bool)>) {}
void BackLevelScene() {}
void NextLevel() {}
void ResetLevel() {}
engine::Sprite* AtlasSprite(const std::string&) {
    return nullptr;
}
engine::Sprite* LoadSprite(const std::string&) {
    return nullptr;
}
void RememberStagePage(int) {}

}  // namespace panels::links
