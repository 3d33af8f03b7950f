/*
 * Reflects the four corners of a graphic about the centre of its rectangle, each axis by its own
 * flag.
 */
#include "framework/widgets/vl_ui_flippable.h"

#include "engine/scene/type_registry.h"

namespace Vela {

void VLUIFlippable::ModifyMesh(engine::Vector2 (&corners)[4], const engine::Rect& rect) {
    // With x 10 and width 100 the centre is 60, so a corner at 10 lands on 110 and one at 110 on
    // 10.
    const float cx = rect.x + rect.width * 0.5f;
    const float cy = rect.y + rect.height * 0.5f;
    for (engine::Vector2& p : corners) {
        if (m_Horizontal)
            p.x = 2 * cx - p.x;
        if (m_Veritical)
            p.y = 2 * cy - p.y;
    }
}

void VLUIFlippable::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VLUIFlippable>("VLUIFlippable")
        .RequiresRectTransform()
        .Field("m_Horizontal", &VLUIFlippable::m_Horizontal)
        .Field("m_Veritical", &VLUIFlippable::m_Veritical);
}

}  // namespace Vela
