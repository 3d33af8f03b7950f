/*
 * Links nested coroutines into a chain that shares one record. Awaiting a routine makes it the
 * record's leaf and starts it; when it finishes, its parent becomes the leaf again and resumes.
 * The time and frame awaiters only write into the record what the leaf waits for.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed first, and the source is emptied so that its
        // destructor does not destroy the same frame again.
        if (handle_)
            handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    detail::RoutineRecord* record = parent.promise().record;
    handle_.promise().record = record;
    handle_.promise().continuation = parent;
    if (record)
        record->leaf = handle_;
    // Returning the handle transfers control straight to the child, without nesting a resume call
    // on the stack.
    return handle_;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.record)
            p.record->leaf = p.continuation;
        return p.continuation;
    }
    // Nobody awaits this routine, so control goes back to whoever resumed it.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the game goes on.
    try {
        // Rethrows the exception in flight so that the handlers below can sort it by type.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

namespace {
void Mark(Routine::Handle h, detail::RoutineRecord::Wait wait, double until) {
    detail::RoutineRecord* r = h.promise().record;
    if (!r)
        return;
    r->wait = wait;
    r->until = until;
    r->frame = Time::FrameCount();
    r->pass = World::Get().CurrentPass();
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Mark(h, detail::RoutineRecord::Wait::NextFrame, 0);
}
void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Mark(h, detail::RoutineRecord::Wait::EndOfFrame, 0);
}
void Seconds::await_suspend(Routine::Handle h) const noexcept {
    // Stored as an absolute deadline: 1.5 seconds awaited at game time 12 gives 13.5.
    Mark(h, detail::RoutineRecord::Wait::GameTime, Time::GameTime() + seconds);
}
void RealSeconds::await_suspend(Routine::Handle h) const noexcept {
    Mark(h, detail::RoutineRecord::Wait::RealTime, Time::RealtimeSinceStartup() + seconds);
}

}  // namespace engine
