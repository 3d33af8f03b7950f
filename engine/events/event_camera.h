#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {

/// What a raycaster needs of the camera it looks through. The scene camera
/// implements it; a raycaster finds it on its own object.
class IEventCamera {
public:
    virtual ~IEventCamera() = default;

    /// The world point under a screen point (pixels, origin bottom-left) at
    /// the camera's own depth: where a pointer ray starts.
    virtual Vector3 EventScreenToWorld(Vector2 screenPoint) const = 0;
    /// The screen point (pixels, origin bottom-left) where a world point is drawn.
    virtual Vector2 EventWorldToScreen(Vector3 worldPoint) const = 0;
    /// Whether the screen point lies inside the camera's viewport.
    virtual bool EventPointInView(Vector2 screenPoint) const = 0;
    /// Distance along the view from the camera to the near and far clip planes.
    virtual float EventNearClip() const = 0;
    virtual float EventFarClip() const = 0;
    /// Layers the camera draws (bit per layer); pointer rays only see these.
    virtual int EventCullingMask() const { return ~0; }
    /// Cameras with a higher depth draw later, above the others.
    virtual float EventDepth() const { return 0; }
};

class GameObject;

/// The event camera of an object: its IEventCamera, else a view of its Camera
/// kept in `adapter` (made on first use); null when it has neither.
IEventCamera* EventCameraOf(GameObject* object, std::unique_ptr<IEventCamera>& adapter);

/// Drawing order of a hit object, for sorting pointer hits: the sprite
/// renderer implements it.
class ISortingInfo {
public:
    virtual ~ISortingInfo() = default;
    /// The sorting layer's place in the layer order (larger is drawn later).
    virtual int SortingLayerValue() const = 0;
    virtual int SortingOrderValue() const = 0;
};

}  // namespace engine
