/*
 * Turns pointer and submit events into the visible state and actions of buttons, toggles and other
 * selectable controls. Handlers change the hover and press flags, and ApplyState derives one state
 * from them and tints the target graphic. Button and Toggle add an action that runs only while the
 * control is active and interactable. Toggle changes pass through Toggle::Set, which consults the
 * ToggleGroup; the group in turn switches the other members off by writing their state directly.
 * Toggles belong to a group's list only while enabled, so registration follows OnEnable and
 * OnDisable.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/events/event_data.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_fields.h"

namespace engine {
namespace {

bool Primary(const PointerEventData& e) {
    return e.button == InputButton::Left;
}

// Caps every channel at 1, alpha included: 0.8 scaled by 1.5 gives 1, not 1.2.
Color Scaled(Color c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k),
            std::min(1.0f, c.a * k)};
}

}  // namespace

// ---------------------------------------------------------------- selectable

void Selectable::Interactable(bool value) {
    if (interactable_ == value)
        return;
    interactable_ = value;
    // Forgets a press in progress, so the control does not come back looking pressed. The hover
    // flag is kept because the pointer may still be over it.
    if (!value)
        isPointerDown_ = false;
    ApplyState();
}

void Selectable::TargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    // The control's own flag and its CanvasGroup check must both allow interaction.
    return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject());
}

Selectable::State Selectable::CurrentState() const {
    // The order of the tests is the priority: disabled hides a press, and a press hides hovering.
    // A held control stays pressed when the pointer leaves, since OnPointerExit clears only the
    // hover flag.
    if (!IsInteractable())
        return State::Disabled;
    if (isPointerDown_)
        return State::Pressed;
    if (isPointerInside_)
        return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic_.Get();
    // With no graphic or no colour transition the present tint is left as it is.
    if (!g || transition_ != Transition::ColorTint)
        return;
    Color c = colors_.normalColor;
    switch (CurrentState()) {
        case State::Normal:
            break;
        case State::Highlighted:
            c = colors_.highlightedColor;
            break;
        case State::Pressed:
            c = colors_.pressedColor;
            break;
        case State::Disabled:
            c = colors_.disabledColor;
            break;
    }
    g->Tint(Scaled(c, colors_.colorMultiplier));
}

void Selectable::Awake() {
    // A graphic that is already assigned takes precedence over the one found on this object.
    if (!targetGraphic_)
        targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Clears both flags so that an old hover or press does not show when the control is enabled
    // again.
    isPointerInside_ = false;
    isPointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (!Primary(e))
        return;
    isPointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (!Primary(e))
        return;
    isPointerDown_ = false;
    ApplyState();
}

// Registers the fields shared by all selectable controls on the builder of a concrete type, so
// each type lists only its own extras.
template <class T>
void Selectable::AddSelectableFields(TypeBuilder<T>& b) {
    b.RequiresRectTransform()
        .Field("interactable", &Selectable::interactable_)
        .Field("targetGraphic", &Selectable::targetGraphic_)
        .Enum("transition", &Selectable::transition_,
              {{"None", Transition::None}, {"ColorTint", Transition::ColorTint}})
        .Custom(
            "colors",
            [](Component& c, const FieldValue& v, LoadContext& ctx) {
                auto& s = static_cast<Selectable&>(c);
                // Edits go to a copy that is stored at the end. It starts from the present
                // colours, so keys absent from the map keep their values.
                ColorBlock block = s.colors_;
                const std::pair<const char*, Color*> slots[] = {
                    {"normalColor", &block.normalColor},
                    {"highlightedColor", &block.highlightedColor},
                    {"pressedColor", &block.pressedColor},
                    {"disabledColor", &block.disabledColor}};
                // Anything other than a map is reported and leaves the colours unchanged.
                if (!std::holds_alternative<FieldValue::Map>(v.value)) {
                    fields::Mismatch(v, "map of colours", ctx);
                    return;
                }
                for (const auto& [key, slot] : slots) {
                    if (const FieldValue* m = fields::Member(v, key))
                        fields::Read(*m, *slot, ctx);
                }
                if (const FieldValue* m = fields::Member(v, "colorMultiplier"))
                    fields::Read(*m, block.colorMultiplier, ctx);
                s.colors_ = block;
            },
            [](Component& to, const Component& from, const CopyContext&) {
                static_cast<Selectable&>(to).colors_ = static_cast<const Selectable&>(from).colors_;
            })
        .Method("Interactable", static_cast<void (Selectable::*)(bool)>(&Selectable::Interactable));
}

// The template's body is in this source file, so code elsewhere that registers these two types
// needs the instantiations to link. The types registered below get theirs by being used here.
template void Selectable::AddSelectableFields(TypeBuilder<Slider>&);
template void Selectable::AddSelectableFields(TypeBuilder<Scrollbar>&);

void Selectable::RegisterType(TypeRegistry& registry) {
    auto b = registry.Register<Selectable>("Selectable");
    AddSelectableFields(b);
}

// -------------------------------------------------------------------- button

void Button::Press() {
    // Checked here rather than in the handlers, so clicks, submits and direct calls all obey the
    // same rule.
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (!Primary(e))
        return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
}

void Button::RegisterType(TypeRegistry& registry) {
    auto b = registry.Register<Button>("Button");
    AddSelectableFields(b);
    ui_fields::EventField(b, "onClick", &Button::OnClick);
    b.Method("Press", &Button::Press);
}

// -------------------------------------------------------------------- toggle

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.Get())
        g->UnregisterToggle(this);
}

void Toggle::IsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    UpdateGraphic();
}

void Toggle::Group(ToggleGroup* group) {
    // Leaves the old group before joining the new one, so the toggle is never listed in both. An
    // inactive toggle only stores the reference and registers in OnEnable. One that is already on
    // switches off the others in its new group.
    if (ToggleGroup* old = group_.Get())
        old->UnregisterToggle(this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_)
            group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on)
        return;
    // Stored before the group is asked, so AnyTogglesOn sees the new state. When the only lit
    // toggle is set to off, it finds none on.
    isOn_ = on;
    ToggleGroup* group = group_.Get();
    if (group && IsActiveAndEnabled()) {
        // A group that may not be left empty keeps its last toggle on.
        if (isOn_ || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            // Puts the toggle back on if the group refused to be left empty; for a toggle being
            // switched on this changes nothing. The other members are then switched off, and told
            // so, before this toggle's own event.
            isOn_ = true;
            group->NotifyToggleOn(this, notify);
        }
    }
    UpdateGraphic();
    // The group overruled the request, so the state is as before and no event is raised.
    if (isOn_ != on)
        return;
    if (notify)
        onValueChanged_.Invoke(isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic_.Get()) {
        Color c = g->Tint();
        // Shows or hides the mark by alpha alone, keeping its colour.
        c.a = isOn_ ? 1.0f : 0.0f;
        g->Tint(c);
    }
}

void Toggle::InternalToggle() {
    // Guards user input only; code that calls IsOn can change the toggle even when it is not
    // interactable.
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    IsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (Primary(e))
        InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) {
    InternalToggle();
}

void Toggle::Start() {
    UpdateGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(this);
        // Joining while on switches the other members off silently, so enabling objects raises no
        // change events.
        if (isOn_)
            g->NotifyToggleOn(this, false);
    }
    UpdateGraphic();
}

void Toggle::OnDisable() {
    // A disabled toggle keeps its own state but no longer counts when the group looks for one that
    // is on.
    if (ToggleGroup* g = group_.Get())
        g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::RegisterType(TypeRegistry& registry) {
    auto b = registry.Register<Toggle>("Toggle");
    AddSelectableFields(b);
    // Bound to the member, so setting it through the field skips Set and raises no event. OnEnable
    // later brings the graphic and group into line.
    b.Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic_)
        .Field("group", &Toggle::group_);
    ui_fields::EventField(b, "onValueChanged", &Toggle::OnValueChanged);
    b.Method("IsOn", static_cast<void (Toggle::*)(bool)>(&Toggle::IsOn));
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    // Group and OnEnable can both register the same toggle, so a repeat is ignored.
    for (const auto& t : toggles_) {
        if (t.Get() == toggle)
            return;
    }
    toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Also sweeps out entries whose toggle no longer exists.
    toggles_.erase(
        std::remove_if(toggles_.begin(), toggles_.end(),
                       [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; }),
        toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // Iterates over a copy, because a listener may enable, disable or regroup toggles and so
    // change toggles_ during the loop.
    const auto toggles = toggles_;
    for (const Ref<Toggle>& ref : toggles) {
        Toggle* t = ref.Get();
        if (!t || t == toggle || !t->isOn_)
            continue;
        // Written directly instead of through Set, so switching a member off does not consult the
        // group again.
        t->isOn_ = false;
        t->UpdateGraphic();
        if (notify)
            t->onValueChanged_.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff_;
    // Lifted for the loop, since Set would otherwise turn the last lit toggle back on. The earlier
    // setting is restored at the end.
    allowSwitchOff_ = true;
    // A copy again, as listeners run by Set may alter the list.
    const auto toggles = toggles_;
    for (const Ref<Toggle>& t : toggles) {
        if (t)
            t->Set(false, notify);
    }
    allowSwitchOff_ = allow;
}

void ToggleGroup::RegisterType(TypeRegistry& registry) {
    registry.Register<ToggleGroup>("ToggleGroup")
        .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

}  // namespace engine
