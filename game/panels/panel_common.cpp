/*
 * Carries the steps the panel controllers have in common, most of them tolerant of a missing
 * object. Adoption is a round trip: ShowAdopted raises an event, a listening host calls Adopt to
 * reparent the view, and ShowAdopted then reads the parent to learn whether that happened.
 * Requests between panels pass through Raise, which does nothing without an event manager.
 */
#include "game/panels/panel_common.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_base_view.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_image_gray.h"
#include "game/core/level_vo.h"
#include "game/core/tg_event.h"
#include "game/panels/panel_links.h"
#include "tween/transform_tweens.h"

namespace panels {

void PopIn(engine::Transform* box) {
    if (box == nullptr)
        return;
    // Zero is set at once so the frame does not appear at its template size before the tween
    // starts. The back-out easing overshoots 1 slightly, then settles on it.
    box->LocalScale({0, 0, 0});
    tween::LocalScaleTo(box, {1, 1, 1}, kPopInSeconds).Easing(tween::Ease::OutBack);
}

void ShowAdopted(Vela::VLUIBaseView& view) {
    engine::GameObject* go = view.GetGameObject();
    // A parent means an earlier Show already found a place, so no host is asked again.
    if (go->GetTransform()->Parent() != nullptr) {
        go->SetActive(true);
        return;
    }
    Raise(TGEvent::TGUI_GameUI_AddChild, {&view});
    // The event returns no answer, so the parent is the only sign of adoption. This relies on
    // handlers running inside Raise; a deferred one would find the view already sent to the
    // canvas.
    if (go->GetTransform()->Parent() == nullptr) {
        engine::Log::Warning("panel " + go->Name() + ": no host adopted it; shown on the canvas");
        Raise(Vela::VLUIEvent::UIAddCanvas, {&view});
    }
}

void Adopt(engine::GameObject* host, const Vela::VLEventArgs& args, std::string_view hostName) {
    engine::Ref<Vela::VLUIBaseView> view = args.GetObject<Vela::VLUIBaseView>(0);
    if (!view) {
        BadArgs(hostName, TGEvent::TGUI_GameUI_AddChild, "a panel view");
        return;
    }
    // The view stays without a parent, which lets ShowAdopted fall back to the canvas.
    if (host == nullptr)
        return;
    view->GetGameObject()->GetTransform()->SetParent(host->GetTransform(), false);
}

void Raise(const std::string& tag, const Vela::VLEventArgs& args) {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(tag, args);
}

bool CheckFields(std::string_view panel,
                 std::initializer_list<std::pair<std::string_view, bool>> fields) {
    bool all = true;
    // Goes on after the first gap, so one run reports every missing field.
    for (const auto& [name, present] : fields) {
        if (!present) {
            engine::Log::Error(std::string(panel) + ": template has no " + std::string(name));
            all = false;
        }
    }
    return all;
}

void BadArgs(std::string_view panel, std::string_view tag, std::string_view expected) {
    engine::Log::Error(std::string(panel) + ": \"" + std::string(tag) + "\" ignored: expected " +
                       std::string(expected));
}

void BindClick(Vela::VLButtonScale* button, const std::shared_ptr<void>& life,
               std::function<void()> fn) {
    if (button == nullptr)
        return;
    // Captures the token weakly; a strong copy held by the button would keep it alive and the
    // check would never fail.
    button->onClick.AddListener([weak = std::weak_ptr<void>(life), fn = std::move(fn)] {
        if (!weak.expired())
            fn();
    });
}

std::optional<LevelVo> CurrentLevel() {
    return links::CurLevelVo();
}

void SetUsable(Vela::VLButtonScale* button, bool usable) {
    if (button == nullptr)
        return;
    button->interactable(usable);
    for (Vela::VLImageGray* gray :
         button->GetGameObject()->GetComponentsInChildren<Vela::VLImageGray>(true))
        gray->IsGray(!usable);
}

void SetActive(engine::GameObject* go, bool active) {
    if (go != nullptr)
        go->SetActive(active);
}

}  // namespace panels
