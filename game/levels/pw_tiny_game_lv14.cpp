/*
 * Runs a timed dodging round in which a controller sends in obstacles and each obstacle reports a
 * hit back to it. startGame copies the order string into arr and opens the round; Update then
 * takes one character per gap and, when none are left, starts the delayed win. A spawned obstacle
 * slides on its own and calls overGame on touching the player. Both outcomes meet in Result, which
 * lets the first one through and sends its event to fsm. Nothing spawns or gets decided before
 * startGame, because isgo starts false and decided_ starts true.
 */
#include "game/levels/pw_tiny_game_lv14.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics2d/collider2d.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/type_registry.h"
#include "fsm/fsm_component.h"

namespace {

// Seconds between two obstacles, and from the last one to the win.
constexpr float kSpawnGap = 3.0f;
constexpr float kWinDelay = 4.0f;
// Obstacles slide this far per 1/60 s of game time, and go past this x.
constexpr float kSlidePerTick = 0.01f;
constexpr float kTick = 1.0f / 60.0f;
constexpr float kGoneX = -2.5f;

}  // namespace

void PWTinyGameLV14::startGame() {
    Enabled(true);  // a hit disabled it; a new game runs again
    arr.assign(shunxu.begin(), shunxu.end());
    index = 0;
    isgo = true;
    decided_ = false;
    timee = engine::Time::GameTime();
    // A win still pending from an earlier round would otherwise land in this one, since decided_
    // is open again.
    StopRoutine("WinLater");
}

void PWTinyGameLV14::Update() {
    if (!isgo || engine::Time::GameTime() - timee <= kSpawnGap)
        return;
    // The exhausted order is noticed one gap after the last spawn. With "12" the obstacles come
    // just past 3 s and 6 s, the win wait starts just past 9 s and ends about 4 s later.
    if (index >= static_cast<int>(arr.size())) {
        isgo = false;
        // The win waits on this component, so disabling it (a hit) calls it off.
        StartRoutine(WinLater(), "WinLater");
        return;
    }
    const char kind = arr[index];
    // An unknown character gives an empty path: nothing spawns, yet the character still uses up
    // its gap.
    const std::string& path = kind == '1' ? chuang : kind == '2' ? zhuozi : std::string();
    if (!path.empty()) {
        engine::Transform* parent = GetTransform()->Parent();
        if (engine::GameObject* obstacle = engine::Instantiate(path, parent)) {
            obstacle->GetTransform()->LocalPosition(kind == '1' ? pos1 : pos2);
            auto* mover = obstacle->GetComponent<PWLV14>();
            if (!mover)
                mover = obstacle->AddComponent<PWLV14>();
            // Handing over the controller here spares the obstacle the tag lookup in
            // OnTriggerEnter2D.
            mover->controller = this;
        } else {
            engine::Log::Warning("PWTinyGameLV14 on '" + Name() + "': no obstacle template '" +
                                 path + "'");
        }
    }
    ++index;
    timee = engine::Time::GameTime();
}

engine::Routine PWTinyGameLV14::WinLater() {
    co_await engine::Seconds(kWinDelay);
    winGame();
}

void PWTinyGameLV14::Result(const std::string& eventName) {
    if (decided_)
        return;
    // Settled before the event goes out, so a second result raised while it is handled is ignored.
    decided_ = true;
    isgo = false;
    StopRoutine("WinLater");
    if (!fsm) {
        engine::Log::Warning("PWTinyGameLV14 on '" + Name() + "': no fsm to tell '" + eventName +
                             "'");
        return;
    }
    fsm->SendEvent(eventName);
}

void PWTinyGameLV14::overGame() {
    Result(LoseEventName);
}

void PWTinyGameLV14::winGame() {
    Result(WinEventName);
}

void PWTinyGameLV14::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PWTinyGameLV14>("PWTinyGameLV14")
        .Field("chuang", &PWTinyGameLV14::chuang)
        .Field("zhuozi", &PWTinyGameLV14::zhuozi)
        .Field("shunxu", &PWTinyGameLV14::shunxu)
        .Field("pos1", &PWTinyGameLV14::pos1)
        .Field("pos2", &PWTinyGameLV14::pos2)
        .Field("fsm", &PWTinyGameLV14::fsm)
        .Field("LoseEventName", &PWTinyGameLV14::LoseEventName)
        .Field("WinEventName", &PWTinyGameLV14::WinEventName)
        .Method("startGame", &PWTinyGameLV14::startGame)
        .Method("overGame", &PWTinyGameLV14::overGame)
        .Method("winGame", &PWTinyGameLV14::winGame);
}

// Moves 0.6 local units per second: a 0.05 s frame shifts it by 0.03. The limit is tested before
// the move, so the obstacle is destroyed on the Update after it reaches it.
void PWLV14::Update() {
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->LocalPosition();
    if (p.x > kGoneX) {
        // Per 1/60 s of game time, so the speed is the same at any frame rate.
        p.x -= kSlidePerTick * engine::Time::DeltaTime() / kTick;
        t->LocalPosition(p);
    } else {
        engine::Destroy(GetGameObject());
    }
}

void PWLV14::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->GetGameObject()->CompareTag("Player"))
        return;
    if (!controller) {
        if (engine::GameObject* go = engine::GameObject::FindWithTag("GameController"))
            controller = go->GetComponent<PWTinyGameLV14>();
    }
    if (controller) {
        controller->overGame();
        // Stops the controller's Update until startGame enables it again.
        controller->Enabled(false);
    }
    engine::Destroy(GetGameObject());
}

void PWLV14::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<PWLV14>("PWLV14").Field("controller", &PWLV14::controller);
}
