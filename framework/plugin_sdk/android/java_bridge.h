#pragma once

// A thin layer over the standard JNI: class and object handles held as global
// references, calls by method name and JNI signature, every Java exception checked and
// turned into a log line, text crossing as UTF-8 on our side and UTF-16 on Java's.
// Calls into Java are made from the main thread; handles are not thread-safe.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Opaque JNI handle types, spelled as <jni.h> spells them so both can be included.
class _jobject;
typedef _jobject* jobject;

namespace Vela::Jni {

/// Supplies the JNIEnv* of the calling thread (as void*, so this header stays free of
/// <jni.h>): SDL_AndroidGetJNIEnv on a device, the test's own JVM on a desktop.
using EnvProvider = void* (*)();
void SetEnvProvider(EnvProvider provider);
/// Whether a JNIEnv is available on this thread.
bool HasEnv();

class JavaObject;

/// One argument of a Java call. Views and pointers must stay valid during the call.
class JniArg {
public:
    enum class Kind { Bool, Int, Float, Double, String, Object, StringArray, Null };

    JniArg(bool v) : kind(Kind::Bool) { u.b = v; }
    JniArg(int v) : kind(Kind::Int) { u.i = v; }
    JniArg(float v) : kind(Kind::Float) { u.f = v; }
    JniArg(double v) : kind(Kind::Double) { u.d = v; }
    JniArg(const char* s) : kind(Kind::String), text(s) {}
    JniArg(const std::string& s) : kind(Kind::String), text(s) {}
    JniArg(std::string_view s) : kind(Kind::String), text(s) {}
    JniArg(std::nullptr_t) : kind(Kind::Null) {}
    JniArg(jobject o) : kind(o ? Kind::Object : Kind::Null) { u.o = o; }
    JniArg(const JavaObject& o);
    /// A Java String[]; an empty list crosses as null.
    JniArg(const std::vector<std::string>& list)
        : kind(list.empty() ? Kind::Null : Kind::StringArray) {
        u.list = &list;
    }

    Kind kind;
    union {
        bool b;
        int i;
        float f;
        double d;
        jobject o;
        const std::vector<std::string>* list;
    } u{};
    std::string_view text;
};

using JniArgs = std::initializer_list<JniArg>;

/// A Java object held by a global reference; each copy holds a global reference of its
/// own. An empty handle is valid: every call on it does nothing and answers a default.
class JavaObject {
public:
    JavaObject() = default;
    /// Takes a new global reference to `ref` (local or global); the caller keeps its own.
    explicit JavaObject(jobject ref);
    JavaObject(const JavaObject& other);
    JavaObject(JavaObject&& other) noexcept;
    JavaObject& operator=(JavaObject other) noexcept;
    ~JavaObject();

    jobject Get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

    /// Instance calls. A Java exception is logged and yields the default value.
    void CallVoid(const char* name, const char* signature, JniArgs args = {}) const;
    bool CallBool(const char* name, const char* signature, JniArgs args = {}) const;
    int CallInt(const char* name, const char* signature, JniArgs args = {}) const;
    std::string CallString(const char* name, const char* signature, JniArgs args = {}) const;
    JavaObject CallObject(const char* name, const char* signature, JniArgs args = {}) const;

    /// The elements of a Java String[] (null elements read as empty).
    std::vector<std::string> ToStringList() const;
    /// The text of a java.lang.String.
    std::string ToStdString() const;

    struct MethodCache;  // internal to the bridge

protected:
    // Method ids by name and signature, shared by copies; the class comes with it.
    mutable std::shared_ptr<MethodCache> cache_;
    jobject ref_ = nullptr;

    friend class JavaClass;
};

/// A Java class held by a global reference, for static calls and construction.
class JavaClass : public JavaObject {
public:
    JavaClass() = default;
    /// Finds a class by its JNI name ("java/util/HashMap"); empty, with an error line,
    /// when it is not there.
    static JavaClass Find(const char* jniName);

    const std::string& Name() const { return name_; }

    void CallStaticVoid(const char* name, const char* signature, JniArgs args = {}) const;
    bool CallStaticBool(const char* name, const char* signature, JniArgs args = {}) const;
    int CallStaticInt(const char* name, const char* signature, JniArgs args = {}) const;
    std::string CallStaticString(const char* name, const char* signature, JniArgs args = {}) const;
    JavaObject CallStaticObject(const char* name, const char* signature, JniArgs args = {}) const;
    /// Calls the constructor with `signature` ("(I)V").
    JavaObject New(const char* signature, JniArgs args = {}) const;

    /// One native method of a Java class; `function` is the C function implementing it.
    struct NativeMethod {
        const char* name;
        const char* signature;
        void* function;
    };
    /// Binds the class's native methods to C++ functions; false (logged) on failure.
    bool RegisterNatives(const std::vector<NativeMethod>& methods) const;

private:
    std::string name_;
};

/// A new java.lang.String with `text` (UTF-8; invalid bytes become U+FFFD).
JavaObject NewString(std::string_view text);

/// Conversions between our UTF-8 and Java's UTF-16.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

/// The text of a Java string reference given to a native method (null reads as empty).
std::string StringFromJava(jobject string);

/// Logs and clears a pending Java exception; `where` names the call. True when there was one.
bool CheckException(std::string_view where);

}  // namespace Vela::Jni
