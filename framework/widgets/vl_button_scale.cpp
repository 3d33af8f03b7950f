/*
 * Implements a press-to-scale button once in a base class and twice at the edges, for a UI image
 * and for a sprite renderer. A press sets m_isDown, the schedule entry added on enable reads it on
 * each tick to raise onLongPress, and a release or a disable clears it. The subclasses supply the
 * drawn part and its material, and the base switches the gray keyword on that material.
 */
#include "framework/widgets/vl_button_scale.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/events/event_data.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fields.h"
#include "framework/schedule.h"
#include "framework/widgets/vl_widget_sound.h"

namespace Vela {
namespace {
bool IsLeft(const engine::PointerEventData& eventData) {
    return eventData.button == engine::InputButton::Left;
}
}  // namespace

void VLScaleButtonBase::interactable(bool value) {
    if (value == m_Interactable)
        return;
    m_Interactable = value;
    ApplyInteractable();
}

void VLScaleButtonBase::ApplyInteractable() {
    // Before TakeImage has run there may be no material yet. The change is then kept in
    // m_Interactable alone, and TakeImage applies it when it ends with this call.
    engine::Material* material = GrayMaterial();
    if (!material)
        return;
    if (m_Interactable)
        material->DisableKeyword(engine::kGrayKeyword);
    else
        material->EnableKeyword(engine::kGrayKeyword);
}

void VLScaleButtonBase::Start() {
    TakeImage();
}

void VLScaleButtonBase::OnEnable() {
    m_isDown = false;
    m_loopRegistered = false;
    // The entry is added only if long press is on and a scheduler exists at this moment.
    // m_loopRegistered remembers that, so OnDisable removes what was really added even if
    // m_isLongPress has changed since.
    if (m_isLongPress && VLSchedule::SP()) {
        VLSchedule::SP()->AddScheduleEntry(VLLoopHandler::Bind(this, &VLScaleButtonBase::onLoop),
                                           VLObjectRef(this));
        m_loopRegistered = true;
    }
}

void VLScaleButtonBase::OnDisable() {
    // The looping sound must end here: m_isDown is cleared next, and a later OnPointerUp would
    // then skip its own Stop.
    if (m_isDown && m_isLongPress)
        VLWidgetSound::Stop(LongAudio);
    m_isDown = false;
    if (m_loopRegistered && VLSchedule::SP()) {
        // Binds the same method and owner as OnEnable did, so that the scheduler can match the
        // entry.
        VLSchedule::SP()->RemoveSchedule(VLLoopHandler::Bind(this, &VLScaleButtonBase::onLoop),
                                         VLObjectRef(this));
    }
    m_loopRegistered = false;
}

void VLScaleButtonBase::OnPointerDown(engine::PointerEventData& eventData) {
    if (!m_Interactable || !IsLeft(eventData))
        return;
    // The scale is set, not multiplied. With the default 1.1 a press gives (1.1, 1.1, 1) and the
    // release gives (1, 1, 1), so the resting scale is taken to be 1.
    GetTransform()->LocalScale({scale, scale, 1});
    m_isDown = true;
    if (m_isLongPress)
        VLWidgetSound::Play(LongAudio, true);
}

void VLScaleButtonBase::OnPointerUp(engine::PointerEventData& eventData) {
    if (!m_Interactable || !IsLeft(eventData))
        return;
    GetTransform()->LocalScale({1, 1, 1});
    // Stops the loop only if a press started it; a release with no press before it leaves the
    // sound alone.
    if (m_isDown && m_isLongPress)
        VLWidgetSound::Stop(LongAudio);
    m_isDown = false;
}

void VLScaleButtonBase::OnPointerClick(engine::PointerEventData& eventData) {
    if (!m_Interactable || !IsLeft(eventData))
        return;
    VLWidgetSound::Play(BtnAudio, false);
    onClick.Invoke();
}

void VLScaleButtonBase::onLoop(float dlt) {
    (void)dlt;
    if (m_isDown)
        onLongPress.Invoke();
}

namespace {
std::shared_ptr<engine::Material> NewUIMaterial() {
    return std::make_shared<engine::Material>(engine::Shader::Find(engine::kUIShaderName));
}

// Registers the fields both buttons share under the same names. It is a template because the type
// builder is typed by the concrete class.
template <class T>
void RegisterCommon(engine::TypeBuilder<T>& type) {
    type.Field("scale", &T::scale).Field("m_isLongPress", &T::m_isLongPress);
    engine::ui_fields::EventMemberField(type, "onClick", &T::onClick);
    type.Field("BtnAudio", &T::BtnAudio)
        .Field("LongAudio", &T::LongAudio)
        .Property("interactable", &T::interactable, &T::interactable)
        .Method("onLoop", &T::onLoop);
}
}  // namespace

void VLButtonScale::TakeImage() {
    if (m_image)
        return;
    m_image = GetComponent<engine::Image>();
    // The new material belongs to this button alone, so graying it leaves other images as they
    // are.
    if (m_image)
        m_image->SetMaterial(NewUIMaterial());
    ApplyInteractable();
}

engine::Material* VLButtonScale::GrayMaterial() const {
    return m_image ? m_image->GetMaterial().get() : nullptr;
}

void VLButtonScale::RegisterType(engine::TypeRegistry& registry) {
    auto type = registry.Register<VLButtonScale>("VLButtonScale");
    RegisterCommon(type);
    type.Field("m_image", &VLButtonScale::m_image);
}

void NuoButtonScale::TakeImage() {
    if (m_image)
        return;
    // Same steps as VLButtonScale, except that the sprite renderer takes the material through
    // SharedMaterial.
    m_image = GetComponent<engine::SpriteRenderer>();
    if (m_image)
        m_image->SharedMaterial(NewUIMaterial());
    ApplyInteractable();
}

engine::Material* NuoButtonScale::GrayMaterial() const {
    return m_image ? m_image->SharedMaterial().get() : nullptr;
}

void NuoButtonScale::RegisterType(engine::TypeRegistry& registry) {
    auto type = registry.Register<NuoButtonScale>("NuoButtonScale");
    RegisterCommon(type);
    type.Field("m_image", &NuoButtonScale::m_image);
}

}  // namespace Vela
