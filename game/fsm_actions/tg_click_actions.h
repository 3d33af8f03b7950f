#pragma once

// TGClickEvent and TGPickUpItem: arm the owner object for taps while their
// state is active. Arming sets the object's VLEventTriggerListener hittable
// and adds a click handler; leaving disarms it, so taps pass through to what
// lies behind.

#include "engine/core/ref.h"
#include "framework/core/object_ref.h"
#include "fsm/fsm_action.h"

namespace engine {
class GameObject;
class PointerEventData;
}  // namespace engine

namespace Vela {
class VLEventTriggerListener;
}

/// Shared arming of the owner's click listener.
class TGClickArming : public fsm::FsmStateAction {
public:
    engine::Ref<Vela::VLEventTriggerListener> m_EventListener;

protected:
    void Arm();
    void Disarm();
    /// One tap on the armed object.
    virtual void OnClick() = 0;

private:
    void HandleClick(engine::GameObject* go, engine::PointerEventData& eventData);
    Vela::VLLifetime m_life;  // handlers die with the action
    bool armed_ = false;
};

/// Sends `Event` to `EventTarget` on each tap of the owner.
class TGClickEvent : public TGClickArming {
public:
    fsm::FsmEventTarget EventTarget;
    fsm::FsmEvent Event;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override { p("EventTarget", EventTarget)("Event", Event); }
    void OnEnter() override;
    void OnExit() override { Disarm(); }

protected:
    void OnClick() override;
};

/// Puts `ItemID` into the bag ("PickUpItem"): at once with IsExecute, else
/// on each tap of the owner, then sends `PickUpEvent` to the own machine.
class TGPickUpItem : public TGClickArming {
public:
    fsm::FsmInt ItemID;
    fsm::FsmBool IsExecute;
    fsm::FsmEvent PickUpEvent;

    void Reset() override;
    void Params(fsm::FsmParamList& p) override {
        p("ItemID", ItemID)("IsExecute", IsExecute)("PickUpEvent", PickUpEvent);
    }
    void OnEnter() override;
    void OnExit() override { Disarm(); }

protected:
    void OnClick() override;
};
