#pragma once

// Multi-frame code as C++20 coroutines. A function returning Routine may
// co_await NextFrame{}, EndOfFrame{}, Seconds{t}, RealSeconds{t} or another
// Routine (which then runs to its end inside this one). Start it with
// Behaviour::StartRoutine; the frame loop resumes it:
//   NextFrame / Seconds / RealSeconds: after every Update of a later frame (or
//   once the time has passed); EndOfFrame: after rendering, before destroys.

#include <coroutine>
#include <cstdint>

namespace engine {

namespace detail {
struct RoutineRecord;
}

/// Identifies a started routine; empty (0) when starting was refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        detail::RoutineRecord* record = nullptr;
        std::coroutine_handle<promise_type> continuation;  // the routine awaiting this one

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Gives up ownership of the coroutine frame.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}

private:
    Handle handle_;
};

/// Resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume at the end of this frame (after rendering, before destroys).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of scaled game time have passed.
struct Seconds {
    constexpr explicit Seconds(double s) : seconds(static_cast<float>(s)) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resume once `seconds` of real time have passed (ignores the time scale).
struct RealSeconds {
    constexpr explicit RealSeconds(double s) : seconds(static_cast<float>(s)) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
