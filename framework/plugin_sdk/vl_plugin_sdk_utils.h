#pragma once

#include "engine/core/math.h"

namespace engine {
class Camera;
}

namespace Vela::VLPluginSDK {

/// A position in whole pixels.
struct VLVector2Int {
    int x = 0;
    int y = 0;
    bool operator==(const VLVector2Int&) const = default;
};

struct VLPluginSDKUtils {
    /// Where the plug-in should put a banner for `worldPos`: converted to a screen point
    /// with `camera` when one is given (else `worldPos` already is one), then measured
    /// from the top of the screen, in whole pixels truncated toward zero.
    static VLVector2Int GetCustomBannerPosition(engine::Vector2 worldPos,
                                                const engine::Camera* camera);
};

}  // namespace Vela::VLPluginSDK
