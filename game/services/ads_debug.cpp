/*
 * Answers ad requests with success at once; the rewarded one raises its result before returning,
 * so listeners must subscribe beforehand.
 */
#include "game/services/ads_debug.h"

#include "framework/event_manager.h"
#include "framework/plugin_sdk/vl_ads_code.h"
#include "game/services/tg_ads_manager.h"

int AdsDebug::ShowInterstitial() {
    return static_cast<int>(Vela::VLAdsCode::OK);
}

int AdsDebug::ShowRewardedVideo() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(TGADSManager::RewardedVideoOver_ADS, {true});
    return static_cast<int>(Vela::VLAdsCode::OK);
}
