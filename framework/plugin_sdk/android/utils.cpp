/*
 * Joins the Java package paths set by the build to class names, giving the slash-separated names
 * that JNI class lookups and method signatures use.
 */
#include "framework/plugin_sdk/android/utils.h"

#ifndef VL_PLUGIN_JAVA_PATH
#error "VL_PLUGIN_JAVA_PATH (the plug-in's Java package as a path) is set by the build"
#endif

namespace Vela::VLPluginSDK::Android {

// Adjacent literals are joined at compile time: with "a/b" as the path this becomes
// "a/b/VLPluginSDK", so the path carries no trailing slash.
const char* const Utils::VLPluginSDKClassName = VL_PLUGIN_JAVA_PATH "/VLPluginSDK";
const char* const Utils::VLADSListenerClassName = VL_PLUGIN_JAVA_PATH "/VLADSListener";
const char* const Utils::VLPluginListenerClassName = VL_PLUGIN_JAVA_PATH "/VLPluginListener";
const char* const Utils::VLADSListenerProxyClassName = VL_BRIDGE_JAVA_PATH "/VLADSListenerProxy";
const char* const Utils::VLPluginListenerProxyClassName =
    VL_BRIDGE_JAVA_PATH "/VLPluginListenerProxy";
const char* const Utils::VLDialogManagerClassName = VL_DIALOG_JAVA_PATH "/VLDialogManager";
const char* const Utils::VLDialogReplyProxyClassName = VL_BRIDGE_JAVA_PATH "/VLDialogReplyProxy";

}  // namespace Vela::VLPluginSDK::Android
