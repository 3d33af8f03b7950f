/*
 * Opens and closes the dialog plug-in's Java dialogs and brings the user's answer back. The
 * constructor looks up the dialog class and binds the reply proxy's native method first, since a
 * dialog may be answered as soon as it is shown. The show calls pair their strings with a matching
 * JNI signature and share one guarded helper that returns Java's int. In the other direction Java
 * calls Reply, which checks the method name and posts the answer to VLDialogManager.
 */
#include "framework/plugin_sdk/android/vl_dialog_plugin_android.h"

#include <jni.h>

#include <exception>
#include <mutex>

#include "engine/core/log.h"
#include "framework/plugin_sdk/android/utils.h"
#include "framework/plugin_sdk/vl_dialog_manager.h"

namespace Vela::VLPluginSDK::Android {
namespace {

constexpr const char* kString = "Ljava/lang/String;";

// Runs on a thread of the dialog plug-in: hands the answer to the main thread.
void JNICALL Reply(JNIEnv*, jclass, jstring method, jstring id) {
    try {
        std::string m = Jni::StringFromJava(method);
        std::string text = Jni::StringFromJava(id);
        // Only these two names are passed on; anything else, "OnClose" for example, is logged and
        // dropped here.
        if (m != "OnSubmit" && m != "OnCancel") {
            engine::Log::Warning("dialog plug-in: unknown reply \"" + m + "\" for id " + text);
            return;
        }
        VLDialogManager::PostReply(m, text);
    } catch (const std::exception& e) {
        // A C++ exception must never unwind into the Java VM.
        engine::Log::Error(std::string("dialog plug-in reply failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("dialog plug-in reply failed");
    }
}

// The proxy's native method is bound once per process; a failure is retried next time.
void BindReply() {
    // Guards the flag, so constructors running at the same time cannot both register the method.
    static std::mutex lock;
    static bool bound = false;
    std::lock_guard guard(lock);
    if (bound)
        return;
    Jni::JavaClass proxy = Jni::JavaClass::Find(Utils::VLDialogReplyProxyClassName);
    if (!proxy)
        return;
    // The signature lists only the two strings; JNI itself supplies the JNIEnv and jclass that
    // Reply also takes.
    bound = proxy.RegisterNatives(
        {{"Reply", "(Ljava/lang/String;Ljava/lang/String;)V", reinterpret_cast<void*>(&Reply)}});
}

// Sig(2, "I") gives "(Ljava/lang/String;Ljava/lang/String;)I"; the count must equal the number of
// strings the caller passes.
std::string Sig(int strings, const char* result) {
    std::string sig = "(";
    for (int i = 0; i < strings; ++i)
        sig += kString;
    return sig + ")" + result;
}

}  // namespace

VLDialogPluginAndroid::VLDialogPluginAndroid()
    : m_Class(Jni::JavaClass::Find(Utils::VLDialogManagerClassName)) {
    BindReply();
}

int VLDialogPluginAndroid::Show(const char* method, const char* signature, Jni::JniArgs args) {
    if (!m_Class)
        return -1;
    return m_Class.CallStaticInt(method, signature, args);
}

int VLDialogPluginAndroid::VLShowDialog(const std::string& title, const std::string& message) {
    // Built on the first call and then kept, so the text behind c_str() stays valid for later
    // calls.
    static const std::string sig = Sig(2, "I");
    return Show("VLShowDialog", sig.c_str(), {title, message});
}

int VLDialogPluginAndroid::VLShowDialogClose(const std::string& title, const std::string& message,
                                             const std::string& close) {
    static const std::string sig = Sig(3, "I");
    return Show("VLShowDialogClose", sig.c_str(), {title, message, close});
}

int VLDialogPluginAndroid::VLShowDialogOK(const std::string& title, const std::string& message,
                                          const std::string& ok, const std::string& close) {
    static const std::string sig = Sig(4, "I");
    return Show("VLShowDialogOK", sig.c_str(), {title, message, ok, close});
}

void VLDialogPluginAndroid::VLDissmissDialog(int id) {
    if (m_Class)
        m_Class.CallStaticVoid("VLDissmissDialog", "(I)V", {id});
}

}  // namespace Vela::VLPluginSDK::Android
