// The two Java listener proxies: Java classes whose methods are native and land here.
// They run on whatever thread the plug-in calls from; nothing here changes threads.

#include <jni.h>

#include <exception>
#include <mutex>

#include "engine/core/log.h"
#include "framework/plugin_sdk/android/utils.h"
#include "framework/plugin_sdk/android/vl_plugin_sdk_android.h"
#include "framework/plugin_sdk/ivl_ads_listener.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"

namespace Vela::VLPluginSDK::Android {
namespace {

using Jni::StringFromJava;

// A C++ exception must never unwind into the Java VM.
template <class F>
void Guarded(const char* what, F&& body) {
    // The body runs synchronously on the calling thread. A failure is logged under `what` and then
    // dropped, so the Java caller sees a normal return.
    try {
        body();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("plug-in callback ") + what + " failed: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string("plug-in callback ") + what + " failed");
    }
}

// The listener is read at call time: the ad manager may register after the proxy exists.
template <class F>
void ToAdsListener(const char* what, F&& call) {
    // The lookup happens inside the guard as well, so an exception from ADSListener() is caught
    // too. With no listener registered the callback is dropped without a log entry.
    Guarded(what, [&] {
        if (IVLADSListener* listener = VLPluginSDKMgr::ADSListener())
            call(*listener);
    });
}

// The callback name serves three times: as the native function, as the log label and as the
// listener method. The Java string is copied into a std::string first, so the listener never
// handles a JNI reference. Capturing `id` by reference is fine because the lambda finishes before
// the function returns.
#define VL_ADS_CALLBACK(NAME)                                         \
    void JNICALL NAME(JNIEnv*, jobject, jstring adsID) {              \
        std::string id = StringFromJava(adsID);                       \
        ToAdsListener(#NAME, [&](IVLADSListener& l) { l.NAME(id); }); \
    }

VL_ADS_CALLBACK(onAdLoaded)
VL_ADS_CALLBACK(onAdStarted)
VL_ADS_CALLBACK(onAdOpened)
VL_ADS_CALLBACK(onAdClosed)
VL_ADS_CALLBACK(onAdLeftApplication)
VL_ADS_CALLBACK(onAdCompleted)
VL_ADS_CALLBACK(onAdClicked)
#undef VL_ADS_CALLBACK

void JNICALL onAdFailedToLoad(JNIEnv*, jobject, jstring adsID, jstring errorReason) {
    // A null Java string arrives at the listener as an empty one, for the id as well as for the
    // reason.
    std::string id = StringFromJava(adsID);
    std::string reason = StringFromJava(errorReason);
    ToAdsListener("onAdFailedToLoad", [&](IVLADSListener& l) { l.onAdFailedToLoad(id, reason); });
}

void JNICALL onAdRewarded(JNIEnv*, jobject, jstring adsID, jstring type, jfloat amount) {
    std::string id = StringFromJava(adsID);
    std::string kind = StringFromJava(type);
    ToAdsListener("onAdRewarded",
                  [&](IVLADSListener& l) { l.onAdRewarded(id, kind, static_cast<float>(amount)); });
}

void JNICALL onCallFunc(JNIEnv*, jobject, jstring tag, jstring data) {
    std::string t = StringFromJava(tag);
    std::string d = StringFromJava(data);
    // Uses the general plug-in listener instead of the ads one, hence Guarded directly with its
    // own null check.
    Guarded("onCallFunc", [&] {
        if (auto listener = VLPluginSDKMgr::VLPluginListener())
            listener->onCallFunc(t, d);
    });
}

// Each proxy class is bound once per process; a failed binding is retried next time.
Jni::JavaObject MakeProxy(const char* className,
                          const std::vector<Jni::JavaClass::NativeMethod>& natives,
                          bool& registered) {
    // One mutex serves both proxy classes, while `registered` refers to a separate flag owned by
    // each caller.
    static std::mutex lock;
    Jni::JavaClass cls = Jni::JavaClass::Find(className);
    if (!cls)
        return {};
    {
        // The flag is read and written only under the lock, so two threads creating the same proxy
        // cannot both register it. The Java object is created after the lock is released.
        std::lock_guard guard(lock);
        if (!registered)
            registered = cls.RegisterNatives(natives);
        if (!registered)
            return {};
    }
    // Each call creates a new Java object through the constructor without arguments. The result is
    // empty if that constructor fails, just as when the class or its binding is missing.
    return cls.New("()V");
}

// JNI's method table stores untyped pointers, so the compiler no longer checks a function against
// its signature string. The two must be kept in step by hand.
void* Fn(auto function) {
    return reinterpret_cast<void*>(function);
}

}  // namespace

Jni::JavaObject CreateADSListenerProxy() {
    // Static, so the binding is remembered across calls; MakeProxy changes it through the
    // reference.
    static bool registered = false;
    // One String parameter and no result, the form shared by the callbacks that carry only an id.
    constexpr const char* kId = "(Ljava/lang/String;)V";
    return MakeProxy(
        Utils::VLADSListenerProxyClassName,
        {
            {"onAdLoaded", kId, Fn(&onAdLoaded)},
            {"onAdFailedToLoad", "(Ljava/lang/String;Ljava/lang/String;)V", Fn(&onAdFailedToLoad)},
            {"onAdStarted", kId, Fn(&onAdStarted)},
            {"onAdOpened", kId, Fn(&onAdOpened)},
            {"onAdClosed", kId, Fn(&onAdClosed)},
            {"onAdLeftApplication", kId, Fn(&onAdLeftApplication)},
            {"onAdRewarded", "(Ljava/lang/String;Ljava/lang/String;F)V", Fn(&onAdRewarded)},
            {"onAdCompleted", kId, Fn(&onAdCompleted)},
            {"onAdClicked", kId, Fn(&onAdClicked)},
        },
        registered);
}

// Has its own flag, so binding this class does not depend on whether the ads proxy was ever
// created.
Jni::JavaObject CreatePluginListenerProxy() {
    static bool registered = false;
    return MakeProxy(Utils::VLPluginListenerProxyClassName,
                     {{"onCallFunc", "(Ljava/lang/String;Ljava/lang/String;)V", Fn(&onCallFunc)}},
                     registered);
}

}  // namespace Vela::VLPluginSDK::Android
