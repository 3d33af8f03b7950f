/*
 * Wraps JNI so that the rest of the program can call Java through handles and plain C++ values.
 * JavaObject and JavaClass own global references; their call methods all lead to Call, which finds
 * the method through a cache, converts the arguments, invokes it and clears any Java exception.
 * Failures are logged and come back as zero, false, an empty string or an empty handle. Strings
 * cross the border as UTF-16 and are converted to and from UTF-8 here. Every operation asks the
 * provider for the environment first, so nothing works until one is available.
 */
#include "framework/plugin_sdk/android/java_bridge.h"

#include <jni.h>

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/log.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#endif

namespace Vela::Jni {
namespace {

#ifdef __ANDROID__
void* AndroidEnv() {
    return SDL_AndroidGetJNIEnv();
}
// A default provider is in place from the start here; in other builds the bridge has no
// environment until SetEnvProvider is called.
std::atomic<EnvProvider> g_Provider{&AndroidEnv};
#else
std::atomic<EnvProvider> g_Provider{nullptr};
#endif

// Fetched anew for each operation and never stored, because a JNIEnv is valid only on its own
// thread.
JNIEnv* Env() {
    EnvProvider provider = g_Provider.load();
    return provider ? static_cast<JNIEnv*>(provider()) : nullptr;
}

// Every call runs inside its own local frame, so the argument strings and maps it
// creates never pile up on a native thread that stays attached for the whole run.
constexpr jint kLocalFrame = 16;

class LocalFrame {
public:
    // If the push fails there is no frame to leave, so ok_ keeps the destructor from popping one
    // that belongs to the caller.
    explicit LocalFrame(JNIEnv* env) : env_(env) { ok_ = env_->PushLocalFrame(kLocalFrame) == 0; }
    ~LocalFrame() {
        if (ok_)
            env_->PopLocalFrame(nullptr);
    }
    bool Ok() const { return ok_; }
    /// Leaves the frame keeping `result` as a local reference of the outer frame.
    jobject Pop(jobject result) {
        // Cleared before the pop so that the destructor does not pop a second frame.
        ok_ = false;
        return env_->PopLocalFrame(result);
    }

private:
    JNIEnv* env_;
    bool ok_;
};

// Goes through UTF-16 because JNI's NewStringUTF expects modified UTF-8, which encodes characters
// above U+FFFF differently. Returns null with a Java exception pending when the string cannot be
// created.
jstring MakeString(JNIEnv* env, std::string_view text) {
    std::u16string wide = Utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()),
                          static_cast<jsize>(wide.size()));
}

std::string ReadString(JNIEnv* env, jstring str) {
    if (!str)
        return {};
    // The length counts UTF-16 units, which is what the buffer holds. GetStringRegion copies into
    // it, so there is nothing to release afterwards.
    jsize length = env->GetStringLength(str);
    std::u16string wide(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(str, 0, length, reinterpret_cast<jchar*>(wide.data()));
    return Utf16ToUtf8(wide);
}

// Must be called with no exception pending, since it makes JNI calls itself. If toString throws in
// turn, that exception is cleared and the fallback text is returned.
std::string DescribeThrowable(JNIEnv* env, jthrowable error) {
    jclass cls = env->GetObjectClass(error);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    std::string text = "unknown Java exception";
    if (toString) {
        auto str = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (!env->ExceptionCheck() && str)
            text = ReadString(env, str);
    }
    env->ExceptionClear();
    return text;
}

// `out` needs room for args.size() values; Call checks that beforehand. On false a Java exception
// may be pending, and the references made so far are released with Call's local frame.
bool ConvertArgs(JNIEnv* env, JniArgs args, jvalue* out) {
    size_t n = 0;
    for (const JniArg& arg : args) {
        jvalue& v = out[n++];
        switch (arg.kind) {
            case JniArg::Kind::Bool:
                v.z = arg.u.b ? JNI_TRUE : JNI_FALSE;
                break;
            case JniArg::Kind::Int:
                v.i = arg.u.i;
                break;
            case JniArg::Kind::Float:
                v.f = arg.u.f;
                break;
            case JniArg::Kind::Double:
                v.d = arg.u.d;
                break;
            case JniArg::Kind::Object:
                v.l = arg.u.o;
                break;
            case JniArg::Kind::Null:
                v.l = nullptr;
                break;
            case JniArg::Kind::String:
                v.l = MakeString(env, arg.text);
                if (!v.l)
                    return false;
                break;
            case JniArg::Kind::StringArray: {
                jclass stringClass = env->FindClass("java/lang/String");
                if (!stringClass)
                    return false;
                const auto& list = *arg.u.list;
                jobjectArray array =
                    env->NewObjectArray(static_cast<jsize>(list.size()), stringClass, nullptr);
                if (!array)
                    return false;
                for (size_t i = 0; i < list.size(); ++i) {
                    jstring item = MakeString(env, list[i]);
                    if (!item)
                        return false;
                    env->SetObjectArrayElement(array, static_cast<jsize>(i), item);
                    // Released at once, because the array already holds the string. Otherwise a
                    // list of 1000 entries would keep 1000 local references alive until the call
                    // ends.
                    env->DeleteLocalRef(item);
                }
                v.l = array;
                break;
            }
        }
    }
    return true;
}

// Selects the JNI call function; it has to agree with the return type in the signature string.
enum class Ret { Void, Bool, Int, Object };

struct CallSite {
    jobject target;  // the object, or the class for static calls
    jclass cls;
    jmethodID method;
    bool isStatic;
    bool isConstructor;
};

// Does not check for Java exceptions; Call does that right after, before it uses the result.
jvalue Invoke(JNIEnv* env, const CallSite& site, Ret ret, const jvalue* args) {
    jvalue result{};
    if (site.isConstructor) {
        result.l = env->NewObjectA(site.cls, site.method, args);
        return result;
    }
    if (site.isStatic) {
        switch (ret) {
            case Ret::Void:
                env->CallStaticVoidMethodA(site.cls, site.method, args);
                break;
            case Ret::Bool:
                result.z = env->CallStaticBooleanMethodA(site.cls, site.method, args);
                break;
            case Ret::Int:
                result.i = env->CallStaticIntMethodA(site.cls, site.method, args);
                break;
            case Ret::Object:
                result.l = env->CallStaticObjectMethodA(site.cls, site.method, args);
                break;
        }
    } else {
        switch (ret) {
            case Ret::Void:
                env->CallVoidMethodA(site.target, site.method, args);
                break;
            case Ret::Bool:
                result.z = env->CallBooleanMethodA(site.target, site.method, args);
                break;
            case Ret::Int:
                result.i = env->CallIntMethodA(site.target, site.method, args);
                break;
            case Ret::Object:
                result.l = env->CallObjectMethodA(site.target, site.method, args);
                break;
        }
    }
    return result;
}

}  // namespace

// Method ids looked up for one class. It is held through a shared_ptr, so copies of a handle made
// after its first call share the same lookups.
struct JavaObject::MethodCache {
    // Also keeps the class from being unloaded, which would make the stored method ids invalid.
    jclass cls = nullptr;  // global reference
    std::string className;
    struct Entry {
        std::string name;
        std::string signature;
        bool isStatic;
        jmethodID id;
    };
    std::vector<Entry> entries;

    ~MethodCache() {
        if (JNIEnv* env = cls ? Env() : nullptr)
            env->DeleteGlobalRef(cls);
    }

    // A linear search by name, signature and static flag, so overloads get separate entries. A
    // failed lookup is logged but not stored, so the next call tries again.
    jmethodID Lookup(JNIEnv* env, const char* name, const char* signature, bool isStatic) {
        for (const Entry& e : entries) {
            if (e.isStatic == isStatic && e.name == name && e.signature == signature)
                return e.id;
        }
        jmethodID id = isStatic ? env->GetStaticMethodID(cls, name, signature)
                                : env->GetMethodID(cls, name, signature);
        if (!id) {
            // A failed lookup leaves a Java exception pending, which has to be cleared before
            // further JNI calls.
            CheckException(className + "." + name + signature);
            engine::Log::Error("JNI: no method " + className + "." + name + signature);
            return nullptr;
        }
        entries.push_back({name, signature, isStatic, id});
        return id;
    }
};

// Takes effect with the next operation, as the provider is loaded anew each time.
void SetEnvProvider(EnvProvider provider) {
    g_Provider.store(provider);
}

bool HasEnv() {
    return Env() != nullptr;
}

// Borrows the reference without taking a new one, so the JavaObject must live until the call is
// over. An empty handle is passed as Java null.
JniArg::JniArg(const JavaObject& o) : kind(o ? Kind::Object : Kind::Null) {
    u.o = o.Get();
}

// Creates its own global reference; the caller keeps the one passed in and still has to release
// it. Without an environment the handle stays empty.
JavaObject::JavaObject(jobject ref) {
    JNIEnv* env = ref ? Env() : nullptr;
    if (env)
        ref_ = env->NewGlobalRef(ref);
}

// The copy gets a global reference of its own, so each handle can release its reference
// independently, while the method cache is shared.
JavaObject::JavaObject(const JavaObject& other) : cache_(other.cache_) {
    JNIEnv* env = other.ref_ ? Env() : nullptr;
    if (env)
        ref_ = env->NewGlobalRef(other.ref_);
}

JavaObject::JavaObject(JavaObject&& other) noexcept
    : cache_(std::move(other.cache_)), ref_(std::exchange(other.ref_, nullptr)) {}

// Taking the argument by value covers copy, move and self-assignment in one. After the swap the
// old reference sits in `other` and is released by its destructor.
JavaObject& JavaObject::operator=(JavaObject other) noexcept {
    std::swap(ref_, other.ref_);
    std::swap(cache_, other.cache_);
    return *this;
}

JavaObject::~JavaObject() {
    if (!ref_)
        return;
    if (JNIEnv* env = Env())
        env->DeleteGlobalRef(ref_);
}

namespace {

// Used only for log texts: getName returns the dotted form, and "?" stands in when it fails.
std::string ClassName(JNIEnv* env, jclass cls) {
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getName =
        classClass ? env->GetMethodID(classClass, "getName", "()Ljava/lang/String;") : nullptr;
    std::string name = "?";
    if (getName) {
        auto str = static_cast<jstring>(env->CallObjectMethod(cls, getName));
        if (!env->ExceptionCheck())
            name = ReadString(env, str);
        if (str)
            env->DeleteLocalRef(str);
    }
    env->ExceptionClear();
    if (classClass)
        env->DeleteLocalRef(classClass);
    return name;
}

// Resolves the method on the object's (or class's) cache, runs it inside a local frame
// and checks for a Java exception. `out` receives an object result as a new global handle.
jvalue Call(const JavaObject& self, std::shared_ptr<JavaObject::MethodCache>& cache,
            const char* name, const char* signature, bool isStatic, bool isConstructor, Ret ret,
            JniArgs args, JavaObject* out) {
    jvalue result{};
    JNIEnv* env = self ? Env() : nullptr;
    if (!env)
        return result;
    // Built on an object's first call. JavaClass::Find fills in the cache itself, so class handles
    // skip this step.
    if (!cache) {
        cache = std::make_shared<JavaObject::MethodCache>();
        jclass local = env->GetObjectClass(self.Get());
        cache->cls = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        cache->className = ClassName(env, cache->cls);
    }
    jmethodID method = cache->Lookup(env, name, signature, isStatic);
    if (!method)
        return result;

    // Argument strings and arrays created below belong to this frame and disappear with it on
    // every return path.
    LocalFrame frame(env);
    if (!frame.Ok()) {
        CheckException(std::string("local frame for ") + name);
        return result;
    }
    jvalue values[16];
    // The size is tested first, so ConvertArgs never writes past the 16 values.
    if (args.size() > std::size(values) || !ConvertArgs(env, args, values)) {
        CheckException(cache->className + "." + name + " arguments");
        engine::Log::Error("JNI: cannot pass the arguments of " + cache->className + "." + name);
        return result;
    }
    CallSite site{self.Get(), cache->cls, method, isStatic, isConstructor};
    result = Invoke(env, site, isConstructor ? Ret::Object : ret, values);
    // After an exception the returned value has no meaning, so the caller gets a zeroed one.
    if (CheckException(cache->className + "." + name))
        return jvalue{};
    if ((ret == Ret::Object || isConstructor) && out) {
        // The object would vanish with the local frame, so it is first carried to the outer frame,
        // then made global by JavaObject, and its local reference is deleted. result.l is cleared
        // so that no deleted reference leaves the function.
        jobject kept = frame.Pop(result.l);
        *out = JavaObject(kept);
        if (kept)
            env->DeleteLocalRef(kept);
        result.l = nullptr;
    }
    return result;
}

}  // namespace

void JavaObject::CallVoid(const char* name, const char* signature, JniArgs args) const {
    Call(*this, cache_, name, signature, false, false, Ret::Void, args, nullptr);
}

// False can mean either that Java returned false or that the call failed; the difference shows
// only in the log.
bool JavaObject::CallBool(const char* name, const char* signature, JniArgs args) const {
    return Call(*this, cache_, name, signature, false, false, Ret::Bool, args, nullptr).z ==
           JNI_TRUE;
}

int JavaObject::CallInt(const char* name, const char* signature, JniArgs args) const {
    return Call(*this, cache_, name, signature, false, false, Ret::Int, args, nullptr).i;
}

// Converts the returned object as a string, so the signature has to end in a String return type. A
// null result and a failed call both give an empty string.
std::string JavaObject::CallString(const char* name, const char* signature, JniArgs args) const {
    return CallObject(name, signature, args).ToStdString();
}

JavaObject JavaObject::CallObject(const char* name, const char* signature, JniArgs args) const {
    JavaObject out;
    Call(*this, cache_, name, signature, false, false, Ret::Object, args, &out);
    return out;
}

// The handle must refer to a String[], as the cast is not checked. Null elements become empty
// strings, which keeps the indices aligned with the Java array.
std::vector<std::string> JavaObject::ToStringList() const {
    std::vector<std::string> list;
    JNIEnv* env = ref_ ? Env() : nullptr;
    if (!env)
        return list;
    auto array = static_cast<jobjectArray>(ref_);
    jsize n = env->GetArrayLength(array);
    list.reserve(static_cast<size_t>(n));
    for (jsize i = 0; i < n; ++i) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        // Stops at the first failure and returns the elements read so far.
        if (CheckException("String[] element"))
            break;
        list.push_back(ReadString(env, item));
        if (item)
            env->DeleteLocalRef(item);
    }
    return list;
}

std::string JavaObject::ToStdString() const {
    JNIEnv* env = ref_ ? Env() : nullptr;
    return env ? ReadString(env, static_cast<jstring>(ref_)) : std::string();
}

// Expects the slash form of the name, such as java/lang/String. On failure the result holds the
// name but no reference, so it tests as empty and calls on it return the zero value.
JavaClass JavaClass::Find(const char* jniName) {
    JavaClass result;
    result.name_ = jniName;
    JNIEnv* env = Env();
    if (!env) {
        engine::Log::Error(std::string("JNI: no Java environment to find class ") + jniName);
        return result;
    }
    jclass local = env->FindClass(jniName);
    if (!local) {
        CheckException(std::string("FindClass ") + jniName);
        engine::Log::Error(std::string("JNI: class not found: ") + jniName);
        return result;
    }
    result.ref_ = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    // Filled in here because the handle refers to a Class object: the lazy path in Call would take
    // its class, java.lang.Class, and look for the methods there.
    result.cache_ = std::make_shared<MethodCache>();
    result.cache_->cls = static_cast<jclass>(env->NewGlobalRef(result.ref_));
    result.cache_->className = jniName;
    // Log texts use the dotted form, so java/lang/String becomes java.lang.String.
    std::replace(result.cache_->className.begin(), result.cache_->className.end(), '/', '.');
    return result;
}

void JavaClass::CallStaticVoid(const char* name, const char* signature, JniArgs args) const {
    Call(*this, cache_, name, signature, true, false, Ret::Void, args, nullptr);
}

bool JavaClass::CallStaticBool(const char* name, const char* signature, JniArgs args) const {
    return Call(*this, cache_, name, signature, true, false, Ret::Bool, args, nullptr).z ==
           JNI_TRUE;
}

int JavaClass::CallStaticInt(const char* name, const char* signature, JniArgs args) const {
    return Call(*this, cache_, name, signature, true, false, Ret::Int, args, nullptr).i;
}

std::string JavaClass::CallStaticString(const char* name, const char* signature,
                                        JniArgs args) const {
    return CallStaticObject(name, signature, args).ToStdString();
}

JavaObject JavaClass::CallStaticObject(const char* name, const char* signature,
                                       JniArgs args) const {
    JavaObject out;
    Call(*this, cache_, name, signature, true, false, Ret::Object, args, &out);
    return out;
}

// Constructors are looked up in JNI under the name <init> as non-static methods, with a signature
// that returns V.
JavaObject JavaClass::New(const char* signature, JniArgs args) const {
    JavaObject out;
    Call(*this, cache_, "<init>", signature, false, true, Ret::Object, args, &out);
    return out;
}

bool JavaClass::RegisterNatives(const std::vector<NativeMethod>& methods) const {
    JNIEnv* env = ref_ ? Env() : nullptr;
    if (!env)
        return false;
    std::vector<JNINativeMethod> table;
    table.reserve(methods.size());
    for (const NativeMethod& m : methods) {
        // JNINativeMethod declares plain char pointers, hence the casts.
        table.push_back({const_cast<char*>(m.name), const_cast<char*>(m.signature), m.function});
    }
    jint rc = env->RegisterNatives(static_cast<jclass>(ref_), table.data(),
                                   static_cast<jint>(table.size()));
    // CheckException stands first so that a pending exception is cleared whatever the return code
    // is.
    if (CheckException("RegisterNatives " + name_) || rc != JNI_OK) {
        engine::Log::Error("JNI: cannot register the native methods of " + name_);
        return false;
    }
    return true;
}

JavaObject NewString(std::string_view text) {
    JNIEnv* env = Env();
    if (!env)
        return {};
    jstring local = MakeString(env, text);
    if (!local) {
        CheckException("NewString");
        return {};
    }
    // The handle makes its own global reference, so the local one can go right away.
    JavaObject result(local);
    env->DeleteLocalRef(local);
    return result;
}

// Decodes strictly: malformed input becomes U+FFFD and never fails the conversion. The bytes F0 9F
// 98 80 give U+1F600, stored as the pair D83D DE00.
std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        char32_t cp;
        int extra;
        // The lead byte tells how many continuation bytes follow and supplies the top bits. A
        // continuation byte in this place matches no case and is replaced.
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(u'\uFFFD');
            ++p;
            continue;
        }
        // Checked before the loop reads p[i], so it never runs past the end. The whole incomplete
        // tail yields a single U+FFFD.
        if (end - p < extra + 1) {  // cut short at the end
            out.push_back(u'\uFFFD');
            break;
        }
        bool ok = true;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of extra bytes: C0 80 decodes to 0, which is below 0x80,
        // and is rejected as overlong.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            // Skips only the lead byte, so valid text after it survives: E2 41 42 becomes U+FFFD,
            // A, B.
            ++p;
            continue;
        }
        p += extra + 1;
        if (cp >= 0x10000) {
            // The remaining 20 bits are split in half: for U+1F600, 0xF600 gives 0x3D for the high
            // unit and 0x200 for the low one.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // The bounds test comes before text[i + 1] is read, so a high surrogate at the very end
        // falls through to the lone case.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Reverses the split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
            // step of i then skips the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // Six bits go into each continuation byte and the rest into the lead byte: U+00E9
            // becomes C3 A9, and in the next branch U+20AC becomes E2 82 AC.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// Only reads the string and leaves the reference to the caller, which suits the arguments of
// native callbacks.
std::string StringFromJava(jobject string) {
    JNIEnv* env = string ? Env() : nullptr;
    return env ? ReadString(env, static_cast<jstring>(string)) : std::string();
}

// Returns true if an exception was pending; by then it has been logged and cleared, so JNI calls
// may continue.
bool CheckException(std::string_view where) {
    JNIEnv* env = Env();
    if (!env || !env->ExceptionCheck())
        return false;
    jthrowable error = env->ExceptionOccurred();
    // Must come before DescribeThrowable, because most JNI functions may not be called while an
    // exception is pending. The local reference in `error` stays valid after the clear.
    env->ExceptionClear();
    std::string text = DescribeThrowable(env, error);
    env->DeleteLocalRef(error);
    engine::Log::Error("JNI: exception in " + std::string(where) + ": " + text);
    return true;
}

}  // namespace Vela::Jni
