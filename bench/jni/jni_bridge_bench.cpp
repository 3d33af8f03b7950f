// Costs of crossing the JNI bridge: a query answered by Java, and a callback from Java
// handed to the main thread through Loom.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "framework/event_manager.h"
#include "framework/plugin_sdk/android/java_bridge.h"
#include "framework/plugin_sdk/android/java_vm.h"
#include "framework/plugin_sdk/android/vl_plugin_sdk_android.h"
#include "framework/plugin_sdk/loom.h"
#include "framework/plugin_sdk/vl_ads_manager.h"
#include "framework/plugin_sdk/vl_ads_unit.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/schedule.h"

namespace {

using Vela::VLPluginSDK::VLPluginSDKMgr;

const Vela::Jni::JavaClass& StandIn(const char* name) {
    static std::map<std::string, Vela::Jni::JavaClass>* classes =
        new std::map<std::string, Vela::Jni::JavaClass>;
    auto& cls = (*classes)[name];
    if (!cls)
        cls = Vela::Jni::JavaClass::Find((std::string(VL_PLUGIN_JNI_PATH "/") + name).c_str());
    return cls;
}

// The bridge up with the ad manager as its listener and one rewarded-video unit.
struct Bridge {
    Vela::VLEventManager events;
    Vela::VLSchedule schedule;
    std::vector<std::shared_ptr<Vela::VLAdsUnit>> units{
        std::make_shared<Vela::VLRewardedvideoUnit>("rewardedvideo")};
    double now = 0;

    Bridge() {
        Vela::VLEventManager::SP(&events);
        Vela::VLSchedule::SP(&schedule);
        StandIn("CallLog").CallStaticVoid("SetRecording", "(Z)V", {false});
        VLPluginSDKMgr::Init(std::make_shared<Vela::VLPluginSDK::Android::VLPluginSDKAndroid>());
        Vela::VLAdsManager::SP().Init(units, "bench", 1.0f);
    }
};

Bridge& B() {
    static Bridge* bridge = new Bridge;
    return *bridge;
}

void BM_AdsIsReadyRoundTrip(benchmark::State& state) {
    B();
    auto ads = VLPluginSDKMgr::VLADSPlugin();
    for (auto _ : state)
        benchmark::DoNotOptimize(ads->AdsIsReady("rewardedvideo"));
}
BENCHMARK(BM_AdsIsReadyRoundTrip);

// Java fires onAdLoaded `batch` times (on the caller's thread, or on its own callback
// thread), each queued by the ad manager; the main thread then runs the queue.
void BM_CallbackFromJavaToMainThread(benchmark::State& state) {
    Bridge& b = B();
    const int batch = 1000;
    const bool ownThread = state.range(0) != 0;
    for (auto _ : state) {
        StandIn("VLPluginSDK")
            .CallStaticVoid("FireAdsRepeatedly", "(Ljava/lang/String;Ljava/lang/String;IZ)V",
                            {"onAdLoaded", "rewardedvideo", batch, ownThread});
        Vela::Loom::RunQueued(b.now += 0.016);
    }
    state.SetItemsProcessed(state.iterations() * batch);
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations() * batch),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CallbackFromJavaToMainThread)->Arg(0)->Arg(1)->ArgName("javaThread");

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!Vela::Jni::StartJavaVm(
            {"-Djava.class.path=" VL_JAVA_CLASSPATH, "-Xmx64m", "-XX:-UsePerfData"})) {
        std::fprintf(stderr, "the Java VM did not start\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
