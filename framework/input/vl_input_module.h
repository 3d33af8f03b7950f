#pragma once

#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/events/pointer_input_module.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Vela {

/// The game's pointer input module, run by the engine's event system on the
/// director's root object. On top of the engine's pointer base it adds:
/// - `Ban`, a switch that stops all processing (records freeze as they are);
/// - touch-only processing on a device that supports touch (the mouse is never
///   read there);
/// - the records of lifted fingers kept until no finger is down, so code later
///   in the same frame can still read where a finger was lifted;
/// - `GetCurPointerData`, the record of a pointer by id.
/// On desktop systems nothing is processed while the window has no focus.
class VLInputModule : public engine::PointerInputModule {
public:
    enum class InputMode { Mouse = 0, Buttons = 1 };

    /// Record id of the left mouse button (-1); touches use their finger id.
    static constexpr int kMouseLeftPointerId = kMouseLeftId;

    InputMode inputMode() const { return InputMode::Mouse; }
    bool allowActivationOnMobileDevice() const { return m_ForceModuleActive; }
    void allowActivationOnMobileDevice(bool value) { m_ForceModuleActive = value; }
    bool forceModuleActive() const { return m_ForceModuleActive; }
    void forceModuleActive(bool value) { m_ForceModuleActive = value; }
    /// Held navigation: events per second, and the seconds before repeating starts.
    float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    float repeatDelay() const { return m_RepeatDelay; }
    void repeatDelay(float value) { m_RepeatDelay = value; }
    const std::string& horizontalAxis() const { return m_HorizontalAxis; }
    void horizontalAxis(std::string value) { m_HorizontalAxis = std::move(value); }
    const std::string& verticalAxis() const { return m_VerticalAxis; }
    void verticalAxis(std::string value) { m_VerticalAxis = std::move(value); }
    const std::string& submitButton() const { return m_SubmitButton; }
    void submitButton(std::string value) { m_SubmitButton = std::move(value); }
    const std::string& cancelButton() const { return m_CancelButton; }
    void cancelButton(std::string value) { m_CancelButton = std::move(value); }
    /// While set, no navigation and no pointer event is sent.
    bool Ban() const { return m_Ban; }
    void Ban(bool value) { m_Ban = value; }

    /// The record of pointer `fingerId` (a finger id, or kMouseLeftPointerId),
    /// or null; never creates one. Valid for the current frame only.
    engine::PointerEventData* GetCurPointerData(int fingerId) const;
    /// The object under the left mouse pointer, refreshed by mouse processing.
    engine::GameObject* GetCurrentFocusedObject() const { return m_CurrentFocusedObject.Get(); }

    [[deprecated(
        "This method is no longer checked, overriding it with return true does nothing!")]] bool
    ForceAutoSelect() const {
        return false;
    }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override;
    void Process() override;

    void OnApplicationFocus(bool hasFocus) override { m_HasFocus = hasFocus; }

    /// Registers the type under "VLInputModule" (scene fields: the serialized ones).
    static void RegisterType(engine::TypeRegistry& registry);

private:
    /// What a press needs to count double clicks, kept across the drop of the
    /// touch records: a double tap counts 2 on a touch device as with a mouse.
    struct ClickMemory {
        engine::Ref<engine::GameObject> lastPress;
        float clickTime = 0;
        int clickCount = 0;
    };

    /// Whether the desktop focus rule holds now: a desktop system whose window has no focus.
    bool IgnoresEventsForFocus() const;

    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void ProcessTouchEvents();
    void ProcessTouchPress(engine::PointerEventData& data, bool pressed, bool released);
    void ProcessMouseEvent();
    void ProcessMousePress(ButtonState& button);
    /// Press steps shared by touch and mouse; `hover` runs enter/exit towards the hit.
    void Press(engine::PointerEventData& data, engine::GameObject* current, bool hover);
    /// Release steps shared by touch and mouse, up to ending the drag.
    void Release(engine::PointerEventData& data, engine::GameObject* current);
    void DropTouchRecords();

    float m_PrevActionTime = 0;
    engine::Vector2 m_LastMoveVector;
    int m_ConsecutiveMoveCount = 0;
    engine::Vector2 m_LastMousePosition;
    engine::Vector2 m_MousePosition;
    engine::Ref<engine::GameObject> m_CurrentFocusedObject;
    bool m_Ban = false;

public:
    // Serialized settings (the scene reader binds them by member).
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10;
    float m_RepeatDelay = 0.5f;
    bool m_ForceModuleActive = false;

private:
    bool m_HasFocus = true;
    std::map<int, ClickMemory> m_ClickMemory;
};

}  // namespace Vela
