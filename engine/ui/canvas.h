#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/events/event_camera.h"

namespace engine {

class Camera;
class DrawList;
class Graphic;
class RectTransform;
class TypeRegistry;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a UI tree. In screen space with a camera the canvas stands
/// `planeDistance` in front of its camera, sized to the screen and scaled so one
/// canvas unit is `scaleFactor` screen pixels; UI objects then have world
/// positions the camera converts to screen points like any scene object's.
/// Without a camera (or in overlay mode) canvas units map straight onto screen
/// pixels, the canvas centred on the screen. Graphics draw in hierarchy order:
/// a later sibling, and a child after its parent, draw on top.
class Canvas : public Behaviour, public ISortingInfo {
public:
    Canvas();
    ~Canvas() override;

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void WorldCamera(Camera* camera);
    float PlaneDistance() const { return planeDistance_; }
    void PlaneDistance(float distance) { planeDistance_ = distance; }
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SortingOrder(int order) { sortingOrder_ = order; }
    /// Screen pixels per canvas unit; the canvas scaler sets it when there is one.
    float ScaleFactor() const { return scaleFactor_; }
    void ScaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1; }
    /// Canvas units per sprite pixel at 100 pixels per unit.
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void ReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu > 0 ? ppu : 100; }

    /// A canvas under another canvas draws as part of the outer one.
    bool IsRootCanvas() const;
    /// The outermost canvas this one belongs to.
    Canvas* RootCanvas();

    /// The camera that turns world points into screen points for this canvas;
    /// null in overlay mode or without an enabled camera.
    Camera* EffectiveCamera() const;
    /// Screen point (pixels from the bottom-left) of a world point of this canvas's UI.
    Vector2 WorldToScreen(Vector3 world) const;
    /// World point on the canvas plane under a screen point.
    Vector3 ScreenToWorld(Vector2 screen) const;

    /// Places the canvas in front of its camera and sizes it to the screen.
    void UpdatePlacement();
    /// Placement, layout and scroll views of this canvas's tree, and its graphics'
    /// drawing order (which the raycaster reads).
    void UpdateCanvas();
    /// Draws the tree into the frame.
    void Collect(DrawList& list);
    /// The graphics drawn last time, in drawing order.
    const std::vector<Ref<Graphic>>& Graphics() const { return graphics_; }

    /// Runs UpdateCanvas for every enabled root canvas.
    static void ForceUpdateCanvases();
    /// Enabled canvases in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

    // ISortingInfo
    int SortingLayerValue() const override;
    int SortingOrderValue() const override { return sortingOrder_; }

    /// Scene fields: renderMode, worldCamera, planeDistance, sortingLayerName,
    /// sortingOrder, scaleFactor, referencePixelsPerUnit.
    static void RegisterType(TypeRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Walk(GameObject* object, std::vector<Ref<Graphic>>& out, bool clipped, Rect clip,
              float alpha, bool blocks);
    void SyncRaycastRegistry(const std::vector<Ref<Graphic>>& previous);

    RenderMode renderMode_ = RenderMode::ScreenSpaceCamera;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100;
    std::string sortingLayerName_ = "Default";
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;

    std::vector<Ref<Graphic>> graphics_;
    std::vector<Ref<Graphic>> scratch_;
    int updatedFrame_ = -1;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Sets its canvas's scale factor from the screen size: constant, or so that a
/// design of `referenceResolution` fits the screen, matching its width (0), its
/// height (1) or a blend of the two.
class CanvasScaler : public Behaviour {
public:
    ScaleMode UiScaleMode() const { return scaleMode_; }
    void UiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void ReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    /// 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void MatchWidthOrHeight(float match) { match_ = match < 0 ? 0 : (match > 1 ? 1 : match); }
    float ScaleFactor() const { return scaleFactor_; }
    void ScaleFactor(float factor) { scaleFactor_ = factor > 0 ? factor : 1; }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void ReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    /// The scale factor for a screen of the given size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;

    /// Scene fields: uiScaleMode, referenceResolution, screenMatchMode,
    /// matchWidthOrHeight, scaleFactor, referencePixelsPerUnit.
    static void RegisterType(TypeRegistry& registry);

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800, 600};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
};

/// Conversions between screen points and UI rectangles, through the canvas the
/// rectangle belongs to.
struct RectTransformUtility {
    /// The point of `rect`'s local space (pivot at the origin) under a screen point.
    /// False when the rectangle is on no canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen,
                                                   Vector2& local);
    /// Whether the screen point lies inside the rectangle.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    /// Screen point of a world point of a canvas's UI.
    static Vector2 WorldToScreenPoint(const RectTransform& rect, Vector3 world);
};

}  // namespace engine
