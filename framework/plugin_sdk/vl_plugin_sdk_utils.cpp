#include "framework/plugin_sdk/vl_plugin_sdk_utils.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace Vela::VLPluginSDK {

VLVector2Int VLPluginSDKUtils::GetCustomBannerPosition(engine::Vector2 worldPos,
                                                       const engine::Camera* camera) {
    engine::Vector2 screen = worldPos;
    if (camera) {
        engine::Vector3 p = camera->WorldToScreenPoint(engine::Vector3(worldPos));
        screen = {p.x, p.y};
    }
    // Screen points count up from the bottom; the plug-in places banners from the top.
    return {static_cast<int>(screen.x),
            static_cast<int>(static_cast<float>(engine::Screen::Height()) - screen.y)};
}

}  // namespace Vela::VLPluginSDK
