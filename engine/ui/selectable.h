#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class TypeRegistry;
class ToggleGroup;
template <class T>
class TypeBuilder;

/// Colours a selectable tints its target graphic with, by state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

/// Base of the controls a pointer works: interactable or not (a control that
/// is not receives no pointer events, and they do not fall through to what lies
/// behind it), with a colour tint of its target graphic for each state.
class Selectable : public Behaviour,
                   public IInteractionGate,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return interactable_; }
    void Interactable(bool value);
    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    void TargetGraphic(Graphic* graphic);
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& Colors() const { return colors_; }
    void Colors(const ColorBlock& colors) { colors_ = colors; }

    /// Interactable, and no canvas group above forbids it.
    bool IsInteractable() const override;
    State CurrentState() const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    static void RegisterType(TypeRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Applies the state's tint to the target graphic.
    void ApplyState();

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;

public:
    /// Binds the fields every selectable shares (used by the registrations).
    template <class T>
    static void AddSelectableFields(TypeBuilder<T>& builder);
};

/// Raises onClick when clicked with the primary button while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UIEvent<>& OnClick() { return onClick_; }

    /// Clicks it from code (the same checks as a pointer click).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    /// Scene fields: interactable, targetGraphic, transition, colors, onClick (a list of
    /// bound calls: {"target": {"ref": 3}, "method": "StageScene.ClickNextStage"}).
    static void RegisterType(TypeRegistry& registry);

private:
    UIEvent<> onClick_;
};

/// An on/off switch: a click flips it; its graphic (a check mark) shows while on.
/// In a group, switching one on switches the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    /// Sets the state; raises onValueChanged when it changes.
    void IsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* GetGraphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* Group() const { return group_.Get(); }
    void Group(ToggleGroup* group);
    UIEvent<bool>& OnValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

    /// Scene fields: interactable, targetGraphic, transition, colors, isOn, graphic,
    /// group, onValueChanged.
    static void RegisterType(TypeRegistry& registry);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();
    void InternalToggle();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    UIEvent<bool> onValueChanged_;
};

/// At most one toggle of the group is on; with allowSwitchOff false, exactly one
/// once any is.
class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void AllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    /// Switches the others off when `toggle` comes on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);

    static void RegisterType(TypeRegistry& registry);

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
