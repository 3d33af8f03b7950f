#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {
class AudioClip;
class Image;
class Material;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace Vela {

/// What the two scaling buttons share: grow while pressed, raise onClick on a
/// click and, with m_isLongPress, onLongPress on every scheduler tick while
/// held. They react to the left pointer button only and draw gray while not
/// interactable. The sound slots play through VLWidgetSound when set.
class VLScaleButtonBase : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler,
                          public engine::IPointerClickHandler {
public:
    bool interactable() const { return m_Interactable; }
    /// Acts only on a change: the gray keyword goes on while not interactable.
    void interactable(bool value);
    bool isLongPress() const { return m_isLongPress; }
    /// Takes effect at the next enable.
    void isLongPress(bool value) { m_isLongPress = value; }
    bool IsDown() const { return m_isDown; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    /// The long-press schedule entry's step.
    void onLoop(float dlt);

    float scale = 1.1f;
    bool m_isLongPress = false;
    engine::UIEvent<> onClick;
    engine::UIEvent<> onLongPress;
    engine::Ref<engine::AudioClip> BtnAudio;
    engine::Ref<engine::AudioClip> LongAudio;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Finds the drawn part and gives it a gray-capable material of its own.
    virtual void TakeImage() = 0;
    /// The material whose gray keyword follows `interactable`; null when none is known.
    virtual engine::Material* GrayMaterial() const = 0;
    void ApplyInteractable();

    bool m_Interactable = true;
    bool m_isDown = false;

private:
    bool m_loopRegistered = false;
};

/// A UI button that grows to `scale` while pressed, can repeat while held and
/// turns gray when not interactable.
class VLButtonScale : public VLScaleButtonBase {
public:
    engine::Image* image() const { return m_image.Get(); }

    engine::Ref<engine::Image> m_image;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void TakeImage() override;
    engine::Material* GrayMaterial() const override;
};

/// The same button for a world-space sprite (hit through the 2D raycaster).
class NuoButtonScale : public VLScaleButtonBase {
public:
    engine::Ref<engine::SpriteRenderer> m_image;

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void TakeImage() override;
    engine::Material* GrayMaterial() const override;
};

}  // namespace Vela
