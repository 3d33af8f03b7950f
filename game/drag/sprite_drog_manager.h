#pragma once

#include <memory>

#include "framework/core/singleton.h"
#include "game/drag/kiva_drag_item.h"

namespace engine {
class GameObject;
}

/// Runs the one scene sprite drag at a time: the copy follows the pointer and,
/// when touch 0 (or, without touch support, the left mouse button) lifts, the
/// object under it is judged as a SpriteDropCom target.
class SpriteDrogManager : public Vela::Singleton<SpriteDrogManager> {
public:
    /// Registers the drag loop with the scheduler (every frame, not paused).
    /// Start-up calls it once; a second call changes nothing.
    void Init();

    void SetDragItem(std::shared_ptr<KIVADragItem> item) { dragItem = std::move(item); }
    void ClearDragItem() { dragItem.reset(); }
    /// The drag in progress, or null.
    const std::shared_ptr<KIVADragItem>& DragItem() const { return dragItem; }

    /// The release step for pointer `fingerId`.
    void JudgeCollider(int fingerId);
    /// Places `go` under the pointer, on the z = 0 plane.
    static void MovePosition(engine::GameObject* go);

    /// One frame of the drag loop (the scheduler calls it).
    void Update(float dlt);

    std::shared_ptr<KIVADragItem> dragItem;

private:
    friend class Vela::Singleton<SpriteDrogManager>;
    SpriteDrogManager() = default;
};
