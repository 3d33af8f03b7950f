#include "framework/execute_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "framework/schedule.h"

namespace Vela {

void VLExecuteMgr::Init(int total) {
    m_total = std::max(total, 0);
    m_exeList.assign(m_total, SExecuteHandler());
    m_tagList.assign(m_total, 0);
    m_isDirty = 0;
    m_index = 0;
    VLSchedule* scheduler = VLSchedule::SP();
    if (scheduler == nullptr) {
        engine::Log::Error("VLExecuteMgr.Init: the scheduler does not exist yet");
        return;
    }
    // A second Init finds the same (target, handler) and only unpauses it.
    auto self = m_life.Of(this);
    scheduler->AddScheduleEntry(VLDelegate<void(float)>::Bind(self, &VLExecuteMgr::update), self,
                                500, false);
}

void VLExecuteMgr::RegisterHandler(int tag, SExecuteHandler handler) {
    if (Valid(tag))
        m_exeList[tag] = std::move(handler);
}

void VLExecuteMgr::RemoveHandler(int tag) {
    if (Valid(tag))
        m_exeList[tag].Reset();
}

void VLExecuteMgr::ExecuteHandler(int tag) {
    if (!Valid(tag) || m_tagList[tag] || m_exeList[tag].Empty())
        return;
    m_tagList[tag] = 1;
    ++m_isDirty;
}

void VLExecuteMgr::ExecuteImmediateHandler(int tag) {
    if (!Valid(tag))
        return;
    // Copy: the handler may replace its own slot while it runs.
    SExecuteHandler handler = m_exeList[tag];
    handler();
    m_tagList[tag] = 0;
}

void VLExecuteMgr::CancelHandler(int tag) {
    if (!IsRequested(tag))
        return;
    m_tagList[tag] = 0;
    --m_isDirty;
}

void VLExecuteMgr::update(float) {
    if (m_isDirty <= 0)
        return;
    m_isDirty = 0;
    m_index = 0;
    while (m_index < m_total) {
        if (m_tagList[m_index]) {
            SExecuteHandler handler = m_exeList[m_index];
            handler();
            // The handler may have called Init and shrunk the lists.
            if (m_index < m_total)
                m_tagList[m_index] = 0;
        }
        ++m_index;
    }
    // A handler that cancelled a tag requested before the pass drove the count below
    // the flags still set; never let it hide them, or a later request would wait.
    const int stillSet = static_cast<int>(std::count(m_tagList.begin(), m_tagList.end(), 1));
    m_isDirty = std::max(m_isDirty, stillSet);
}

}  // namespace Vela
