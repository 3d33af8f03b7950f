/*
 * Shows a newly earned achievement on a card and opens the achievement screen on a tap. Start
 * hooks up the tap and the "KivaAchievement" event; on that event the card takes the pending
 * record from AchievementMgr, swaps the picture and plays the slide. The record has to be in
 * AchievementMgr before the event is sent, otherwise the card stays where it is.
 */
#include "game/stages/achievement_card.h"

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "framework/director/director.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_event.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "game/core/achievement_vo.h"
#include "game/core/resouces_manager.h"
#include "game/stages/achievement_mgr.h"
#include "game/stages/stage_log.h"
#include "tween/transform_tweens.h"

namespace {

constexpr const char* kAnnounceTag = "KivaAchievement";

// Panels of the scene being left go once this frame's work is done.
engine::Routine DestroyAllPanelsAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        events->ExecuteEvent(Vela::VLUIEvent::UIDestoryAll);
    }
}

}  // namespace

void KivaAchievementCard::Start() {
    if (!m_Img) {
        StageWarning(*this, "KivaAchievementCard", "no m_Img; the card shows and takes nothing");
    } else {
        m_Img->RaycastTargetFlag(true);
        auto* listener = Vela::VLEventTriggerListener::Get(m_Img->GetGameObject());
        const auto handler = Vela::VLEventTriggerListener::VoidDelegate1::Bind(
            this, &KivaAchievementCard::onClickImg);
        // Taking the handler out before adding it leaves a single entry even if the listener
        // already held it, so one tap loads the scene once.
        listener->OnClick.Remove(handler);
        listener->OnClick.Add(handler);
    }
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        events->AddEvent(kAnnounceTag,
                         Vela::VLEventHandler::Bind(this, &KivaAchievementCard::JudgeAcgievement),
                         this);
    }
}

void KivaAchievementCard::JudgeAcgievement(const std::string&, const Vela::VLEventArgs&) {
    // Fetching the record also clears it, so a repeated event with nothing new earned ends here
    // and does not replay the slide.
    const auto vo = AchievementMgr::SP().GetAchievementVo();
    if (!vo) {
        return;
    }
    ChangeImg(vo->Path);
    PlayTween();
}

void KivaAchievementCard::ChangeImg(const std::string& path) {
    if (m_Img) {
        m_Img->OverrideSprite(ResoucesManager::Instance().LoadSprite("AchievementImg/" + path));
    }
}

void KivaAchievementCard::PlayTween() {
    engine::Transform* t = GetTransform();
    // A new announcement while the card is out starts from where it stands.
    tween::Tweens::Kill(t);
    // Both tweens are created now and each delay counts from this call, so they are not chained:
    // out from 0.05 s to 0.55 s, a rest at -165, then back from 2 s to 2.5 s. A kBackDelay below
    // 0.55 would make the two overlap on the same x.
    tween::LocalMoveX(t, kOutX, kSlideSeconds).Delay(kInDelay).Easing(tween::Ease::OutQuart);
    tween::LocalMoveX(t, 0, kSlideSeconds).Delay(kBackDelay).Easing(tween::Ease::OutQuart);
}

void KivaAchievementCard::onClickImg(engine::GameObject*, engine::PointerEventData&) {
    Vela::VLDirector* director = Vela::VLDirector::SP();
    if (director == nullptr) {
        return;
    }
    director->LoadScene("AchievementScene");
    director->StartRoutine(DestroyAllPanelsAtEndOfFrame());
}

void KivaAchievementCard::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<KivaAchievementCard>("KivaAchievementCard")
        .RequiresRectTransform()
        .Field("m_Img", &KivaAchievementCard::m_Img)
        .Method("PlayTween", &KivaAchievementCard::PlayTween)
        .Method("ChangeImg", &KivaAchievementCard::ChangeImg);
}

void AchievementCard::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<AchievementCard, KivaAchievementCard>("AchievementCard");
}
