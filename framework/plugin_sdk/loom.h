#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "framework/core/event_args.h"

namespace Vela {

/// Runs actions on the main thread: any thread queues, the main thread runs them once a
/// frame, in the order they were queued. The plug-in's callbacks come through here.
/// The queue itself is process-wide, so actions queued before the component exists
/// (or while a new game starts) wait for it instead of being lost.
class Loom : public engine::Behaviour {
public:
    using Action = std::function<void(const VLArg& param)>;

    /// Once, while the game runs: makes the hidden "Loom" scene object, kept across scene
    /// loads, that runs the queue every frame. Main thread only.
    static void Initialize();

    /// Queues `action` to run on the main thread during the next frame. Any thread.
    static void QueueOnMainThread(std::function<void()> action);
    /// Queues action(param); with `time` > 0 it runs in the first frame at least `time`
    /// seconds of game time later. Any thread.
    static void QueueOnMainThread(Action action, VLArg param, float time);

    /// Runs what is due at game time `now` (seconds): first every undelayed action, then
    /// the delayed ones that came due. The queue's per-frame step; main thread only.
    /// Actions queued while it runs wait for the next call.
    static void RunQueued(double now);
    /// Actions queued and not yet run, delayed ones included (a leak check).
    static std::size_t PendingCount();

    /// Whether the queue's scene object exists.
    static bool initialized();
    /// The queue component, or none before Initialize.
    static engine::Ref<Loom> _current();

    /// Declared for a background-thread runner that nothing uses.
    static inline int maxThreads = 8;
    static inline int numThreads = 0;

protected:
    void Update() override;
};

}  // namespace Vela
