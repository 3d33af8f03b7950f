/*
 * Finds the main camera and converts points between world, screen and viewport space. The viewport
 * methods go through the screen ones, and both directions share PixelsPerUnit and the camera's
 * position and z rotation, so a change to one direction must be mirrored in the other.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

}  // namespace

Camera* Camera::Main() {
    GameObject* go = GameObject::FindWithTag("MainCamera");
    if (!go)
        return nullptr;
    Camera* cam = go->GetComponent<Camera>();
    // A disabled camera gives null; no other tagged object is tried.
    return cam && cam->Enabled() ? cam : nullptr;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::PixelsPerUnit() const {
    // Keeps the divisor above zero. A size of 5 on a 1080-pixel-high screen gives 1080 / 10 = 108
    // pixels per unit.
    float size = orthographicSize_ > 0 ? orthographicSize_ : 1e-6f;
    return static_cast<float>(PixelHeight()) / (2.0f * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform* t = GetTransform();
    Vector3 d = world - t->Position();
    // Into the camera's frame: undo its z rotation.
    float r = -t->Rotation() * kDegToRad;
    // With the camera turned 90 degrees, offset (0, 1) becomes (1, 0), since the camera's right is
    // then world up.
    float cs = std::cos(r), sn = std::sin(r);
    float x = cs * d.x - sn * d.y;
    float y = sn * d.x + cs * d.y;
    float k = PixelsPerUnit();
    return {x * k + PixelWidth() * 0.5f, y * k + PixelHeight() * 0.5f, d.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform* t = GetTransform();
    float k = PixelsPerUnit();
    float x = (screen.x - PixelWidth() * 0.5f) / k;
    float y = (screen.y - PixelHeight() * 0.5f) / k;
    // The angle is positive here because this undoes the rotation in WorldToScreenPoint.
    float r = t->Rotation() * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    Vector3 p = t->Position();
    return {p.x + cs * x - sn * y, p.y + sn * x + cs * y, p.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 s = WorldToScreenPoint(world);
    return {s.x / PixelWidth(), s.y / PixelHeight(), s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint({viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z});
}

bool Camera::InDepthRange(float distance) const {
    return distance >= nearClipPlane_ && distance <= farClipPlane_;
}

void Camera::RegisterType(TypeRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("orthographic", &Camera::orthographic_)
        .Field("orthographicSize", &Camera::orthographicSize_)
        .Field("nearClipPlane", &Camera::nearClipPlane_)
        .Field("farClipPlane", &Camera::farClipPlane_)
        .Field("backgroundColor", &Camera::backgroundColor_);
}

}  // namespace engine
