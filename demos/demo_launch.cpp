/*
 * Runs two panels from one view and one controller class, driven by UI events. VLDemoScene::Start
 * registers the controllers, sends each its user data and then shows both; on showing,
 * VLDemoPanelCtrl turns that data into the caption. The scene also listens for the back key until
 * it is destroyed.
 */
#include "demos/demo_launch.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_event.h"
#include "framework/ui/ui_manager.h"

namespace Vela {

void VLDemoPanelView::Caption(const std::string& text) {
    if (engine::Text* caption = m_Caption.Get())
        caption->SetText(text);
}

// User data that holds no string leaves the caption as it was, though the count still rises. The
// front panel's second showing reads "Front, order 10 (shown 2x)".
void VLDemoPanelCtrl::showed() {
    ++m_showCount;
    if (const auto* text = std::get_if<std::string>(&UserData().Get()))
        m_view->Caption(*text + " (shown " + std::to_string(m_showCount) + "x)");
    if (VLAudioManager* audio = VLAudioManager::SP())
        audio->PlaySound(VLDemoIds::Chime);
}

void RegisterDemoPanels() {
    VLUIMananger& ui = VLUIMananger::SP();
    // Each panel has its own check, so a controller that is already registered stays in place and
    // keeps its m_showCount.
    if (ui.GetUICtrl(VLDemoIds::BackPanel) == nullptr) {
        ui.RegisterUICtrl(VLDemoIds::BackPanel,
                          std::make_shared<VLDemoPanelCtrl>(VLUIVo::Create(
                              VLDemoIds::BackPanel, VLDemoIds::BackPanelUrl, 0, false)));
    }
    if (ui.GetUICtrl(VLDemoIds::FrontPanel) == nullptr) {
        ui.RegisterUICtrl(VLDemoIds::FrontPanel,
                          std::make_shared<VLDemoPanelCtrl>(VLUIVo::Create(
                              VLDemoIds::FrontPanel, VLDemoIds::FrontPanelUrl, 10, false)));
    }
}

void VLDemoLaunch::StartUp() {}

void VLDemoScene::Start() {
    RegisterDemoPanels();
    engine::Log::Info("framework demo launched");
    VLEventManager* events = VLEventManager::SP();
    if (events == nullptr)
        return;
    // The user data goes out before the show events because showed() reads it to build the
    // caption.
    events->ExecuteEvent(VLUIEvent::UIUserData, {VLDemoIds::FrontPanel, "Front, order 10"});
    events->ExecuteEvent(VLUIEvent::UIUserData, {VLDemoIds::BackPanel, "Back, order 0"});
    // Shown front first: the canvas still puts the back panel underneath.
    ShowFront();
    events->ExecuteEvent(VLUIEvent::UIShow, {VLDemoIds::BackPanel});
    VLDirector::EscapeButtonMethod().Add(EscapeButtonHandle::Bind(this, &VLDemoScene::OnBackKey));
}

void VLDemoScene::OnDestroy() {
    // The handle is bound afresh from the same object and method as in Start, so removal relies on
    // equal handles matching.
    VLDirector::EscapeButtonMethod().Remove(
        EscapeButtonHandle::Bind(this, &VLDemoScene::OnBackKey));
}

void VLDemoScene::ShowFront() {
    if (VLEventManager* events = VLEventManager::SP())
        events->ExecuteEvent(VLUIEvent::UIShow, {VLDemoIds::FrontPanel});
}

void VLDemoScene::HideFront() {
    if (VLEventManager* events = VLEventManager::SP())
        events->ExecuteEvent(VLUIEvent::UIHide, {VLDemoIds::FrontPanel});
}

void VLDemoScene::ToggleFront() {
    // The controller is asked each time, so no separate flag can fall out of step; an unregistered
    // panel takes the show branch.
    VLUIBaseCtrl* front = VLUIMananger::SP().GetUICtrl(VLDemoIds::FrontPanel);
    if (front && front->IsShow())
        HideFront();
    else
        ShowFront();
}

void VLDemoScene::OnBackKey() {
    ToggleFront();
}

}  // namespace Vela
