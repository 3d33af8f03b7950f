#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/graphic.h"

namespace engine {
class TypeRegistry;
}

namespace Vela {

/// Mirrors the UI graphic on its object inside its own rectangle:
/// horizontally, vertically or both (an arrow pointing the other way).
class VLUIFlippable : public engine::Behaviour, public engine::IMeshModifier {
public:
    bool horizontal() const { return m_Horizontal; }
    void horizontal(bool value) { m_Horizontal = value; }
    bool vertical() const { return m_Veritical; }
    void vertical(bool value) { m_Veritical = value; }

    void ModifyMesh(engine::Vector2 (&corners)[4], const engine::Rect& rect) override;

    bool m_Horizontal = false;
    bool m_Veritical = false;

    static void RegisterType(engine::TypeRegistry& registry);
};

}  // namespace Vela
