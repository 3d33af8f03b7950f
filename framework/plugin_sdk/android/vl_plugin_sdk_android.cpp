/*
 * Drives the Java plug-in from C++ through one statically held class handle and the objects that
 * its Init methods return. InitADS, InitAnalysis and InitOtherSDK each call Java, wrap the
 * returned object in a C++ plug-in and store it in the shared statics, where the getters find it;
 * before that the matching getter returns null. The wrappers keep their Java handle in a static
 * slot too, so instances of one type share it. Listener proxies are created just before the Java
 * call that receives them. The dialog plug-in needs no Init call and is made on first request.
 */
#include "framework/plugin_sdk/android/vl_plugin_sdk_android.h"

#include "engine/core/log.h"
#include "framework/plugin_sdk/android/utils.h"
#include "framework/plugin_sdk/android/vl_dialog_plugin_android.h"

namespace Vela::VLPluginSDK::Android {
namespace {

// Turns a class name into a JNI type: "a/b/Listener" becomes "La/b/Listener;".
std::string ObjectOf(const char* jniClass) {
    return std::string("L") + jniClass + ";";
}

// These signatures contain class names that depend on the build's package paths, so they are
// assembled at run time, unlike the fixed ones below.
struct Signatures {
    std::string initListener = "(" + ObjectOf(Utils::VLPluginListenerClassName) + ")V";
    // String, float, listener: InitADS must pass its arguments in exactly this order, because JNI
    // does not check them against the signature at compile time.
    std::string initAds =
        "(Ljava/lang/String;F" + ObjectOf(Utils::VLADSListenerClassName) + ")Ljava/lang/Object;";
};

const Signatures& Sig() {
    static const Signatures* sig = new Signatures;
    return *sig;
}

constexpr const char* kStringToObject = "(Ljava/lang/String;)Ljava/lang/Object;";
constexpr const char* kStringVoid = "(Ljava/lang/String;)V";
constexpr const char* kStringBool = "(Ljava/lang/String;)Z";

}  // namespace

VLPluginSDKAndroid::Statics& VLPluginSDKAndroid::S() {
    // Never deleted, so no destructor touches the Java handles while the process exits, when the
    // VM may no longer be usable.
    static Statics* statics = new Statics;
    return *statics;
}

VLPluginSDKAndroid::VLPluginSDKAndroid() {
    // The lookup runs only while the shared handle is empty: later instances reuse a class already
    // found, and a failed lookup is tried again by the next instance.
    if (!S().m_VLPluginSDKJavaClass) {
        S().m_VLPluginSDKJavaClass = Jni::JavaClass::Find(Utils::VLPluginSDKClassName);
    }
}

void VLPluginSDKAndroid::InitVLPluginListener() {
    // Stored in the statics before the call, so the process keeps its own handle to the proxy
    // after this method returns. A second call replaces it with a new proxy.
    S().m_VLPluginListenerAndroid = CreatePluginListenerProxy();
    S().m_VLPluginSDKJavaClass.CallStaticVoid("InitVLPluginListener", Sig().initListener.c_str(),
                                              {S().m_VLPluginListenerAndroid});
}

void VLPluginSDKAndroid::InitADS(const std::string& adsCfg, float scaleFactor) {
    S().m_VLADSListener = CreateADSListenerProxy();
    Jni::JavaObject ads = S().m_VLPluginSDKJavaClass.CallStaticObject(
        "InitAds", Sig().initAds.c_str(), {adsCfg, scaleFactor, S().m_VLADSListener});
    // The C++ plug-in is created even when Java returned nothing, so a non-null VLADSPlugin()
    // shows only that InitADS ran, not that ads work.
    S().m_VLADSPlugin = std::make_shared<VLADSPluginAndroid>(std::move(ads));
}

void VLPluginSDKAndroid::InitAnalysis(const std::string& analysisCfg) {
    Jni::JavaObject analysis =
        S().m_VLPluginSDKJavaClass.CallStaticObject("InitAnalysis", kStringToObject, {analysisCfg});
    // Calling this again replaces the stored plug-in, and the constructor also swaps the Java
    // object under any older instance a caller still holds.
    S().m_VLAnalysisPlugin = std::make_shared<VLAnalysisPluginAndroid>(std::move(analysis));
}

void VLPluginSDKAndroid::InitOtherSDK(const std::string& otherSDKCfg) {
    Jni::JavaObject other =
        S().m_VLPluginSDKJavaClass.CallStaticObject("InitOtherSDK", kStringToObject, {otherSDKCfg});
    S().m_VLOtherSDKPlugin = std::make_shared<VLOtherSDKPluginAndroid>(std::move(other));
}

void VLPluginSDKAndroid::ExiteGame() {
    S().m_VLPluginSDKJavaClass.CallStaticVoid("ExiteGame", "()V");
}

void VLPluginSDKAndroid::AgreeUserAgreement() {
    S().m_VLPluginSDKJavaClass.CallStaticVoid("AgreeUserAgreement", "()V");
}

std::string VLPluginSDKAndroid::ChannelName() {
    return S().m_VLPluginSDKJavaClass.CallStaticString("GetChannelName", "()Ljava/lang/String;");
}

std::shared_ptr<VLADSPlugin> VLPluginSDKAndroid::VLADSPlugin() {
    return S().m_VLADSPlugin;
}

std::shared_ptr<VLAnalysisPlugin> VLPluginSDKAndroid::VLAnalysisPlugin() {
    return S().m_VLAnalysisPlugin;
}

std::shared_ptr<VLOtherSDKPlugin> VLPluginSDKAndroid::VLOtherSDKPlugin() {
    return S().m_VLOtherSDKPlugin;
}

std::shared_ptr<VLDialogPlugin> VLPluginSDKAndroid::DialogPlugin() {
    // Created without a lock, which relies on calls coming from the main thread only.
    if (!S().m_VLDialogPlugin)
        S().m_VLDialogPlugin = std::make_shared<VLDialogPluginAndroid>();
    return S().m_VLDialogPlugin;
}

// --- ads

Jni::JavaObject& VLADSPluginAndroid::m_VLADSWarpper() {
    // Starts as an empty handle and is filled by the constructor; like the other statics it is
    // never destroyed.
    static auto* wrapper = new Jni::JavaObject;
    return *wrapper;
}

VLADSPluginAndroid::VLADSPluginAndroid(Jni::JavaObject wrapper) {
    m_VLADSWarpper() = std::move(wrapper);
}

// An empty handle skips the call itself, so no unit id string is made for Java.
void VLADSPluginAndroid::Create(const std::string& name) {
    m_VLADSWarpper().CallVoid("Create", kStringVoid, {name});
}

void VLADSPluginAndroid::LoadAds(const std::string& name) {
    m_VLADSWarpper().CallVoid("LoadAds", kStringVoid, {name});
}

void VLADSPluginAndroid::ShowAds(const std::string& name) {
    m_VLADSWarpper().CallVoid("ShowAds", kStringVoid, {name});
}

void VLADSPluginAndroid::HideAds(const std::string& name) {
    m_VLADSWarpper().CallVoid("HideAds", kStringVoid, {name});
}

bool VLADSPluginAndroid::AdsIsReady(const std::string& name) {
    return m_VLADSWarpper().CallBool("AdsIsReady", kStringBool, {name});
}

void VLADSPluginAndroid::ForceUpdatePosition(const std::string& name, int x, int y) {
    // "II" stands for the two ints x and y, which follow the unit id in that order.
    m_VLADSWarpper().CallVoid("ForceUpdatePosition", "(Ljava/lang/String;II)V", {name, x, y});
}

void VLADSPluginAndroid::Destory(const std::string& name) {
    // Java methods are found by name at run time, so this spelling must match the Java class;
    // correcting it on one side alone breaks the call.
    m_VLADSWarpper().CallVoid("Destory", kStringVoid, {name});
}

bool VLADSPluginAndroid::IsPermission(const std::string& name) {
    return m_VLADSWarpper().CallBool("IsPermission", kStringBool, {name});
}

// --- analytics

Jni::JavaObject& VLAnalysisPluginAndroid::m_VLAnalysisWrapper() {
    static auto* wrapper = new Jni::JavaObject;
    return *wrapper;
}

VLAnalysisPluginAndroid::VLAnalysisPluginAndroid(Jni::JavaObject wrapper) {
    m_VLAnalysisWrapper() = std::move(wrapper);
}

void VLAnalysisPluginAndroid::CustomEvent(const std::string& eventID,
                                          const VLAnalysisParams& parameters) {
    const Jni::JavaObject& wrapper = m_VLAnalysisWrapper();
    // Checked up front so that no HashMap or boxed values are built when there is no analytics
    // object to receive them.
    if (!wrapper)
        return;
    constexpr const char* kSignature = "(Ljava/lang/String;Ljava/util/HashMap;)V";
    if (parameters.empty()) {
        wrapper.CallVoid("CustomEvent", kSignature, {eventID, nullptr});
        return;
    }
    // Both classes are looked up once, on the first event that carries parameters, and the handles
    // are reused from then on.
    static const auto* hashMap = new Jni::JavaClass(Jni::JavaClass::Find("java/util/HashMap"));
    static const auto* doubleClass = new Jni::JavaClass(Jni::JavaClass::Find("java/lang/Double"));
    // The size is only a starting capacity; the map grows by itself if it needs more room. It is
    // at least 1 here, since the empty case has already returned.
    Jni::JavaObject map = hashMap->New("(I)V", {static_cast<int>(parameters.size())});
    // Without a map the whole event is dropped rather than sent with its parameters missing.
    if (!map)
        return;
    for (const auto& [key, value] : parameters) {
        // Stays empty when the value is neither text nor a number, and then goes into the map as
        // null, which HashMap accepts.
        Jni::JavaObject javaValue;
        if (const auto* text = std::get_if<std::string>(&value)) {
            javaValue = Jni::NewString(*text);
        } else if (const auto* number = std::get_if<double>(&value)) {
            // A HashMap holds objects only, so the primitive double is boxed: 2.5 becomes a
            // java.lang.Double of 2.5.
            javaValue =
                doubleClass->CallStaticObject("valueOf", "(D)Ljava/lang/Double;", {*number});
        }
        // Generics are erased in JNI signatures, so put is declared with plain Object types even
        // though the keys are strings. The previous value it returns is not needed.
        map.CallObject("put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
                       {Jni::NewString(key), javaValue});
    }
    wrapper.CallVoid("CustomEvent", kSignature, {eventID, map});
}

void VLAnalysisPluginAndroid::onBegin(const std::string& missionID) {
    m_VLAnalysisWrapper().CallVoid("onBegin", kStringVoid, {missionID});
}

void VLAnalysisPluginAndroid::onCompleted(const std::string& missionID) {
    m_VLAnalysisWrapper().CallVoid("onCompleted", kStringVoid, {missionID});
}

void VLAnalysisPluginAndroid::onFaild(const std::string& missionID,
                                      const std::string& failedCause) {
    // Both arguments are strings, so swapping the mission id and the cause would still match the
    // signature and go unnoticed.
    m_VLAnalysisWrapper().CallVoid("onFaild", "(Ljava/lang/String;Ljava/lang/String;)V",
                                   {missionID, failedCause});
}

// --- store services

Jni::JavaObject& VLOtherSDKPluginAndroid::m_VLOtherSDKWrapper() {
    static auto* wrapper = new Jni::JavaObject;
    return *wrapper;
}

VLOtherSDKPluginAndroid::VLOtherSDKPluginAndroid(Jni::JavaObject wrapper) {
    m_VLOtherSDKWrapper() = std::move(wrapper);
}

void VLOtherSDKPluginAndroid::CustomMethod(const std::string& sdkName,
                                           const std::string& methodName,
                                           const std::vector<std::string>& methodData) {
    // The last parameter is a Java String[], which is why methodData is passed as the whole vector
    // and not as separate arguments.
    m_VLOtherSDKWrapper().CallVoid("CustomMethod",
                                   "(Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V",
                                   {sdkName, methodName, methodData});
}

}  // namespace Vela::VLPluginSDK::Android
