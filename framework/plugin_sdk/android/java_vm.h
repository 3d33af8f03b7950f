#pragma once

#include <string>
#include <vector>

namespace Vela::Jni {

/// Starts the process's Java VM off the phone (tests, benchmarks) and makes it the
/// bridge's JNIEnv provider; threads that call Java are attached on first use.
/// A process holds one VM: a second call keeps the first VM and answers true.
/// `options` are JVM options ("-Djava.class.path=...", "-Xcheck:jni").
bool StartJavaVm(const std::vector<std::string>& options);

}  // namespace Vela::Jni
