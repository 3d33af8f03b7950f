#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the game's level actions (into the global action registry) and
/// their companion components TGAudioCtrl and TGFsmBroadcastEvent.
void RegisterFsmActionTypes(engine::TypeRegistry& registry);
