/*
 * Creates the process's Java VM on a desktop and supplies the bridge with a JNIEnv for whichever
 * thread asks. StartJavaVm stores the VM in g_Vm and installs DesktopEnv as provider; DesktopEnv
 * then reads g_Vm on each request and attaches a thread the VM does not know yet.
 */
#include "framework/plugin_sdk/android/java_vm.h"

#include <jni.h>

#include <atomic>
#include <mutex>

#include "engine/core/log.h"
#include "framework/plugin_sdk/android/java_bridge.h"

namespace Vela::Jni {
namespace {

std::atomic<JavaVM*> g_Vm{nullptr};

void* DesktopEnv() {
    JavaVM* vm = g_Vm.load();
    if (!vm)
        return nullptr;
    void* env = nullptr;
    jint rc = vm->GetEnv(&env, JNI_VERSION_1_8);
    if (rc == JNI_EDETACHED) {
        // Daemon: a thread of ours never keeps the VM from shutting down.
        if (vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK)
            return nullptr;
    } else if (rc != JNI_OK) {
        return nullptr;
    }
    return env;
}

}  // namespace

bool StartJavaVm(const std::vector<std::string>& options) {
    static std::mutex lock;
    std::lock_guard guard(lock);
    if (g_Vm.load())
        return true;

    std::vector<JavaVMOption> vmOptions;
    for (const std::string& o : options) {
        vmOptions.push_back({const_cast<char*>(o.c_str()), nullptr});
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not recognise makes creation fail; g_Vm then stays null and the
    // provider is left as it was.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    void* env = nullptr;
    jint rc = JNI_CreateJavaVM(&vm, &env, &args);
    if (rc != JNI_OK) {
        engine::Log::Error("JNI: the Java VM did not start (code " + std::to_string(rc) + ")");
        return false;
    }
    // Stored before the provider is installed, so DesktopEnv finds the VM.
    g_Vm.store(vm);
    SetEnvProvider(&DesktopEnv);
    return true;
}

}  // namespace Vela::Jni
