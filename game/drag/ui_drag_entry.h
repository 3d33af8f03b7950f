#pragma once

#include "engine/core/math.h"
#include "game/drag/drag_entry_component.h"

/// A drag image living in a UI canvas: it follows the pointer inside its
/// parent's rectangle.
class UIDragEntry : public DragEntryComponent {
public:
    void MovePosition(engine::Camera* camera, engine::Vector3 mousePosition) override;

    /// The last computed local position.
    engine::Vector2 m_Pos;
};
