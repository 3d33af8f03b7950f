// The phone's build talks to the plug-in over JNI (the desktop build links the
// simulated system instead); this file is compiled for Android only.
#include "framework/plugin_sdk/android/vl_plugin_sdk_android.h"

namespace Vela::VLPluginSDK {

std::shared_ptr<VLSystem> CreatePlatformSystem() {
    return std::make_shared<Android::VLPluginSDKAndroid>();
}

}  // namespace Vela::VLPluginSDK
