#pragma once

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class FsmSpriteDrog;

/// The scene sprite drag in progress. Its pieces may vanish before the finger
/// lifts (the level ends mid-drag): the copy reads as null, the action as expired.
struct KIVADragItem {
    /// The copy sprite that follows the finger.
    engine::Ref<engine::GameObject> drogGo;
    /// The action that started the drag; expires with its state machine.
    std::weak_ptr<FsmSpriteDrog> spDrog;
    /// The bag item the dragged object stands for.
    int itemID = 0;
};
