/*
 * Holds four independent components around consent and text display. UserXY asks for acceptance
 * and reports it to the plug-in, YhxyCtrlCom switches between two roots, XiaoMiUserAgreed forwards
 * a button click to the store plug-in, and TextUnderLine draws a line for a text. In UserXY, Start
 * hides the panels and sets a timer, and delayStart then looks for the saved key to decide whether
 * to open the panel or tell the plug-in directly.
 */
#include "game/stages/user_agreement.h"

#include <cmath>
#include <string>

#include "engine/app/application.h"
#include "engine/app/player_prefs.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_plugins.h"
#include "framework/schedule.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "game/stages/stage_log.h"

namespace {

// Unset references are skipped, so a scene may leave panels unassigned.
void Show(const engine::Ref<engine::GameObject>& go, bool visible) {
    if (go) {
        go->SetActive(visible);
    }
}

}  // namespace

// ---- UserXY

void UserXY::Start() {
    // Hidden before the scheduler is looked up, so panels left active in the scene do not show
    // during the delay or when there is no scheduler.
    Show(yhxy, false);
    Show(ysqx, false);
    Show(xieyiPanel, false);
    Vela::VLSchedule* schedule = Vela::VLSchedule::SP();
    if (schedule == nullptr) {
        StageWarning(*this, "UserXY", "no scheduler; the agreement is not asked for");
        return;
    }
    // Owned by this component: gone with it, the call never comes.
    schedule->AddScheduleTimer(Vela::VLLoopHandler::Bind(this, &UserXY::delayStart), this, kDelay,
                               kDelay, 1, 1000);
}

void UserXY::delayStart(float) {
    if (!ShowOnLaunch || !ShowOnLaunch->ActiveInHierarchy()) {
        return;
    }
    // Only the presence of the key counts, not its value. With the key stored, the plug-in is told
    // unless init_VLPluginSDK is already set.
    if (!engine::PlayerPrefs::HasKey(kAcceptKey)) {
        Show(xieyiPanel, true);
    } else if (!init_VLPluginSDK) {
        tellPlugin();
    }
}

void UserXY::onAccept() {
    engine::PlayerPrefs::SetInt(kAcceptKey, 1);
    // The plug-in acts on it at once: a killed process must not forget it.
    engine::PlayerPrefs::Save();
    Show(xieyiPanel, false);
    tellPlugin();
}

// Reached from a fresh acceptance and from a start that finds an earlier one. The flag set here
// keeps delayStart from telling the plug-in again.
void UserXY::tellPlugin() {
    init_VLPluginSDK = true;
    engine::Log::Info("UserXY: the plug-in is told the user agreement was accepted");
    Vela::VLPluginSDK::VLPluginSDKMgr::AgreeUserAgreement();
}

void UserXY::onRefuse() {
    engine::Application::Quit();
}

// Takes the same ids as Close: 1 for yhxy and 2 for ysqx. Other values do nothing.
void UserXY::Click(int id) {
    if (id == 1) {
        Show(yhxy, true);
    } else if (id == 2) {
        Show(ysqx, true);
    }
}

void UserXY::Close(int id) {
    if (id == 1) {
        Show(yhxy, false);
    } else if (id == 2) {
        Show(ysqx, false);
    }
}

void UserXY::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<UserXY>("UserXY")
        .Field("yhxy", &UserXY::yhxy)
        .Field("ysqx", &UserXY::ysqx)
        .Field("xieyiPanel", &UserXY::xieyiPanel)
        .Field("ShowOnLaunch", &UserXY::ShowOnLaunch)
        .Method("onAccept", &UserXY::onAccept)
        .Method("onRefuse", &UserXY::onRefuse)
        .Method("Click", &UserXY::Click)
        .Method("Close", &UserXY::Close);
}

// ---- YhxyCtrlCom

void YhxyCtrlCom::ShowYhxy(bool isYhxy) {
    if (!GetGameObject()->ActiveSelf()) {
        GetGameObject()->SetActive(true);
    }
    // The roots get opposite values, so one call opens the wanted one and closes the other.
    Show(yhyx_root, isYhxy);
    Show(yszc_root, !isYhxy);
}

void YhxyCtrlCom::HideFunc() {
    GetGameObject()->SetActive(false);
}

void YhxyCtrlCom::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<YhxyCtrlCom>("YhxyCtrlCom")
        .Field("yhyx_root", &YhxyCtrlCom::yhyx_root)
        .Field("yszc_root", &YhxyCtrlCom::yszc_root)
        .Method("ShowYhxy", &YhxyCtrlCom::ShowYhxy)
        .Method("HideFunc", &YhxyCtrlCom::HideFunc);
}

// ---- XiaoMiUserAgreed

void XiaoMiUserAgreed::Start() {
    m_Btn = GetComponent<engine::Button>();
    if (!m_Btn) {
        m_Btn = GetGameObject()->AddComponent<engine::Button>();
    }
    // The lambda captures nothing, so it does not depend on this component's lifetime. It looks
    // the plug-in up at click time, and without one the click does nothing.
    m_Btn->OnClick().AddListener([] {
        if (auto store = Vela::VLPluginSDK::VLPluginSDKMgr::VLOtherSDKPlugin()) {
            store->CustomMethod("XiaoMiSingle", "UserAgreedAndLogin", {});
        }
    });
}

void XiaoMiUserAgreed::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<XiaoMiUserAgreed>("XiaoMiUserAgreed");
}

// ---- TextUnderLine

void TextUnderLine::Start() {
    txt = GetComponent<engine::Text>();
    mEventTrigger = GetComponent<Vela::VLEventTriggerListener>();
    if (!txt) {
        StageWarning(*this, "TextUnderLine", "no Text on its object; nothing is underlined");
        return;
    }
    // Copied beside the text, then moved under it: copied straight under it, the
    // copy would be part of the subtree it copies.
    engine::GameObject* copy = engine::Instantiate(*GetGameObject(), GetTransform()->Parent());
    if (copy == nullptr) {
        return;
    }
    // Before the copy's own start, or every copy would underline itself again.
    copy->RemoveComponent<TextUnderLine>();
    copy->GetTransform()->SetParent(GetTransform(), false);
    copy->GetTransform()->LocalPosition({0, 0, 0});
    m_line = copy->GetComponent<engine::Text>();
    // The copy has a Text because one was found on the original. A single underscore is set first
    // so that its width can be measured.
    m_line->SetText("_");
    // The line lies over the text and must not catch pointer events meant for it.
    m_line->RaycastTargetFlag(false);
    const float one = m_line->PreferredWidth();
    // The negated test catches NaN as well as zero and negative widths before the division.
    if (!(one > 0)) {
        StageWarning(*this, "TextUnderLine", "\"_\" has no width in this font; one is drawn");
    } else {
        // Rounds to the nearest count: a text 100 wide and an underscore 12 wide give 8.33, so 8
        // underscores. At 0 or 1 the single one already set stays. The width is taken only here,
        // so a later change of text leaves the line as it is.
        const long n = std::lround(txt->PreferredWidth() / one);
        if (n > 1) {
            m_line->SetText(std::string(static_cast<std::size_t>(n), '_'));
        }
    }
    if (!mEventTrigger) {
        mEventTrigger = Vela::VLEventTriggerListener::Get(GetGameObject());
    }
    mEventTrigger->OnClick.Add([](engine::GameObject*, engine::PointerEventData&) {});
}

void TextUnderLine::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<TextUnderLine>("TextUnderLine");
}
