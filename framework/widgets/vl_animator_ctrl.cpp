/*
 * Drives an engine animator by switching it on and off around named states, and turns clip events
 * into callbacks. Play starts a state and records its name, and the event targets later hand that
 * name to the callbacks. The animator is looked up in Start, or earlier if Play or Freeze needs it
 * first; without one the calls change nothing on screen.
 */
#include "framework/widgets/vl_animator_ctrl.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/scene/type_registry.h"

namespace Vela {

void VLAnimatorCtrl::Start() {
    m_animator = GetComponent<engine::Animator>();
    if (!m_animator)
        return;
    m_animator->Enabled(m_IsAutoPlay);
    if (m_IsAutoPlay) {
        m_clipName = m_animator->GetCurrentAnimatorStateInfo(0).name;
        // Nothing plays before the first animation step: the default state is the one.
        if (m_clipName.empty() && !m_animator->Clips().empty())
            m_clipName = m_animator->Clips().front()->Name();
    }
}

void VLAnimatorCtrl::Play(const std::string& name, int layer, float normalizedTime) {
    m_clipName = name;
    // Play may be called before Start has looked the animator up.
    if (!m_animator)
        m_animator = GetComponent<engine::Animator>();
    if (!m_animator)
        return;
    m_animator->Play(name, layer, normalizedTime);
    m_animator->Enabled(true);
}

void VLAnimatorCtrl::Stop() {
    if (m_animator)
        m_animator->Enabled(false);
}

void VLAnimatorCtrl::Pasue() {
    Stop();
}

void VLAnimatorCtrl::Resume() {
    if (m_animator)
        m_animator->Enabled(true);
}

void VLAnimatorCtrl::Freeze(const std::string& name, float normalizedTime) {
    if (!m_animator)
        m_animator = GetComponent<engine::Animator>();
    if (!m_animator)
        return;
    m_animator->Play(name, 0, normalizedTime);
    // A step of zero time applies the requested pose without moving on from it; it has to come
    // before the animator is switched off. StopBegain asks for time 0, the start of the state, and
    // StopEnd for 1, its end.
    m_animator->Update(0);
    m_animator->Enabled(false);
}

void VLAnimatorCtrl::StopBegain(const std::string& name) {
    Freeze(name, 0);
}

void VLAnimatorCtrl::StopEnd(const std::string& name) {
    Freeze(name, 1);
}

void VLAnimatorCtrl::onVLAnimateComplete() {
    if (!m_animator)
        return;
    if (m_animator->GetCurrentAnimatorStateInfo(0).loop) {
        if (onLoopComplete)
            onLoopComplete(m_clipName);
        return;
    }
    // Switched off before the callback runs, so an onComplete handler that calls Play leaves the
    // animator on.
    m_animator->Enabled(false);
    if (onComplete)
        onComplete(m_clipName);
}

void VLAnimatorCtrl::onVLEvent(const std::string& eventName) {
    if (onEvent)
        onEvent(m_clipName, eventName);
}

void VLAnimatorCtrl::RegisterType(engine::TypeRegistry& registry) {
    // Play is overloaded, so its registered name is bound to the one-argument PlayName, which
    // starts the state on layer 0 at time 0.
    registry.Register<VLAnimatorCtrl>("VLAnimatorCtrl")
        .Requires("Animator")
        .Field("m_IsAutoPlay", &VLAnimatorCtrl::m_IsAutoPlay)
        .Method("onVLAnimateComplete", &VLAnimatorCtrl::onVLAnimateComplete)
        .Method("onVLEvent", &VLAnimatorCtrl::onVLEvent)
        .Method("Play", &VLAnimatorCtrl::PlayName)
        .Method("Stop", &VLAnimatorCtrl::Stop)
        .Method("Pasue", &VLAnimatorCtrl::Pasue)
        .Method("Resume", &VLAnimatorCtrl::Resume)
        .Method("StopBegain", &VLAnimatorCtrl::StopBegain)
        .Method("StopEnd", &VLAnimatorCtrl::StopEnd);
}

}  // namespace Vela
