/*
 * Wires a hold button, a toggle, two clickable objects and a page view to counters and labels.
 * Start attaches the handlers; each click, hold tick or page change updates its state and ends in
 * Refresh, which rewrites the labels. Arming has no flag here: it lives in the target's
 * VLEventTriggerListener, where ApplyArm writes it and TargetArmed reads it. The widgets and
 * labels are optional references, checked before use.
 */
#include "demos/vl_widget_demo.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/text.h"
#include "framework/director/director.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_button_toggle.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "framework/widgets/vl_page_view.h"

namespace Vela {
namespace {
// A label that is not set is skipped, so callers can pass any of the references unchecked.
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get())
        t->SetText(text);
}
}  // namespace

void VLWidgetDemo::Start() {
    engine::Log::Info("framework demo launched");
    if (VLButtonScale* hold = m_HoldButton.Get()) {
        hold->onLongPress.AddListener([this] {
            ++m_LongPressTicks;
            Refresh();
        });
        hold->onClick.AddListener([this] {
            ++m_Clicks;
            Refresh();
        });
    }
    // The toggle reports its disabled state, so true means disarmed and ApplyArm has to invert it.
    if (VLButtonToggle* arm = m_ArmToggle.Get())
        arm->onValueChange.AddListener([this](bool disarmed) { ApplyArm(disarmed); });
    using Handler = VLEventTriggerListener::VoidDelegate1;
    if (engine::GameObject* target = m_Target.Get())
        VLEventTriggerListener::Get(target)->OnClick.Add(
            Handler::Bind(this, &VLWidgetDemo::OnTargetClick));
    if (engine::GameObject* backdrop = m_Backdrop.Get())
        VLEventTriggerListener::Get(backdrop)->OnClick.Add(
            Handler::Bind(this, &VLWidgetDemo::OnBackdropClick));
    // The listener is added before Init so that a page change raised by Init itself would also
    // reach Refresh.
    if (VLPageView* pages = m_PageView.Get()) {
        pages->onPageChange.AddListener([this] { Refresh(); });
        pages->Init(0);
    }
    VLDirector::EscapeButtonMethod().Add(EscapeButtonHandle::Bind(this, &VLWidgetDemo::OnBackKey));
    // Lets OnDestroy skip the removal when Start never ran and no handler was added.
    m_backKeyHooked = true;
    // Fills in the labels with their starting values, before any widget has raised an event.
    Refresh();
}

void VLWidgetDemo::OnDestroy() {
    if (m_backKeyHooked)
        VLDirector::EscapeButtonMethod().Remove(
            EscapeButtonHandle::Bind(this, &VLWidgetDemo::OnBackKey));
}

// A missing target or a target without a listener counts as disarmed. GetComponent only looks the
// listener up, so this query changes nothing.
bool VLWidgetDemo::TargetArmed() const {
    engine::GameObject* target = m_Target.Get();
    auto* listener = target ? target->GetComponent<VLEventTriggerListener>() : nullptr;
    return listener && listener->RaycasetValid;
}

void VLWidgetDemo::OnBackKey() {
    // The back key flips the toggle from code: its state change arms or disarms.
    if (VLButtonToggle* arm = m_ArmToggle.Get())
        arm->isDisable(!arm->isDisable());
}

// With disarmed true, RaycasetValid becomes false, the gray keyword is enabled and the label reads
// "gem disarmed". The sprite is optional: without one, arming still works but shows only in the
// label.
void VLWidgetDemo::ApplyArm(bool disarmed) {
    if (engine::GameObject* target = m_Target.Get()) {
        VLEventTriggerListener::Get(target)->RaycasetValid = !disarmed;
        // A disarmed gem is drawn gray, so the player sees it will not react.
        if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) {
            if (disarmed)
                sprite->GetMaterial()->EnableKeyword(engine::kGrayKeyword);
            else
                sprite->GetMaterial()->DisableKeyword(engine::kGrayKeyword);
        }
    }
    // Has to follow the write to RaycasetValid, since Refresh reads it back through TargetArmed;
    // called earlier, it would show the previous state.
    Refresh();
}

// The arguments go unused because this handler is bound to one object only; the backdrop has its
// own handler and count.
void VLWidgetDemo::OnTargetClick(engine::GameObject*, engine::PointerEventData&) {
    ++m_TargetHits;
    Refresh();
}

void VLWidgetDemo::OnBackdropClick(engine::GameObject*, engine::PointerEventData&) {
    ++m_BackdropHits;
    Refresh();
}

// Rebuilds the text from the current state instead of patching it, so handlers can call it in any
// order. Three ticks and one click give "held 3 ticks, 1 click".
void VLWidgetDemo::Refresh() {
    SetText(m_HoldLabel, "held " + std::to_string(m_LongPressTicks) + " ticks, " +
                             std::to_string(m_Clicks) + (m_Clicks == 1 ? " click" : " clicks"));
    SetText(m_ArmLabel, TargetArmed() ? "gem armed" : "gem disarmed");
    SetText(m_HitLabel, "gem hit " + std::to_string(m_TargetHits) + ", backdrop hit " +
                            std::to_string(m_BackdropHits));
    // Both numbers count from zero, totalPage() being the last index, so each gets one added:
    // currentPage() 0 and totalPage() 2 read "page 1 of 3".
    if (VLPageView* pages = m_PageView.Get())
        SetText(m_PageLabel, "page " + std::to_string(pages->currentPage() + 1) + " of " +
                                 std::to_string(pages->totalPage() + 1));
}

// The strings are the names the registry knows the fields by, so renaming a member does not change
// them.
void VLWidgetDemo::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<VLWidgetDemo>("VLWidgetDemo")
        .Field("m_HoldButton", &VLWidgetDemo::m_HoldButton)
        .Field("m_ArmToggle", &VLWidgetDemo::m_ArmToggle)
        .Field("m_Target", &VLWidgetDemo::m_Target)
        .Field("m_Backdrop", &VLWidgetDemo::m_Backdrop)
        .Field("m_PageView", &VLWidgetDemo::m_PageView)
        .Field("m_HoldLabel", &VLWidgetDemo::m_HoldLabel)
        .Field("m_ArmLabel", &VLWidgetDemo::m_ArmLabel)
        .Field("m_HitLabel", &VLWidgetDemo::m_HitLabel)
        .Field("m_PageLabel", &VLWidgetDemo::m_PageLabel);
}

}  // namespace Vela
