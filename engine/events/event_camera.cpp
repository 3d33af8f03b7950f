/*
 * Gives an object an event camera: its own IEventCamera wins, and otherwise its Camera is wrapped
 * in an adapter that the caller owns and passes in again on the next call. The adapter forwards to
 * the camera it refers to.
 */
#include "engine/events/event_camera.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

/// The scene camera seen as an event camera.
class CameraView : public IEventCamera {
public:
    explicit CameraView(Camera* camera) : camera_(camera) {}

    Vector3 EventScreenToWorld(Vector2 s) const override {
        return camera_ ? camera_->ScreenToWorldPoint({s.x, s.y, 0}) : Vector3{};
    }
    Vector2 EventWorldToScreen(Vector3 w) const override {
        return camera_ ? camera_->WorldToScreenPoint(w).XY() : Vector2{};
    }
    bool EventPointInView(Vector2 s) const override {
        if (!camera_)
            return false;
        // Both edges count as inside: with a pixel width of 800, x = 0 and x = 800 pass and 801
        // fails.
        return s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(camera_->PixelWidth()) &&
               s.y <= static_cast<float>(camera_->PixelHeight());
    }
    float EventNearClip() const override { return camera_ ? camera_->NearClipPlane() : 0; }
    float EventFarClip() const override { return camera_ ? camera_->FarClipPlane() : 0; }
    bool Is(const Camera* camera) const { return camera_.Get() == camera; }

private:
    Ref<Camera> camera_;
};

}  // namespace

IEventCamera* EventCameraOf(GameObject* object, std::unique_ptr<IEventCamera>& adapter) {
    if (!object)
        return nullptr;
    if (IEventCamera* own = object->GetComponent<IEventCamera>())
        return own;
    Camera* camera = object->GetComponent<Camera>();
    if (!camera)
        return nullptr;
    // The adapter is reused while it wraps the same camera. Replacing it destroys the old view, so
    // callers should ask again instead of keeping the pointer.
    auto* view = dynamic_cast<CameraView*>(adapter.get());
    if (!view || !view->Is(camera))
        adapter = std::make_unique<CameraView>(camera);
    return adapter.get();
}

}  // namespace engine
