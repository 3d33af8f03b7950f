// The JNI tests share one Java VM, started here before any test runs.
#include <gtest/gtest.h>

#include <cstdio>

#include "framework/plugin_sdk/android/java_vm.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    bool started = Vela::Jni::StartJavaVm({
        "-Djava.class.path=" VL_JAVA_CLASSPATH,
        "-Xcheck:jni",  // the VM itself reports misuse of JNI by the bridge
        "-Xmx64m",
        "-XX:+UseSerialGC",
        "-XX:-UsePerfData",
    });
    if (!started) {
        std::fprintf(stderr, "the Java VM did not start\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
