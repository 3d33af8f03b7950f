#pragma once

#include <vector>

#include "framework/core/delegate.h"
#include "framework/core/singleton.h"

namespace Vela {

/// Turns "run this job soon" requests into at most one call per frame: each job
/// has a small integer tag and one handler; requests made between two scheduler
/// steps give one call, in ascending tag order, at the next step (priority 500).
/// The game saves its user data this way. Tags must lie in 0 .. total - 1.
/// Main thread only.
class VLExecuteMgr : public VLSingleton<VLExecuteMgr> {
public:
    using SExecuteHandler = VLDelegate<void()>;

    VLExecuteMgr() = default;

    /// Sizes the tag lists (dropping handlers and requests) and registers the
    /// per-frame step with VLSchedule::SP(); call it once before anything else.
    void Init(int total);
    /// Puts `handler` in the slot of `tag`, replacing an earlier one.
    void RegisterHandler(int tag, SExecuteHandler handler);
    void RemoveHandler(int tag);
    /// Requests `tag` for the next step; repeated requests collapse into one.
    void ExecuteHandler(int tag);
    /// Runs the handler of `tag` at once and drops a pending request for it.
    void ExecuteImmediateHandler(int tag);
    /// Drops a pending request for `tag`.
    void CancelHandler(int tag);

    bool IsRequested(int tag) const { return Valid(tag) && m_tagList[tag] != 0; }
    /// Outstanding requests as counted for the next step.
    int PendingCount() const { return m_isDirty; }

private:
    void update(float dlt);
    bool Valid(int tag) const { return tag >= 0 && tag < m_total; }

    std::vector<SExecuteHandler> m_exeList;
    std::vector<char> m_tagList;  // a flag per tag; char, not the bit-packed vector<bool>
    int m_isDirty = 0;
    int m_index = 0;
    int m_total = 0;
    VLLifetime m_life;
};

}  // namespace Vela
