/*
 * Works out the moves open to the player at this moment: taps, bag items dropped on targets,
 * sprites dragged onto targets, and waiting. ListLevelMoves collects the active objects of the
 * level's scene and of the kept scene, filters them by component and handler, and casts a ray at
 * each candidate to see whether a pointer would reach it. The rays share one path, ScreenPointOf
 * and then FirstHitAt; TapReaches, DropReaches and Covers differ in how they judge the hit.
 * Nothing is clicked or dropped on the way.
 */
#include "game/hints/level_moves.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/events/event_camera.h"
#include "engine/events/event_data.h"
#include "engine/events/event_handlers.h"
#include "engine/events/event_system.h"
#include "engine/events/execute_events.h"
#include "engine/events/raycast_result.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_registry.h"
#include "framework/widgets/vl_button_scale.h"
#include "framework/widgets/vl_event_trigger_listener.h"
#include "game/drag/kx_trigger_listener.h"
#include "game/drag/sprite_drop_com.h"
#include "game/drag/tg_item_drop_component.h"
#include "game/levels/pw_tiny_game_lv14.h"
#include "game/panels/bag_item.h"
#include "game/panels/bag_item_panel.h"
#include "game/panels/game_ui.h"

namespace {

using engine::GameObject;

// Level scripts that change the level as time passes: while one runs,
// waiting is a move of its own.
constexpr std::string_view kClockScripts[] = {"Hp_12Level", "PWTinyGameLV14", "PWLV14",
                                              "PWtrainWindow"};

// Visits a parent before its children, which gives the lists their scene order. An inactive object
// cuts off its whole subtree. The visitor must not add or remove children, since the loop reads
// them by index.
void Walk(GameObject* object, const std::function<void(GameObject*)>& visit) {
    if (!object || !object->ActiveInHierarchy())
        return;
    visit(object);
    engine::Transform* t = object->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        Walk(t->GetChild(i)->GetGameObject(), visit);
}

// Active objects of the level's scene, in scene order.
std::vector<GameObject*> SceneObjects() {
    std::vector<GameObject*> out;
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        Walk(root, [&](GameObject* o) { out.push_back(o); });
    return out;
}

// Active objects kept across loads (the UI canvas with the HUD and panels).
std::vector<GameObject*> KeptObjects() {
    std::vector<GameObject*> out;
    for (GameObject* root : engine::World::Get().Roots(engine::World::kKeptScene))
        Walk(root, [&](GameObject* o) { out.push_back(o); });
    return out;
}

template <class T>
bool Live(const T* behaviour) {
    // Null is allowed, so callers can pass the result of a lookup or an empty reference directly.
    return behaviour && behaviour->IsActiveAndEnabled();
}

// The first object a pointer ray at `object`'s screen point hits, or null.
GameObject* FirstHitAt(const GameObject* object) {
    engine::EventSystem* events = engine::EventSystem::Current();
    std::optional<engine::Vector2> point = ScreenPointOf(object);
    if (!events || !point)
        return nullptr;
    // Press and current position are the same point, as in a tap without movement. One point
    // stands for the whole object, so an object covered there counts as out of reach even if its
    // edges are free.
    engine::PointerEventData data{engine::Ref<engine::EventSystem>(events)};
    data.position = *point;
    data.pressPosition = *point;
    static std::vector<engine::RaycastResult> results;  // reused: called for every candidate
    results.clear();
    events->RaycastAll(data, results);
    return results.empty() ? nullptr : results.front().gameObject.Get();
}

// Whether a tap at the object's point reaches it as its click receiver.
bool TapReaches(GameObject* object) {
    GameObject* hit = FirstHitAt(object);
    // The hit may be a child without a click handler of its own; the handler search then leads up
    // to the receiver, which has to be this very object.
    return hit &&
           engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(hit) == object;
}

// Whether a drop at the object's point lands on it (its own or a parent's target).
template <class Target>
bool DropReaches(GameObject* object) {
    // Climbs from the hit towards the root. If the ray hits Knob, a child of the target Door, and
    // Knob is no target itself, the next step finds Door and the drop counts. The identity test
    // comes before the component test because the object is a target too and would otherwise
    // reject itself.
    for (GameObject* o = FirstHitAt(object); o;) {
        if (o == object)
            return true;
        if (o->GetComponent<Target>())
            return false;  // another target takes it first
        engine::Transform* parent = o->GetTransform()->Parent();
        o = parent ? parent->GetGameObject() : nullptr;
    }
    return false;
}

// Whether `hit` is `object` or lies inside it.
bool Covers(const GameObject* object, GameObject* hit) {
    for (GameObject* o = hit; o;) {
        if (o == object)
            return true;
        engine::Transform* parent = o->GetTransform()->Parent();
        o = parent ? parent->GetGameObject() : nullptr;
    }
    return false;
}

// A listener without handlers does not count, as a tap on it would do nothing. TGClickArming adds
// such a handler, so an object it has armed is found here.
bool HasClickReceiver(GameObject* object) {
    for (auto* listener : object->GetComponents<Vela::VLEventTriggerListener>()) {
        if (Live(listener) && listener->OnClick.Count() > 0)
            return true;
    }
    for (auto* listener : object->GetComponents<KXTriggerListener>()) {
        if (Live(listener) && listener->onClick.Count() > 0)
            return true;
    }
    for (auto* button : object->GetComponents<Vela::NuoButtonScale>()) {
        if (Live(button) && button->interactable())
            return true;
    }
    return false;
}

bool IsSpriteDragSource(GameObject* object) {
    for (auto* listener : object->GetComponents<KXTriggerListener>()) {
        if (Live(listener) && listener->onBeginDrag.Count() > 0)
            return true;
    }
    return false;
}

bool RunsOnTheClock(GameObject* object) {
    // While isgo is false this rules out the whole object, whatever other scripts it carries.
    if (auto* dodge = object->GetComponent<PWTinyGameLV14>(); dodge && !dodge->isgo)
        return false;  // waiting for its start
    const engine::TypeRegistry& types = engine::TypeRegistry::Main();
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        auto* behaviour = dynamic_cast<engine::Behaviour*>(object->ComponentAt(i));
        const engine::TypeInfo* info = behaviour ? types.Of(*behaviour) : nullptr;
        // Scripts are matched by their registered type name, so an entry in kClockScripts has to
        // equal the name given to the type registry. A component that is no Behaviour, or whose
        // type is not registered, has no info and is skipped.
        if (info && Live(behaviour) &&
            std::find(std::begin(kClockScripts), std::end(kClockScripts), info->name) !=
                std::end(kClockScripts))
            return true;
    }
    return false;
}

void AddUIButton(std::vector<LevelMove>& moves, const Vela::VLButtonScale* button) {
    if (!Live(button) || !button->interactable())
        return;
    GameObject* go = button->GetGameObject();
    if (TapReaches(go))
        moves.push_back({LevelMove::Kind::Click, nullptr, go, 0});
}

}  // namespace

// An empty reference reads as "nothing", so a move can be described without checking it first. A
// bag move with item 7 and target Door gives "drop item 7 on Door".
std::string LevelMove::Describe() const {
    const std::string to = target ? target->Name() : std::string("nothing");
    switch (kind) {
        case Kind::Click:
            return "click " + to;
        case Kind::BagDrop:
            return "drop item " + std::to_string(itemID) + " on " + to;
        case Kind::SpriteDrop:
            return "drag " + (source ? source->Name() : std::string("nothing")) + " onto " + to;
        case Kind::Wait:
            return "wait 1 s";
    }
    return {};
}

bool LevelRunsOnTheClock() {
    for (GameObject* o : SceneObjects()) {
        if (RunsOnTheClock(o))
            return true;
    }
    return false;
}

std::optional<engine::Vector2> ScreenPointOf(const GameObject* object) {
    static std::unique_ptr<engine::IEventCamera> adapter;
    engine::IEventCamera* camera =
        engine::EventCameraOf(GameObject::FindWithTag("MainCamera"), adapter);
    // Without a main camera no object has a screen point, so every ray test fails and
    // ListLevelMoves can return a Wait move at most.
    if (!camera || !object)
        return std::nullopt;
    return camera->EventWorldToScreen(object->GetTransform()->Position());
}

// The order is fixed: scene taps, HUD and pop-up buttons, bag drops, sprite drags, then the wait.
// Objects are held as plain pointers throughout, so nothing may be destroyed while the list is
// built.
std::vector<LevelMove> ListLevelMoves() {
    std::vector<LevelMove> moves;
    const std::vector<GameObject*> scene = SceneObjects();
    const std::vector<GameObject*> kept = KeptObjects();

    bool clock = false;
    for (GameObject* o : scene) {
        if (HasClickReceiver(o) && TapReaches(o))
            moves.push_back({LevelMove::Kind::Click, nullptr, o, 0});
        // One running script is enough: once clock is true, the remaining objects are no longer
        // checked, and a single Wait is added at the end.
        clock = clock || RunsOnTheClock(o);
    }
    // Of the kept objects only these three buttons are offered as taps, not every button on the
    // canvas.
    for (GameObject* o : kept) {
        if (auto* hud = o->GetComponent<GameUI>()) {
            AddUIButton(moves, hud->PreStageBtn.Get());
            AddUIButton(moves, hud->NextStageBtn.Get());
        }
        if (auto* popUp = o->GetComponent<BagItemPanel>())
            AddUIButton(moves, popUp->okBtn.Get());
    }

    // Drop targets are gathered first because each bag cell and each drag source is then paired
    // with all of them. A target without a drop handler is left out, as a drop there would have no
    // effect.
    std::vector<TGItemDropComponent*> itemTargets;
    std::vector<SpriteDropCom*> spriteTargets;
    for (GameObject* o : scene) {
        for (auto* drop : o->GetComponents<TGItemDropComponent>()) {
            if (drop->RaycasetValid && drop->OnDropHandle.Count() > 0)
                itemTargets.push_back(drop);
        }
        for (auto* drop : o->GetComponents<SpriteDropCom>()) {
            if (Live(drop) && drop->RaycasetValid && drop->OnDropHandle.Count() > 0)
                spriteTargets.push_back(drop);
        }
    }
    for (GameObject* o : kept) {
        auto* cell = o->GetComponent<BagItem>();
        // Covers accepts a hit on a child of the cell, such as a picture inside it.
        if (!cell || cell->PileNum() <= 0 || !Covers(o, FirstHitAt(o)))
            continue;  // an empty cell, or one under a panel
        const auto& uses = cell->Vo().UseTarget;
        for (TGItemDropComponent* drop : itemTargets) {
            GameObject* target = drop->GetGameObject();
            // Targets are matched by object name, so one item can yield several moves: with Door
            // in UseTarget and two reachable objects called Door, the cell adds two.
            if (std::find(uses.begin(), uses.end(), target->Name()) != uses.end() &&
                DropReaches<TGItemDropComponent>(target))
                moves.push_back({LevelMove::Kind::BagDrop, o, target, cell->ID()});
        }
    }
    for (GameObject* o : scene) {
        // Unlike a bag cell, a drag source has to be hit itself; a child in front of it rules it
        // out.
        if (!IsSpriteDragSource(o) || FirstHitAt(o) != o)
            continue;
        for (SpriteDropCom* drop : spriteTargets) {
            GameObject* target = drop->GetGameObject();
            // An object can be both source and target, and dragging it onto itself is no move.
            if (target != o && DropReaches<SpriteDropCom>(target))
                moves.push_back({LevelMove::Kind::SpriteDrop, o, target, 0});
        }
    }
    if (clock)
        moves.push_back({LevelMove::Kind::Wait, nullptr, nullptr, 0});
    return moves;
}
