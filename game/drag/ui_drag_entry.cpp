#include "game/drag/ui_drag_entry.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

void UIDragEntry::MovePosition(engine::Camera* /*camera*/, engine::Vector3 mousePosition) {
    // The canvas the image lives on knows its own camera; the conversion goes through it.
    engine::Transform* parent = GetTransform()->Parent();
    const engine::RectTransform* rect =
        parent ? parent->GetGameObject()->GetRectTransform() : nullptr;
    if (!rect)
        return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *rect, {mousePosition.x, mousePosition.y}, local))
        return;
    m_Pos = local;
    GetTransform()->LocalPosition({m_Pos.x, m_Pos.y, 0});
}
