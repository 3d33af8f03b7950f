/*
 * Marks the objects that offer a move with pulsing rings, run by a component on an object of its
 * own. Show creates that object and Update drives the rest: it counts the settle frames, locks
 * input and calls Ring once, then scales the rings until the time is up and destroys the object.
 * OnDestroy releases the lock, so it also comes off when the object goes early. g_showing ties the
 * static methods to the current hint.
 */
#include "game/hints/hotspot_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"
#include "framework/director/director.h"
#include "framework/input/vl_input_module.h"
#include "game/hints/level_moves.h"

namespace {

// One hint at a time; it lives on a scene object, so it goes with its level.
engine::Ref<HotspotHint> g_showing;

constexpr float kRingWorldSize = 1.6f;  // world units across
constexpr float kPulsesPerSecond = 2.0f;
constexpr float kPulse = 0.15f;
constexpr int kRingOrder = 500;  // above any room art

void LockInput(bool locked) {
    Vela::VLDirector* director = Vela::VLDirector::SP();
    if (Vela::VLInputModule* input = director ? director->VLInputModule() : nullptr)
        input->Ban(locked);
}

}  // namespace

std::vector<engine::GameObject*> HotspotHint::Targets() {
    std::vector<engine::GameObject*> targets;
    for (const LevelMove& move : ListLevelMoves()) {
        // One object can appear in several moves, say as a tap and as a drop target, but gets one
        // ring. A Wait move has no target and falls out here.
        engine::GameObject* target = move.target.Get();
        // Scene things only: the HUD's own buttons are in plain sight.
        if (!target || target->GetComponent<engine::RectTransform>() ||
            std::find(targets.begin(), targets.end(), target) != targets.end())
            continue;
        targets.push_back(target);
    }
    return targets;
}

void HotspotHint::Show() {
    // A second call replaces the running hint, so the settle frames and the ring time start again
    // from zero.
    if (Showing())
        engine::Destroy(g_showing->GetGameObject());
    engine::GameObject* host = engine::GameObject::Create("HotspotHint");
    g_showing = host->AddComponent<HotspotHint>();
}

std::vector<engine::GameObject*> HotspotHint::Ringed() {
    std::vector<engine::GameObject*> out;
    if (Showing()) {
        for (const auto& target : g_showing->targets_) {
            if (target)
                out.push_back(target.Get());
        }
    }
    return out;
}

void HotspotHint::Ring() {
    const std::vector<engine::GameObject*> targets = Targets();
    engine::Log::Info("hotspot hint: " + std::to_string(targets.size()) + " objects to touch");
    std::shared_ptr<engine::Sprite> loaded = engine::Resources::Load<engine::Sprite>(kRingSprite);
    engine::Ref<engine::Sprite> sprite(loaded.get());
    for (engine::GameObject* target : targets) {
        engine::GameObject* ring = engine::GameObject::Create("HotspotRing");
        ring->GetTransform()->SetParent(GetGameObject()->GetTransform(), false);
        // The position is taken once, after parenting, and Update changes the scale only, so a
        // ring does not follow a target that moves.
        ring->GetTransform()->Position(target->GetTransform()->Position());
        auto* renderer = ring->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SortingOrder(kRingOrder);
        rings_.emplace_back(ring);
        targets_.emplace_back(target);
    }
}

bool HotspotHint::Showing() {
    return static_cast<bool>(g_showing);
}

void HotspotHint::Update() {
    if (frames_ < kSettleFrames) {
        // A full-screen ad holds the game (time stands still) until it closes.
        if (engine::Time::TimeScale() <= 0)
            return;
        // This equality holds in one frame of the hint's life, so the lock and the rings are set
        // up once. Frames with time held are not counted: they return before the increment.
        if (++frames_ == kSettleFrames) {
            LockInput(true);
            locked_ = true;
            Ring();
        }
        return;
    }
    elapsed_ += engine::Time::DeltaTime();
    if (elapsed_ >= kSeconds) {
        engine::Destroy(GetGameObject());
        return;
    }
    const float base = kRingWorldSize;
    // A sine of two cycles a second around 1: at 0.125 s it peaks at 1.15, at 0.375 s it is lowest
    // at 0.85.
    const float pulse = 1 + kPulse * std::sin(elapsed_ * kPulsesPerSecond * 2 * 3.14159265f);
    for (const auto& ring : rings_) {
        engine::GameObject* go = ring.Get();
        auto* renderer = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
        engine::Sprite* sprite = renderer ? renderer->GetSprite().Get() : nullptr;
        if (!sprite)
            continue;
        // Dividing by the sprite's own width makes the ring size independent of the art: a sprite
        // 3.2 units wide gets 1.6 / 3.2 = 0.5, or 0.575 at the peak. The lower bound of 0.01
        // avoids a division by zero.
        const float across = std::max(sprite->BoundsWidth(), 0.01f);
        const float scale = base / across * pulse;
        go->GetTransform()->LocalScale({scale, scale, 1});
    }
}

void HotspotHint::OnDestroy() {
    // When Show replaces a hint, g_showing may already point to the new one by the time the old
    // one gets here, and must then stay.
    if (g_showing.Get() == this)
        g_showing = nullptr;
    // A hint destroyed while still waiting has not locked anything, so it leaves a ban set by
    // other code in place.
    if (locked_)
        LockInput(false);
}

void HotspotHint::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<HotspotHint>("HotspotHint");
}
