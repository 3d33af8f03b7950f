#pragma once

// What a player can do to a level right now, read off the live scene: the
// level checker explores these moves, and the tip panel's hotspot hint rings
// the objects they touch. Nothing here changes the level.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

struct LevelMove {
    enum class Kind {
        Click,       ///< a tap on `target`
        BagDrop,     ///< bag item `itemID` dragged from its cell `source` onto `target`
        SpriteDrop,  ///< the scene sprite `source` dragged onto `target`
        Wait,        ///< a second of game time, while the level runs on a clock
    };
    Kind kind = Kind::Click;
    engine::Ref<engine::GameObject> source;
    engine::Ref<engine::GameObject> target;
    int itemID = 0;

    /// "click Door", "drop item 3 on Lock", "drag Plank onto Gap", "wait 1 s".
    std::string Describe() const;
};

/// Every move the level offers now, in a fixed order (scene order, then the
/// bag's cells): a tap on each object a pointer ray reaches first at its
/// screen point and that has a click receiver (armed tap listeners, scene
/// buttons; of the HUD only the stage arrows, and the item pop-up's OK
/// button while an item waits there); each bag item onto each armed object
/// that takes it; each draggable scene sprite onto each armed sprite target;
/// and a wait while a level script runs on the clock.
std::vector<LevelMove> ListLevelMoves();

/// Whether a level script that changes the level as time passes is running
/// (a countdown, the dodging game, a moving landscape).
bool LevelRunsOnTheClock();

/// Where input scripts put a pointer on `object`: its position on screen
/// through the main camera. None without a main camera.
std::optional<engine::Vector2> ScreenPointOf(const engine::GameObject* object);
