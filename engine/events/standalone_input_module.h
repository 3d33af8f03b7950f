#pragma once

#include <string>

#include "engine/events/pointer_input_module.h"

namespace engine {

/// The engine's own pointer input module: touches on a touch device, else
/// the mouse, plus arrow-key navigation with submit and cancel.
class StandaloneInputModule : public PointerInputModule {
public:
    /// Navigation repeat: events per second while a direction is held, and
    /// the delay before the first repeat.
    float InputActionsPerSecond() const { return inputActionsPerSecond_; }
    void InputActionsPerSecond(float perSecond) { inputActionsPerSecond_ = perSecond; }
    float RepeatDelay() const { return repeatDelay_; }
    void RepeatDelay(float seconds) { repeatDelay_ = seconds; }
    /// Activate even without mouse or touch.
    bool ForceModuleActive() const { return forceModuleActive_; }
    void ForceModuleActive(bool force) { forceModuleActive_ = force; }

    const std::string& HorizontalAxis() const { return horizontalAxis_; }
    void HorizontalAxis(std::string axis) { horizontalAxis_ = std::move(axis); }
    const std::string& VerticalAxis() const { return verticalAxis_; }
    void VerticalAxis(std::string axis) { verticalAxis_ = std::move(axis); }
    const std::string& SubmitButton() const { return submitButton_; }
    void SubmitButton(std::string button) { submitButton_ = std::move(button); }
    const std::string& CancelButton() const { return cancelButton_; }
    void CancelButton(std::string button) { cancelButton_ = std::move(button); }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

protected:
    /// Each touch in order: record, press/release, then hover and drag while held.
    virtual bool ProcessTouchEvents();
    /// Press and release of one touch (hover follows the finger on a press,
    /// and the finger's hover ends with its release).
    virtual void ProcessTouchPress(PointerEventData& data, bool pressed, bool released);
    /// The mouse: left button with hover, right and middle buttons, scroll.
    virtual void ProcessMouseEvent(int id = 0);
    /// Press and release of one mouse button.
    virtual void ProcessMousePress(ButtonState& button);

    /// Start of a press: click state, press position and raycast, and the
    /// deselect when the press went elsewhere. `current` is the object hit.
    void PressPointer(PointerEventData& data, GameObject* current);
    /// Pointer-down with bubbling, click counting, the potential drag.
    void SendPointerDown(PointerEventData& data, GameObject* current);
    /// The shared release half: pointer-up, click or drop, end drag.
    void ReleasePointer(PointerEventData& data, GameObject* current);

    virtual bool SendUpdateEventToSelectedObject();
    virtual bool SendMoveEventToSelectedObject();
    virtual bool SendSubmitEventToSelectedObject();

    float m_PrevActionTime = 0;
    Vector2 m_LastMoveVector;
    int m_ConsecutiveMoveCount = 0;
    Vector2 m_LastMousePosition;
    Vector2 m_MousePosition;
    Ref<GameObject> m_CurrentFocusedObject;

private:
    Vector2 RawMoveVector() const;

    std::string horizontalAxis_ = "Horizontal";
    std::string verticalAxis_ = "Vertical";
    std::string submitButton_ = "Submit";
    std::string cancelButton_ = "Cancel";
    float inputActionsPerSecond_ = 10;
    float repeatDelay_ = 0.5f;
    bool forceModuleActive_ = false;
};

}  // namespace engine
