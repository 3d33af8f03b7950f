#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;
class TypeRegistry;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum (0 and 1 by default), shown by a fill
/// and a handle and changed by pressing or dragging along the slider. Setting the
/// value from code raises onValueChanged too; SetValueWithoutNotify does not.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    float MinValue() const { return minValue_; }
    void MinValue(float v);
    float MaxValue() const { return maxValue_; }
    void MaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void WholeNumbers(bool v);
    float Value() const;
    void Value(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// The value as 0..1 of the range.
    float NormalizedValue() const;
    void NormalizedValue(float value);
    SliderDirection Direction() const { return direction_; }
    void Direction(SliderDirection d);
    RectTransform* FillRect() const { return fillRect_.Get(); }
    void FillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void HandleRect(RectTransform* rect);
    UIEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    /// Scene fields: interactable, targetGraphic, transition, colors, fillRect,
    /// handleRect, direction, minValue, maxValue, wholeNumbers, value, onValueChanged.
    static void RegisterType(TypeRegistry& registry);

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* ClickRect() const;

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    UIEvent<float> onValueChanged_;
    Vector2 offset_;  // from the handle's centre to where it was grabbed
};

/// A handle inside a track: `value` (0..1) is where the handle is, `size` (0..1)
/// how much of the track it covers. A scroll view drives its scroll bars and
/// follows them when they are dragged.
class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void HandleRect(RectTransform* rect);
    SliderDirection Direction() const { return direction_; }
    void Direction(SliderDirection d);
    float Value() const;
    void Value(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return size_; }
    void Size(float size);
    /// 0 for a continuous value, else the number of distinct positions.
    int NumberOfSteps() const { return numberOfSteps_; }
    void NumberOfSteps(int steps);
    UIEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    /// Scene fields: interactable, targetGraphic, transition, colors, handleRect,
    /// direction, value, size, numberOfSteps, onValueChanged.
    static void RegisterType(TypeRegistry& registry);

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* ContainerRect() const;

    Ref<RectTransform> handleRect_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    UIEvent<float> onValueChanged_;
    Vector2 offset_;
    bool dragOnHandle_ = false;
};

}  // namespace engine
