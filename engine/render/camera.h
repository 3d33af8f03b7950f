#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class TypeRegistry;

/// An orthographic camera looking along +z. Screen points are in pixels from
/// the bottom-left corner of the screen (x right, y up); their z is the distance
/// in front of the camera. The camera's own scale plays no part.
class Camera : public Behaviour {
public:
    /// The enabled camera on the object tagged "MainCamera", or null.
    static Camera* Main();

    bool Orthographic() const { return orthographic_; }
    void Orthographic(bool value) { orthographic_ = value; }
    /// Half the visible height, in world units.
    float OrthographicSize() const { return orthographicSize_; }
    void OrthographicSize(float size) { orthographicSize_ = size; }
    float NearClipPlane() const { return nearClipPlane_; }
    void NearClipPlane(float d) { nearClipPlane_ = d; }
    float FarClipPlane() const { return farClipPlane_; }
    void FarClipPlane(float d) { farClipPlane_ = d; }
    Color BackgroundColor() const { return backgroundColor_; }
    void BackgroundColor(Color c) { backgroundColor_ = c; }

    /// Size of what the camera draws into: the screen, in pixels.
    int PixelWidth() const;
    int PixelHeight() const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Viewport points run 0..1 across the screen from the bottom-left.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    /// Whether a point `distance` in front of the camera lies between its clip planes.
    bool InDepthRange(float distance) const;

    /// Registers the type and its scene fields: orthographic, orthographicSize,
    /// nearClipPlane, farClipPlane, backgroundColor.
    static void RegisterType(TypeRegistry& registry);

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
};

}  // namespace engine
