#pragma once

namespace Vela {

/// The answer to an ad show request.
enum class VLAdsCode {
    None = 0,          ///< nothing to report (banners; paced or auto-shown interstitials)
    Null = 1,          ///< no unit with that id
    NoPermission = 2,  ///< the plug-in does not allow this ad
    NoReady = 3,       ///< nothing loaded
    OK = 4,            ///< the plug-in was asked to show it
    Error = 5,         ///< ads not initialised
};

}  // namespace Vela
