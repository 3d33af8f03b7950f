/*
 * Calls registered handlers from Update in priority order, either on each call or when a timer
 * runs out. A schedule sits in two containers: m_Alls finds it by target and handler, m_lists
 * gives the run order. The Add methods end in addSchedule, which reuses the schedule of a known
 * pair. Removal only marks a schedule and queues it in m_removeLists; Update takes it out of both
 * containers after the walk, so handlers may add and remove schedules while it runs. A finished
 * timer leaves the same way through m_owner.
 */
#include "framework/schedule.h"

#include <algorithm>

namespace Vela {

VLBasicSchedule::VLBasicSchedule(VLLoopHandler handler, VLObjectRef target, VLScheduleType type,
                                 int priority, bool pasued)
    : m_scheduleType(type),
      m_target(std::move(target)),
      m_loopHandler(std::move(handler)),
      m_priority(priority),
      m_pasued(pasued),
      m_id(++Schedule_ID) {}

// Clears the target too, so Update has to find the schedule in m_Alls before it calls this.
void VLBasicSchedule::Destroy() {
    m_target = VLObjectRef();
    m_loopHandler.Reset();
}

// The handler gets the frame time here, whereas VLScheduleTimer passes 0 to its handler.
void VLBasicSchedule::Update(float dlt) {
    m_loopHandler(dlt);
}

VLScheduleEntry::VLScheduleEntry(VLLoopHandler handler, VLObjectRef target, int priority,
                                 bool pasued)
    : VLBasicSchedule(std::move(handler), std::move(target), VLScheduleType::SCHEDULE, priority,
                      pasued) {}

VLScheduleRender::VLScheduleRender(VLLoopHandler handler, VLObjectRef target, bool pasued)
    : VLBasicSchedule(std::move(handler), std::move(target), VLScheduleType::RENDER,
                      RENDER_PRIORITY, pasued) {}

// A delay of zero or less means no delay phase; a repeat of zero or less means the timer runs
// until it is removed.
VLScheduleTimer::VLScheduleTimer(VLLoopHandler handler, VLObjectRef target, bool pasued,
                                 float interval, float delay, int repeat, int priority)
    : VLBasicSchedule(std::move(handler), std::move(target), VLScheduleType::TIMER, priority,
                      pasued),
      m_interval(interval),
      m_delay(delay),
      m_repeat(repeat),
      m_useDelay(delay > 0),
      m_forever(repeat <= 0) {}

// Starts the timer over but keeps its handler, target and owner. The priority is only stored, so
// the caller must ask for a new sort when it changes.
void VLScheduleTimer::ResetTimer(bool pasued, float interval, float delay, int repeat,
                                 int priority) {
    m_priority = priority;
    m_interval = interval;
    m_delay = delay;
    m_pasued = pasued;
    m_repeat = repeat;
    m_useDelay = delay > 0;
    m_forever = repeat <= 0;
    m_elapsed = 0;
    m_timerExecuted = 0;
}

// Fires at most once per call, however large dlt is. Outside the delay phase the time beyond the
// interval is dropped: with interval 1 and frames of 0.75 the handler runs on the second frame, at
// 1.5, and counting restarts from 0.
void VLScheduleTimer::Update(float dlt) {
    // All in float on purpose: the frame a timer fires in depends on float rounding.
    if (m_forever && !m_useDelay) {
        m_elapsed += dlt;
        if (m_elapsed >= m_interval) {
            // Reset before the call, because the handler may add this timer again and the state
            // ResetTimer sets must then stand.
            m_elapsed = 0;
            m_loopHandler(0);
        }
        return;
    }
    m_elapsed += dlt;
    if (m_useDelay) {
        if (m_elapsed >= m_delay) {
            // The frame that ends the delay also starts the first interval.
            m_elapsed = m_elapsed - dlt;
            // The end of the delay is itself a firing and counts as a repeat, so a delay with
            // repeat 3 gives three calls in all.
            ++m_timerExecuted;
            m_useDelay = false;
            m_loopHandler(0);
        }
    } else if (m_elapsed >= m_interval) {
        m_elapsed = 0;
        ++m_timerExecuted;
        m_loopHandler(0);
    }
    // Checked after the handler ran: if it added the timer again, the count is back at 0 and the
    // timer stays. RemoveSchedule only queues the timer, so the two members passed to it stay
    // valid during the call.
    if (!m_forever && m_timerExecuted >= m_repeat && m_owner != nullptr) {
        m_owner->RemoveSchedule(m_loopHandler, m_target);
    }
}

// Searches from the newest entry back and gives -1 when the handler is not in the list.
int VLSchedule::findSchedule(const ScheduleList& list, const VLLoopHandler& handler) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i]->loopHandler() == handler)
            return static_cast<int>(i);
    }
    return -1;
}

// The result may be a schedule already marked for removal, so callers check isDirty themselves.
VLSchedule::SchedulePtr VLSchedule::Find(const VLLoopHandler& handler,
                                         const VLObjectRef& target) const {
    auto found = m_Alls.find(target);
    if (found == m_Alls.end())
        return nullptr;
    const int index = findSchedule(found->second, handler);
    return index < 0 ? nullptr : found->second[index];
}

// With 500 here and 1000 for timers, entries run before timers unless a priority is given.
void VLSchedule::AddScheduleEntry(VLLoopHandler handler, const VLObjectRef& target, bool pasued) {
    addSchedule(std::move(handler), target, 0, 0, 0, 500, pasued, VLScheduleType::SCHEDULE);
}

void VLSchedule::AddScheduleEntry(VLLoopHandler handler, const VLObjectRef& target, int priority,
                                  bool pasued) {
    addSchedule(std::move(handler), target, 0, 0, 0, priority, pasued, VLScheduleType::SCHEDULE);
}

// The repeat of -1 makes the timer endless.
void VLSchedule::AddScheduleTimer(VLLoopHandler handler, const VLObjectRef& target, float interval,
                                  bool pasued) {
    addSchedule(std::move(handler), target, interval, 0, -1, 1000, pasued, VLScheduleType::TIMER);
}

void VLSchedule::AddScheduleTimer(VLLoopHandler handler, const VLObjectRef& target, float interval,
                                  int priority, bool pasued) {
    addSchedule(std::move(handler), target, interval, 0, -1, priority, pasued,
                VLScheduleType::TIMER);
}

void VLSchedule::AddScheduleTimer(VLLoopHandler handler, const VLObjectRef& target, float interval,
                                  float delay, int repeat, int priority, bool pasued) {
    addSchedule(std::move(handler), target, interval, delay, repeat, priority, pasued,
                VLScheduleType::TIMER);
}

void VLSchedule::AddScheduleRender(VLLoopHandler handler, const VLObjectRef& target, bool pasued) {
    addSchedule(std::move(handler), target, 0, 0, 0, VLScheduleRender::RENDER_PRIORITY, pasued,
                VLScheduleType::RENDER);
}

// Keeps one schedule for each pair of target and handler. For a known pair, a timer request on a
// timer restarts it; other requests leave type and priority as they were, even if a new priority
// is passed.
void VLSchedule::addSchedule(VLLoopHandler handler, const VLObjectRef& target, float interval,
                             float delay, int repeat, int priority, bool pasued,
                             VLScheduleType type) {
    auto found = m_Alls.find(target);
    if (found != m_Alls.end()) {
        const int index = findSchedule(found->second, handler);
        if (index >= 0) {
            const SchedulePtr& schedule = found->second[index];
            // Adding again cancels a pending removal. The queued pointer must go as well, or the
            // end of Update would still take the schedule out.
            if (schedule->isDirty) {
                schedule->isDirty = false;
                auto it = std::find(m_removeLists.begin(), m_removeLists.end(), schedule);
                if (it != m_removeLists.end())
                    m_removeLists.erase(it);
                --m_isRemoveDirty;
            }
            auto* timer = dynamic_cast<VLScheduleTimer*>(schedule.get());
            if (type == VLScheduleType::TIMER && timer != nullptr) {
                // Compared before ResetTimer overwrites the old priority.
                if (priority != timer->priority())
                    m_isSort = true;
                timer->ResetTimer(pasued, interval, delay, repeat, priority);
            } else {
                // A plain or render entry, or a timer asked for on a plain entry
                // (which has no timer state to reset): only the paused flag changes.
                schedule->pasued(pasued);
            }
            return;
        }
    } else {
        found = m_Alls.emplace(target, ScheduleList{}).first;
    }

    SchedulePtr schedule;
    switch (type) {
        case VLScheduleType::SCHEDULE:
            schedule =
                std::make_shared<VLScheduleEntry>(std::move(handler), target, priority, pasued);
            break;
        case VLScheduleType::TIMER: {
            auto timer = std::make_shared<VLScheduleTimer>(std::move(handler), target, pasued,
                                                           interval, delay, repeat, priority);
            // A timer with limited repeats needs the owner to remove itself when it is done.
            timer->m_owner = this;
            schedule = std::move(timer);
            break;
        }
        case VLScheduleType::RENDER:
            schedule = std::make_shared<VLScheduleRender>(std::move(handler), target, pasued);
            break;
    }
    // Both containers share one object. If this happens during a walk, the new index lies above
    // those still to be visited, so the schedule first runs in the next Update, after sorting.
    found->second.push_back(schedule);
    m_lists.push_back(std::move(schedule));
    m_isSort = true;
}

// The schedule must not be dirty yet, or it would be queued twice. m_lists stays untouched, which
// keeps the indexes of a running walk valid.
void VLSchedule::requestRemoval(const SchedulePtr& schedule) {
    m_removeLists.push_back(schedule);
    schedule->isDirty = true;
    ++m_isRemoveDirty;
}

void VLSchedule::PauseShcedule(const VLLoopHandler& handler, const VLObjectRef& target) {
    SchedulePtr schedule = Find(handler, target);
    if (schedule && !schedule->isDirty)
        schedule->pasued(true);
}

void VLSchedule::ResumeShcedule(const VLLoopHandler& handler, const VLObjectRef& target) {
    SchedulePtr schedule = Find(handler, target);
    if (schedule && !schedule->isDirty)
        schedule->pasued(false);
}

void VLSchedule::RemoveSchedule(const VLLoopHandler& handler, const VLObjectRef& target) {
    SchedulePtr schedule = Find(handler, target);
    if (schedule && !schedule->isDirty)
        requestRemoval(schedule);
}

void VLSchedule::RemoveAllSchedule(const VLObjectRef& target) {
    auto found = m_Alls.find(target);
    if (found == m_Alls.end())
        return;
    const ScheduleList& list = found->second;
    // Removal is only queued, so the list does not shrink under this loop.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list[i]->isDirty)
            requestRemoval(list[i]);
    }
}

void VLSchedule::Update(float dlt) {
    // Cleared before the walk, so a handler that adds a schedule or changes a priority sets it
    // again for the next call. Schedules of equal priority have no guaranteed order, as std::sort
    // is not stable.
    if (m_isSort) {
        m_isSort = false;
        // Larger priority first: the run walks from the end, so the smallest runs first.
        std::sort(m_lists.begin(), m_lists.end(), [](const SchedulePtr& a, const SchedulePtr& b) {
            return a->priority() > b->priority();
        });
    }

    // Handlers may append (storage may move), so index afresh and hold the schedule.
    for (std::size_t i = m_lists.size(); i-- > 0;) {
        if (i >= m_lists.size())
            continue;
        m_runLen = static_cast<int>(i);
        m_runSchedule = m_lists[i];
        // A schedule that an earlier handler of this walk removed is still in m_lists; the dirty
        // mark keeps it from running.
        if (m_runSchedule->pasued() || m_runSchedule->isDirty)
            continue;
        // An empty target means there is no object to watch, so the handler's own state decides
        // alone.
        const VLObjectRef& target = m_runSchedule->target();
        if (!m_runSchedule->loopHandler().Alive() || (!target.Empty() && !target.Alive())) {
            // Its object is gone: drop it like a removal, never call into it.
            requestRemoval(m_runSchedule);
            continue;
        }
        m_runSchedule->Update(dlt);
    }

    if (m_isRemoveDirty > 0) {
        for (std::size_t i = m_removeLists.size(); i-- > 0;) {
            m_runSchedule = m_removeLists[i];
            m_runLen = static_cast<int>(i);
            // The lookup needs the target, so it comes before Destroy.
            auto found = m_Alls.find(m_runSchedule->target());
            if (found != m_Alls.end()) {
                m_runLists = &found->second;
                auto it = std::find(m_runLists->begin(), m_runLists->end(), m_runSchedule);
                if (it != m_runLists->end())
                    m_runLists->erase(it);
                auto all = std::find(m_lists.begin(), m_lists.end(), m_runSchedule);
                if (all != m_lists.end())
                    m_lists.erase(all);
                // The entry of a target goes with its last schedule, so m_Alls does not pile up
                // empty lists.
                if (m_runLists->empty())
                    m_Alls.erase(found);
                // The list it pointed to may have just been erased with its map entry.
                m_runLists = nullptr;
            }
            m_runSchedule->Destroy();
        }
        m_removeLists.clear();
    }
    m_isRemoveDirty = 0;
    // Otherwise the last schedule handled would be kept alive until the next Update.
    m_runSchedule.reset();
}

}  // namespace Vela
