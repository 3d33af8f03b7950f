#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/delegate.h"
#include "framework/core/object_ref.h"

namespace Vela {

class VLSchedule;

/// Per-frame callback; `dlt` is in seconds.
using VLLoopHandler = VLDelegate<void(float dlt)>;

enum class VLScheduleType { SCHEDULE = 0, TIMER = 1, RENDER = 2 };

/// Base of the three schedule kinds: a handler run for a target every frame.
class VLBasicSchedule {
public:
    static inline int Schedule_ID = 0;  ///< schedules created so far

    VLBasicSchedule(VLLoopHandler handler, VLObjectRef target, VLScheduleType type, int priority,
                    bool pasued);
    virtual ~VLBasicSchedule() = default;

    /// Empties target and handler once the schedule has left the scheduler.
    void Destroy();
    /// One frame: calls the handler with `dlt`.
    virtual void Update(float dlt);

    int ID() const { return m_id; }
    bool pasued() const { return m_pasued; }
    void pasued(bool value) { m_pasued = value; }
    int priority() const { return m_priority; }
    /// Takes effect at the next sort, which only an addition triggers.
    void priority(int value) { m_priority = value; }
    const VLLoopHandler& loopHandler() const { return m_loopHandler; }
    VLScheduleType type() const { return m_scheduleType; }
    const VLObjectRef& target() const { return m_target; }

protected:
    VLScheduleType m_scheduleType;
    VLObjectRef m_target;
    VLLoopHandler m_loopHandler;
    int m_priority;
    bool m_pasued;
    int m_id;

public:
    bool isDirty = false;  ///< removal pending; stays set once removed
};

/// Plain entry: runs every frame at its priority.
class VLScheduleEntry : public VLBasicSchedule {
public:
    VLScheduleEntry(VLLoopHandler handler, VLObjectRef target, int priority, bool pasued);
};

/// Render entry: a plain entry at priority RENDER_PRIORITY.
class VLScheduleRender : public VLBasicSchedule {
public:
    static constexpr int RENDER_PRIORITY = 5000;
    VLScheduleRender(VLLoopHandler handler, VLObjectRef target, bool pasued);
};

/// Timer: fires (calling its handler with 0) after `delay`, then every `interval`
/// seconds, `repeat` times in all (forever when repeat <= 0), at most once a frame.
/// Surplus time past an interval is dropped, not carried over.
class VLScheduleTimer : public VLBasicSchedule {
public:
    VLScheduleTimer(VLLoopHandler handler, VLObjectRef target, bool pasued, float interval,
                    float delay, int repeat, int priority);

    void ResetTimer(bool pasued, float interval, float delay, int repeat, int priority);
    void Update(float dlt) override;

    float interval() const { return m_interval; }
    float delay() const { return m_delay; }
    int repeat() const { return m_repeat; }
    float elapsed() const { return m_elapsed; }
    int timerExecuted() const { return m_timerExecuted; }

private:
    friend class VLSchedule;

    float m_interval;
    float m_delay;
    int m_repeat;
    bool m_useDelay;
    bool m_forever;
    float m_elapsed = 0;
    int m_timerExecuted = 0;
    VLSchedule* m_owner = nullptr;  // where a finished timer asks for its removal
};

/// Declared for owners of schedules; nothing in the framework implements it.
class IVLSchedule {
public:
    virtual ~IVLSchedule() = default;
    virtual std::vector<VLLoopHandler> GetScheduleList() = 0;
    virtual void RemoveAllSchedule() = 0;
};

/// The per-frame scheduler. Schedules are identified by (target, handler): adding
/// the same pair again updates the existing schedule. Each frame runs them in
/// priority order, lowest value first (render entries, 5000, last), then carries
/// out the removals requested meanwhile; a removed schedule is skipped at once.
/// Handlers may add, pause, resume and remove schedules during the run; additions
/// first run in the next frame. A schedule whose target or handler object has
/// been destroyed is skipped and dropped as if removed. Main thread only.
class VLSchedule {
public:
    using SchedulePtr = std::shared_ptr<VLBasicSchedule>;
    using ScheduleList = std::vector<SchedulePtr>;

    VLSchedule() = default;
    VLSchedule(const VLSchedule&) = delete;
    VLSchedule& operator=(const VLSchedule&) = delete;

    /// The shared instance, or nullptr before the director made it.
    static VLSchedule* SP() { return s_instance; }
    /// Set by the director (and by tests); the caller keeps the instance alive.
    static void SP(VLSchedule* instance) { s_instance = instance; }

    /// Plain entry at priority 500.
    void AddScheduleEntry(VLLoopHandler handler, const VLObjectRef& target, bool pasued = false);
    void AddScheduleEntry(VLLoopHandler handler, const VLObjectRef& target, int priority,
                          bool pasued = false);
    /// Forever timer at priority 1000.
    void AddScheduleTimer(VLLoopHandler handler, const VLObjectRef& target, float interval,
                          bool pasued = false);
    /// Forever timer.
    void AddScheduleTimer(VLLoopHandler handler, const VLObjectRef& target, float interval,
                          int priority, bool pasued = false);
    void AddScheduleTimer(VLLoopHandler handler, const VLObjectRef& target, float interval,
                          float delay, int repeat, int priority, bool pasued = false);
    void AddScheduleRender(VLLoopHandler handler, const VLObjectRef& target, bool pasued = false);

    void PauseShcedule(const VLLoopHandler& handler, const VLObjectRef& target);
    void ResumeShcedule(const VLLoopHandler& handler, const VLObjectRef& target);
    void RemoveSchedule(const VLLoopHandler& handler, const VLObjectRef& target);
    void RemoveAllSchedule(const VLObjectRef& target);

    /// One frame: the director calls it with the frame time in seconds.
    void Update(float dlt);

    /// The schedule of (target, handler), or nullptr.
    SchedulePtr Find(const VLLoopHandler& handler, const VLObjectRef& target) const;
    const ScheduleList& Lists() const { return m_lists; }
    const std::unordered_map<VLObjectRef, ScheduleList, VLObjectRefHash>& Alls() const {
        return m_Alls;
    }
    int PendingRemovals() const { return m_isRemoveDirty; }

private:
    static inline VLSchedule* s_instance = nullptr;

    static int findSchedule(const ScheduleList& list, const VLLoopHandler& handler);
    void addSchedule(VLLoopHandler handler, const VLObjectRef& target, float interval, float delay,
                     int repeat, int priority, bool pasued, VLScheduleType type);
    void requestRemoval(const SchedulePtr& schedule);

    std::unordered_map<VLObjectRef, ScheduleList, VLObjectRefHash> m_Alls;
    ScheduleList m_lists;
    ScheduleList m_removeLists;
    bool m_isSort = false;
    int m_isRemoveDirty = 0;
    int m_runLen = 0;
    SchedulePtr m_runSchedule;
    ScheduleList* m_runLists = nullptr;
};

}  // namespace Vela
