#pragma once

// The framework's own demo: a scene component that shows two panels through
// the UI events (the later-shown one drawn under the other by its order), plays
// sounds through the audio manager and answers the back key. The scene sets
// itself up, so it opens the same whatever launch class the engine
// configuration names. Opened with `escape --scene FrameworkDemo`.

#include <string>

#include "engine/core/behaviour.h"
#include "framework/director/vl_launch_app.h"
#include "framework/ui/ui_base_view.h"
#include "framework/ui/ui_ctrl_template.h"

namespace engine {
class Text;
}  // namespace engine

namespace Vela {

/// Panel ids and assets of the demo.
struct VLDemoIds {
    static constexpr int BackPanel = 901;   ///< order 0
    static constexpr int FrontPanel = 902;  ///< order 10, drawn on top
    static inline const std::string BackPanelUrl = "Demo/BackPanel";
    static inline const std::string FrontPanelUrl = "Demo/FrontPanel";
    static inline const std::string Chime = "Audio/Sandbox/chime";
};

/// The view of both demo panels; its caption shows the panel's user data.
class VLDemoPanelView : public VLUIBaseView {
public:
    engine::Ref<engine::Text> m_Caption;
    void Caption(const std::string& text);
};

/// Controller of a demo panel: the caption from the user data, a chime when shown.
class VLDemoPanelCtrl : public VLUICtrlTemplate<VLDemoPanelView> {
public:
    explicit VLDemoPanelCtrl(VLUIVo vo) : VLUICtrlTemplate(std::move(vo)) {}
    int m_showCount = 0;

protected:
    void showed() override;
};

/// Registers the demo's panels once; later calls do nothing.
void RegisterDemoPanels();

/// A launch class that does nothing: the demo scenes set themselves up. It
/// lets a configuration name a launch class where no game is linked.
class VLDemoLaunch : public VLLaunchApp {
public:
    void StartUp() override;
};

/// On the demo scene: shows the front panel, then the back one, and toggles
/// the front panel with the back key. Its methods are bound to the panels' buttons.
class VLDemoScene : public engine::Behaviour {
public:
    void ShowFront();
    void HideFront();
    void ToggleFront();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnBackKey();
};

}  // namespace Vela
