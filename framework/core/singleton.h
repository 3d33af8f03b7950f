#pragma once

#include <atomic>
#include <mutex>

namespace Vela {

/// Base of the framework's managers: the one instance of T, reached through SP(),
/// is made on the first read, once, even when two threads read at the same time.
/// T needs a parameterless constructor that VLSingleton<T> can call (public, or
/// private with `friend class VLSingleton<T>`). The instance lives until the
/// process ends and is never destroyed, so no exit-time order can reach a dead one.
template <class T>
class VLSingleton {
public:
    static T& SP() { return SingleNested::Get(); }

protected:
    VLSingleton() = default;
    ~VLSingleton() = default;
    VLSingleton(const VLSingleton&) = delete;
    VLSingleton& operator=(const VLSingleton&) = delete;

private:
    struct SingleNested {
        // A function-local static is initialised exactly once under the
        // language's own guard, which gives the once-only creation for free.
        static T& Get() {
            static T* const _instance = new T();
            return *_instance;
        }
    };
    friend struct SingleNested;
};

/// The plain singleton of the game: Instance() makes T on the first read,
/// double-checked under the class's `mutex`. Same constructor rule as VLSingleton.
template <class T>
class Singleton {
public:
    static T& Instance() {
        T* instance = _instance.load(std::memory_order_acquire);
        if (instance == nullptr) {
            std::lock_guard lock(mutex);
            instance = _instance.load(std::memory_order_relaxed);
            if (instance == nullptr) {
                instance = new T();
                _instance.store(instance, std::memory_order_release);
            }
        }
        return *instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex mutex;
};

}  // namespace Vela
