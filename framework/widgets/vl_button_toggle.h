#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {
class AudioClip;
class Image;
class Sprite;
class TypeRegistry;
}  // namespace engine

namespace Vela {

/// A two-state button: a left click flips it between on and off (off shows
/// m_disableSp in place of the image's sprite). onClick hears clicks with the
/// new state; onValueChange hears every change, from clicks and from code.
class VLButtonToggle : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    /// Carries the state: true = off.
    using SButtonToggleEvent = engine::UIEvent<bool>;

    bool Interactable() const { return m_interactable; }
    void Interactable(bool value) { m_interactable = value; }
    bool isDisable() const { return m_isDisable; }
    /// Applies the state on a change (raises onValueChange, not onClick).
    void isDisable(bool value);
    /// The object's image, looked up on first use; null when it has none.
    engine::Image* image();

    void OnPointerClick(engine::PointerEventData& eventData) override;

    bool m_interactable = true;
    engine::Ref<engine::Sprite> m_disableSp;
    SButtonToggleEvent onClick;
    SButtonToggleEvent onValueChange;
    engine::Ref<engine::AudioClip> BtnAudio;

    static void RegisterType(engine::TypeRegistry& registry);

private:
    void ApplyState();

    engine::Ref<engine::Image> m_image;
    bool m_isDisable = false;
};

}  // namespace Vela
