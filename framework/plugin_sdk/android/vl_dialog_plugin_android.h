#pragma once

#include <string>

#include "framework/plugin_sdk/android/java_bridge.h"
#include "framework/plugin_sdk/vl_dialog_plugin.h"

namespace Vela::VLPluginSDK::Android {

/// The dialog plug-in's four static methods of its Java class VLDialogManager. The
/// user's answer comes back through the bridge's Java class VLDialogReplyProxy, whose
/// static native Reply(method, id) the dialog plug-in calls from any thread with
/// ("OnSubmit" or "OnCancel", the dialog id as decimal text). Without the Java class
/// every show answers -1 (no dialog). Calls from the main thread.
class VLDialogPluginAndroid final : public VLPluginSDK::VLDialogPlugin {
public:
    /// Finds the dialog class and binds the reply proxy's native method.
    VLDialogPluginAndroid();

    int VLShowDialog(const std::string& title, const std::string& message) override;
    int VLShowDialogClose(const std::string& title, const std::string& message,
                          const std::string& close) override;
    int VLShowDialogOK(const std::string& title, const std::string& message, const std::string& ok,
                       const std::string& close) override;
    void VLDissmissDialog(int id) override;

private:
    int Show(const char* method, const char* signature, Jni::JniArgs args);

    Jni::JavaClass m_Class;
};

}  // namespace Vela::VLPluginSDK::Android
