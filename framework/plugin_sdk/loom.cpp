#include "framework/plugin_sdk/loom.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Vela {
namespace {

struct Entry {
    Loom::Action action;
    VLArg param;
};

struct DelayedEntry {
    double time;  // due, in game seconds
    Loom::Action action;
    VLArg param;
};

// The queue outlives every scene and every plug-in thread, so it is never torn down.
struct Queues {
    std::mutex actionsLock;
    std::vector<Entry> _actions;
    std::mutex delayedLock;
    std::vector<DelayedEntry> _delayed;
    // Main thread only.
    std::vector<Entry> _currentActions;
    std::vector<DelayedEntry> _currentDelayed;
    // Game time at the latest frame, for due times computed on other threads.
    std::atomic<double> now{0};
    engine::Ref<Loom> current;  // main thread only
};

Queues& Q() {
    static auto* queues = new Queues;
    return *queues;
}

}  // namespace

bool Loom::initialized() {
    return static_cast<bool>(Q().current);
}

engine::Ref<Loom> Loom::_current() {
    return Q().current;
}

void Loom::QueueOnMainThread(std::function<void()> action) {
    if (!action)
        return;
    QueueOnMainThread([run = std::move(action)](const VLArg&) { run(); }, VLArg(), 0);
}

void Loom::QueueOnMainThread(Action action, VLArg param, float time) {
    if (!action)
        return;
    Queues& q = Q();
    if (time != 0) {
        double due = q.now.load() + time;
        std::lock_guard lock(q.delayedLock);
        q._delayed.push_back({due, std::move(action), std::move(param)});
    } else {
        std::lock_guard lock(q.actionsLock);
        q._actions.push_back({std::move(action), std::move(param)});
    }
}

std::size_t Loom::PendingCount() {
    Queues& q = Q();
    std::size_t n = 0;
    {
        std::lock_guard lock(q.actionsLock);
        n += q._actions.size();
    }
    std::lock_guard lock(q.delayedLock);
    return n + q._delayed.size();
}

void Loom::RunQueued(double now) {
    Queues& q = Q();
    q.now.store(now);
    {
        std::lock_guard lock(q.actionsLock);
        q._currentActions.swap(q._actions);
    }
    for (Entry& e : q._currentActions)
        e.action(e.param);
    q._currentActions.clear();

    {
        std::lock_guard lock(q.delayedLock);
        auto& delayed = q._delayed;
        // Keeps the queueing order among the entries that come due together.
        auto kept = delayed.begin();
        for (auto it = delayed.begin(); it != delayed.end(); ++it) {
            if (it->time <= now) {
                q._currentDelayed.push_back(std::move(*it));
            } else {
                if (kept != it)
                    *kept = std::move(*it);
                ++kept;
            }
        }
        delayed.erase(kept, delayed.end());
    }
    for (DelayedEntry& e : q._currentDelayed)
        e.action(e.param);
    q._currentDelayed.clear();
}

void Loom::Initialize() {
    // Only a running game has a frame loop to drive it; a game that ended took the
    // object with it, and the next one makes its own.
    if (Q().current || !engine::App::Current())
        return;
    engine::GameObject* go = engine::GameObject::Create("Loom");
    go->HideInHierarchy(true);
    engine::DontDestroyOnLoad(go);
    Q().current = go->AddComponent<Loom>();
}

void Loom::Update() {
    RunQueued(engine::Time::GameTime());
}

}  // namespace Vela
