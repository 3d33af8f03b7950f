#pragma once

// The panels' calls into the level manager, the ad facade, the atlas and
// sprite caches and the stage pages, in one place.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "framework/event_manager.h"

namespace engine {
class Camera;
class RectTransform;
class Sprite;
}  // namespace engine

class LevelVo;

namespace panels::links {

/// A copy of the level manager's current record, or none.
std::optional<LevelVo> CurLevelVo();
/// The layer dragged bag items are drawn in (the HUD view while it exists).
void SetDragLayer(engine::RectTransform* layer);
engine::RectTransform* DragLayer();

void HideBannerAd();
void HideRectAd();
/// Shows the rectangle ad at a world position, as the main camera sees it.
void ShowRectAd(engine::Vector3 world);
/// Asks for a rewarded video; `handler` hears once ([bool watched to the
/// end]), or never when no video can be shown.
void ShowRewardedVideo(Vela::VLEventHandler handler);

void BackLevelScene();
void NextLevel();
void ResetLevel();

/// A sprite of the item atlas by name, or null.
engine::Sprite* AtlasSprite(const std::string& name);
/// A sprite by resource path through the shared cache, or null.
engine::Sprite* LoadSprite(const std::string& path);

/// Remembers the stage page holding level number `n` for the stage screen.
void RememberStagePage(int n);

}  // namespace panels::links
