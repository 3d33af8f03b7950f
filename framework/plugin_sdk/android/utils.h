#pragma once

namespace Vela::VLPluginSDK::Android {

/// JNI names ("pkg/sub/Class") of the plug-in's Java classes and of our callback
/// proxies; their packages are build settings.
struct Utils {
    static const char* const VLPluginSDKClassName;
    static const char* const VLADSListenerClassName;
    static const char* const VLPluginListenerClassName;
    /// Our Java classes implementing the two listener interfaces with native methods.
    static const char* const VLADSListenerProxyClassName;
    static const char* const VLPluginListenerProxyClassName;
    /// The dialog plug-in's class.
    static const char* const VLDialogManagerClassName;
    /// Our Java class through which the dialog plug-in sends the user's answers.
    static const char* const VLDialogReplyProxyClassName;
};

}  // namespace Vela::VLPluginSDK::Android
