/*
 * Independent components for single levels: one reacts to a stage event, one scrolls a picture
 * strip, two choose a sprite by device language, one switches music and one logs taps. They share
 * no state with each other. The event and audio managers are fetched anew for each use and tested
 * for null, so without them the calls are skipped.
 */
#include "game/levels/level_scripts.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/image.h"
#include "framework/audio/audio_manager.h"
#include "framework/event_manager.h"
#include "game/core/tg_event.h"
#include "game/core/tg_help_utils.h"

namespace {

// Per-frame moves are given per 1/60 s of game time.
constexpr float kTick = 1.0f / 60.0f;

}  // namespace

// The last argument, `this`, is the key OnDisable hands to RemoveEvent; tag and owner must stay
// the same in both calls for the handler to be found again.
void Level23::OnEnable() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->AddEvent(TGEvent::ChangeStage,
                         Vela::VLEventHandler::Bind(this, &Level23::OnChangeStage), this);
}

void Level23::OnDisable() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveEvent(TGEvent::ChangeStage, this);
}

void Level23::OnChangeStage(const std::string&, const Vela::VLEventArgs& args) {
    // Other stage changes, such as a step forward, leave the buttons alone.
    if (args.GetInt(0) != -1)
        return;
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(TGEvent::TGUI_GameUI_VisbleStageBtnBox,
                             {false, TGHelpUtils::StageVisbleBox_Camera_Mask});
}

void Level23::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Level23>("Level23");
}

void PWtrainWindow::Start() {
    if (!pic)
        pic = GetComponent<engine::SpriteRenderer>();
}

void PWtrainWindow::Update() {
    const engine::Sprite* sprite = pic ? pic->GetSprite().Get() : nullptr;
    // A speed of 0 or less holds the picture still; the strip runs leftwards only.
    if (!sprite || speed <= 0)
        return;
    const float width = sprite->BoundsWidth();
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    // Dividing by kTick turns seconds into sixtieths: at speed 2, a frame of 0.05 s counts as 3
    // ticks and moves the picture 6 units.
    if (p.x > -width)
        p.x -= speed * engine::Time::DeltaTime() / kTick;
    // Adds to x instead of setting it, which keeps the overshoot and with it the spacing to the
    // neighbouring pictures. With width 10 and num 3, a picture at -10.4 lands at 19.6. Since the
    // limit is -width in world x, the strip has to be laid out around x = 0. A num of 0 leaves the
    // picture stuck at the left edge.
    if (p.x <= -width)
        p.x += width * static_cast<float>(num);
    t->Position(p);
}

void PWtrainWindow::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PWtrainWindow>("PWtrainWindow")
        .Field("pic", &PWtrainWindow::pic)
        .Field("speed", &PWtrainWindow::speed)
        .Field("num", &PWtrainWindow::num);
}

// Matches the whole language string, so "zh-tw", for instance, gets `en`. An unset field is
// returned as it is, with no fallback to `en`.
engine::Ref<engine::Sprite> PWLanguageSprites::ForDevice() const {
    const std::string language = TGHelpUtils::SystemLanguage();
    if (language == "zh-cn")
        return ch;
    if (language == "zh-hk")
        return hk;
    if (language == "jp")
        return jp;
    if (language == "ko")
        return ko;
    return en;
}

void PWlocalize::Start() {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>())
        renderer->SetSprite(ForDevice());
    else
        engine::Log::Warning("PWlocalize on '" + Name() + "': no SpriteRenderer");
}

void PWimageLocalize::Start() {
    if (auto* image = GetComponent<engine::Image>())
        image->SetSprite(ForDevice());
    else
        engine::Log::Warning("PWimageLocalize on '" + Name() + "': no Image");
}

namespace {

// Shared by both localizing components, which inherit these fields from PWLanguageSprites. A new
// language needs a field there, a line here and a case in ForDevice.
template <class T>
void LanguageFields(engine::TypeBuilder<T> b) {
    b.Field("ch", &T::ch)
        .Field("en", &T::en)
        .Field("ko", &T::ko)
        .Field("hk", &T::hk)
        .Field("jp", &T::jp);
}

}  // namespace

void PWlocalize::RegisterType(engine::TypeRegistry& registry) {
    LanguageFields(registry.Register<PWlocalize>("PWlocalize"));
}

void PWimageLocalize::RegisterType(engine::TypeRegistry& registry) {
    LanguageFields(registry.Register<PWimageLocalize>("PWimageLocalize"));
}

void PWchangeBGM::Start() {
    if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP())
        audio->PlayMusic(nullptr);
}

void PWchangeBGM::changeMusic(std::string name) {
    if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP())
        audio->PlayMusic(name);
}

// Stops "bgm2" by name before starting "bgm1"; music that changeMusic began under another name
// gets no stop call here.
void PWchangeBGM::resetBGM() {
    if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP()) {
        audio->StopMusic("bgm2");
        audio->PlayMusic("bgm1");
    }
}

void PWchangeBGM::OnDestroy() {
    // The level's music must not outlive the level.
    if (Vela::VLAudioManager* audio = Vela::VLAudioManager::SP())
        audio->PlayMusic(kGameMusic);
}

void PWchangeBGM::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PWchangeBGM>("PWchangeBGM")
        .Method("changeMusic", &PWchangeBGM::changeMusic)
        .Method("resetBGM", &PWchangeBGM::resetBGM);
}

void PWrefreshPanel::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PWrefreshPanel>("PWrefreshPanel");
}

void Test::OnPointerClick(engine::PointerEventData&) {
    engine::Log::Info("Test: click on '" + Name() + "'");
}

void Test::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Test>("Test");
}
