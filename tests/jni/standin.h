#pragma once

// Access to the Java stand-in's recorder and test controls.

#include <string>
#include <vector>

#include "framework/plugin_sdk/android/java_bridge.h"

namespace standin {

inline const Vela::Jni::JavaClass& Sdk() {
    // Built on the first call, because no VM exists yet during static initialisation, and never
    // deleted, so no destructor reaches into the VM at process exit.
    static const auto* cls =
        new Vela::Jni::JavaClass(Vela::Jni::JavaClass::Find(VL_PLUGIN_JNI_PATH "/VLPluginSDK"));
    return *cls;
}

inline const Vela::Jni::JavaClass& Log() {
    static const auto* cls =
        new Vela::Jni::JavaClass(Vela::Jni::JavaClass::Find(VL_PLUGIN_JNI_PATH "/CallLog"));
    return *cls;
}

inline const Vela::Jni::JavaClass& Ads() {
    static const auto* cls =
        new Vela::Jni::JavaClass(Vela::Jni::JavaClass::Find(VL_PLUGIN_JNI_PATH "/VLADSWrapper"));
    return *cls;
}

/// The calls the stand-in received since the last take.
inline std::vector<std::string> TakeCalls() {
    return Log().CallStaticObject("Take", "()[Ljava/lang/String;").ToStringList();
}

inline void SetAnswersNull(const char* method, bool on) {
    Sdk().CallStaticVoid("SetAnswersNull", "(Ljava/lang/String;Z)V", {method, on});
}

inline void SetThrows(const char* method, bool on) {
    Sdk().CallStaticVoid("SetThrows", "(Ljava/lang/String;Z)V", {method, on});
}

inline void SetReady(const char* id, bool on) {
    Ads().CallStaticVoid("SetReady", "(Ljava/lang/String;Z)V", {id, on});
}

inline void SetPermission(const char* id, bool on) {
    Ads().CallStaticVoid("SetPermission", "(Ljava/lang/String;Z)V", {id, on});
}

inline void FireAds(const char* method, const char* id, const char* extra, float amount,
                    bool ownThread) {
    // Three strings, a float (F) and a boolean (Z), returning void (V): the same order as the
    // braces below.
    Sdk().CallStaticVoid("FireAds", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;FZ)V",
                         {method, id, extra, amount, ownThread});
}

inline void FireEvent(const char* tag, const char* data, bool ownThread) {
    Sdk().CallStaticVoid("FireEvent", "(Ljava/lang/String;Ljava/lang/String;Z)V",
                         {tag, data, ownThread});
}

inline void AwaitCallbacks() {
    Sdk().CallStaticVoid("AwaitCallbacks", "()V");
}

}  // namespace standin
