#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "framework/core/event_args.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace Vela {

class VLUIBaseView;

/// The framework's UI canvas, made by the director from the template
/// "VLUICanvas" and kept for the whole run. Views added to it are ordered by
/// their Oder: a later sibling (higher order) draws on top.
class VLUICanvas : public engine::Behaviour {
public:
    /// Screen space with a camera; listens for VLUIAddCanvas and UIRemoveCanvas.
    /// The director calls it once.
    void init();

    engine::Camera* Camera() const;
    /// The director gives every scene's main camera; also picks the sorting layer.
    void Camera(engine::Camera* camera);
    engine::Canvas* Canvas();

    /// The views on the canvas, in drawing order.
    const std::vector<engine::Ref<VLUIBaseView>>& Views() const { return m_Views; }

    void onAddUICanvas(const std::string& tag, const VLEventArgs& args);
    void onRemoveCanvas(const std::string& tag, const VLEventArgs& args);

private:
    std::vector<engine::Ref<VLUIBaseView>> m_Views;
    engine::Ref<engine::Canvas> m_Canvas;
};

}  // namespace Vela
