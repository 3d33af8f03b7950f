#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;
class Scrollbar;
class TypeRegistry;

/// Stages of a canvas update; a scroll view refreshes its bounds after layout.
enum class CanvasUpdate { Prelayout, Layout, PostLayout, PreRender, LatePreRender };

/// A content rectangle moved inside a viewport by dragging or the scroll wheel.
/// Past its edges the content is held back elastically (or clamped); released,
/// it keeps moving with inertia and slows down. Normalised positions run 0..1:
/// horizontally 0 shows the left edge, vertically 0 the bottom. Everything a
/// paged view may refine is virtual.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// One wheel notch moves the content by this fraction of the view's size
    /// along the axis it scrolls (times the scroll sensitivity).
    static constexpr float kWheelViewFraction = 0.1f;
    /// The step, in view units, for a view that has no size yet.
    static constexpr float kWheelFallbackStep = 60.0f;

    ScrollRect();
    ~ScrollRect() override;

    RectTransform* Content() const { return content_.Get(); }
    void Content(RectTransform* content);
    /// The visible window; this object's own rectangle when none is set.
    RectTransform* Viewport() const { return viewport_.Get(); }
    void Viewport(RectTransform* viewport);
    bool Horizontal() const { return horizontal_; }
    void Horizontal(bool v) { horizontal_ = v; }
    bool Vertical() const { return vertical_; }
    void Vertical(bool v) { vertical_ = v; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    /// Seconds the content takes to spring back inside (elastic movement).
    float Elasticity() const { return elasticity_; }
    void Elasticity(float v) { elasticity_ = v; }
    bool Inertia() const { return inertia_; }
    void Inertia(bool v) { inertia_ = v; }
    /// Fraction of the speed kept after one second.
    float DecelerationRate() const { return decelerationRate_; }
    void DecelerationRate(float v) { decelerationRate_ = v; }
    /// Multiplies the wheel's step (1: a tenth of the view a notch).
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void ScrollSensitivity(float v) { scrollSensitivity_ = v; }
    Scrollbar* HorizontalScrollbar() const { return horizontalScrollbar_.Get(); }
    void HorizontalScrollbar(Scrollbar* bar);
    Scrollbar* VerticalScrollbar() const { return verticalScrollbar_.Get(); }
    void VerticalScrollbar(Scrollbar* bar);

    /// Canvas units per second.
    Vector2 Velocity() const { return velocity_; }
    void Velocity(Vector2 v) { velocity_ = v; }
    bool Dragging() const { return dragging_; }
    void StopMovement() { velocity_ = {}; }

    Vector2 NormalizedPosition() const;
    void NormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() const;
    void HorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const;
    void VerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    /// Raised with the normalised position whenever the content moved.
    UIEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

    /// The view rectangle (viewport, or this object's rectangle).
    RectTransform* ViewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    /// Called by the canvas update at each stage; refreshes bounds and scroll bars
    /// after layout.
    virtual void Rebuild(CanvasUpdate stage);

    /// Scene fields: content, viewport, horizontal, vertical, movementType,
    /// elasticity, inertia, decelerationRate, scrollSensitivity,
    /// horizontalScrollbar, verticalScrollbar, onValueChanged.
    static void RegisterType(TypeRegistry& registry);

protected:
    /// Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
    /// Elastic return, inertia, clamping, scroll bars and onValueChanged.
    void LateUpdate() override;

    virtual void SetContentAnchoredPosition(Vector2 position);
    virtual void SetNormalizedPosition(float value, int axis);
    void UpdateBounds();
    void UpdateScrollbars(Vector2 offset);
    /// How far the content must move (along enabled axes) to be back in bounds
    /// after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    static float RubberDelta(float overStretching, float viewSize);

    Rect viewBounds_;
    Rect contentBounds_;

private:
    static float WheelStep(float viewExtent);
    void UpdatePrevData();
    void ComputeBounds(Rect& view, Rect& content) const;
    bool ScreenToViewLocal(Vector2 screen, Vector2& local) const;
    void ConnectScrollbars();
    void DisconnectScrollbars();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    UIEvent<Vector2> onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Rect prevContentBounds_;
    Rect prevViewBounds_;
    bool hasPrevData_ = false;
    // Listener ids on the scroll bars we follow.
    Ref<Scrollbar> connectedH_, connectedV_;
    std::uint64_t hListener_ = 0, vListener_ = 0;
};

}  // namespace engine
