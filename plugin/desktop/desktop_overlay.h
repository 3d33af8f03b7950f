#pragma once

#include <memory>

#include "plugin/desktop/desktop_system.h"

namespace Vela::Desktop {

/// Name of the overlay's root object; its controls are found by path under it
/// ("DesktopAds/Rewarded/Skip", "DesktopAds/Dialogs/Dialog1/OK", ...).
inline constexpr const char* kOverlayName = "DesktopAds";

/// Makes (or rebinds) the overlay that draws `state`'s ads and dialogs: a hidden
/// canvas kept across scene loads on the "Overlay" sorting layer, over the game's UI.
/// Only when the settings ask for it and a game runs; records in the state whether
/// the overlay is up. Main thread.
void EnsureOverlay(const std::shared_ptr<DesktopSystem::State>& state);

}  // namespace Vela::Desktop
