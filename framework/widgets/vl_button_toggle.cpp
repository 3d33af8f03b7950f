/*
 * Flips a two-state button and keeps its sprite and listeners in step with the state. Clicks and
 * the isDisable setter both end in ApplyState, which updates the image first and then raises
 * onValueChange, so listeners see the new look already in place.
 */
#include "framework/widgets/vl_button_toggle.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/events/event_data.h"
#include "engine/render/sprite.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fields.h"
#include "framework/widgets/vl_widget_sound.h"

namespace Vela {

engine::Image* VLButtonToggle::image() {
    if (!m_image)
        m_image = GetComponent<engine::Image>();
    return m_image.Get();
}

void VLButtonToggle::isDisable(bool value) {
    if (value == m_isDisable)
        return;
    m_isDisable = value;
    ApplyState();
}

void VLButtonToggle::ApplyState() {
    // An empty reference clears the override and the image's own sprite shows again. An object
    // with no image still raises the event.
    if (engine::Image* img = image())
        img->OverrideSprite(m_isDisable ? m_disableSp : engine::Ref<engine::Sprite>());
    onValueChange.Invoke(m_isDisable);
}

void VLButtonToggle::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::InputButton::Left || !m_interactable)
        return;
    VLWidgetSound::Play(BtnAudio, false);
    // Flipped before anyone is told: a click on a button that is on makes m_isDisable true, then
    // onValueChange(true) runs, then onClick(true).
    m_isDisable = !m_isDisable;
    ApplyState();
    onClick.Invoke(m_isDisable);
}

void VLButtonToggle::RegisterType(engine::TypeRegistry& registry) {
    auto type = registry.Register<VLButtonToggle>("VLButtonToggle");
    // m_interactable and m_disableSp are each registered under two names, so data using either
    // name reaches the same member.
    type.Requires("Image")
        .RequiresRectTransform()
        .Field("m_interactable", &VLButtonToggle::m_interactable)
        .Field("Interactable", &VLButtonToggle::m_interactable)
        .Field("m_disableSp", &VLButtonToggle::m_disableSp)
        .Field("disable", &VLButtonToggle::m_disableSp)
        .Field("BtnAudio", &VLButtonToggle::BtnAudio);
    engine::ui_fields::EventMemberField(type, "onClick", &VLButtonToggle::onClick);
    engine::ui_fields::EventMemberField(type, "onValueChange", &VLButtonToggle::onValueChange);
    type.Property("isDisable", &VLButtonToggle::isDisable, &VLButtonToggle::isDisable);
}

}  // namespace Vela
