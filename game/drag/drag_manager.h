#pragma once

#include <memory>

#include "framework/core/singleton.h"
#include "game/drag/drag_data_info.h"

/// Runs the one bag drag at a time: the drag image follows the pointer each
/// frame, and when the finger (or, without touch support, the left mouse
/// button) lifts, the topmost object under it is judged as a drop target.
class DragManager : public Vela::VLSingleton<DragManager> {
public:
    /// Registers the drag loop with the scheduler (every frame, not paused).
    /// Start-up calls it once; a second call changes nothing.
    void Init();

    /// Makes `info` the drag in progress, replacing any other. A record without
    /// a live drag image is refused.
    void StartDrag(std::shared_ptr<DragDataInfo> info);
    /// Calls the drag off: the image's ForceDestroy, no drop judged, no OnDrop.
    void ForceDestroy();
    /// The release step for pointer `fingerId`: judges the topmost object under
    /// it, then hands the result to the drag image. The record is taken out
    /// first, so a drop handler that ends the level finds no drag to cancel.
    void FindDropGo(int fingerId);

    /// One frame of the drag loop (the scheduler calls it).
    void Update(float dlt);

    /// The drag in progress, or null.
    const std::shared_ptr<DragDataInfo>& DragInfo() const { return m_DragDataInfo; }
    bool IsDragging() const { return m_DragDataInfo != nullptr; }

private:
    friend class Vela::VLSingleton<DragManager>;
    DragManager() = default;

    std::shared_ptr<DragDataInfo> m_DragDataInfo;
};
