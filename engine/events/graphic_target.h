#pragma once

#include "engine/core/math.h"

namespace engine {

class GameObject;

/// What a UI graphic offers the canvas's graphic raycaster. The UI's Graphic
/// implements it; the raycaster knows graphics only through it.
class IRaycastGraphic {
public:
    virtual ~IRaycastGraphic() = default;

    /// The object the graphic is drawn for (the hit object).
    virtual GameObject* RaycastObject() const = 0;
    /// Whether the graphic takes pointer rays at all.
    virtual bool RaycastTarget() const = 0;
    /// Whether it is drawn now (active, enabled, not culled).
    virtual bool RaycastActive() const = 0;
    /// Its rectangle on the screen, in pixels from the bottom-left corner.
    virtual Rect RaycastScreenRect() const = 0;
    /// Whether the screen point hits it; the rectangle test by default, a
    /// graphic with transparent parts may refine it.
    virtual bool RaycastHit(Vector2 screenPoint) const {
        return RaycastScreenRect().Contains(screenPoint);
    }
    /// Drawing order inside its canvas: a graphic drawn later has a larger depth.
    virtual int RaycastDepth() const = 0;
};

}  // namespace engine
