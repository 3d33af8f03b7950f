/*
 * Hands the type registry to HotspotHint, which registers itself there.
 */
#include "game/hints/register_hint_types.h"

#include "game/hints/hotspot_hint.h"

void RegisterHintTypes(engine::TypeRegistry& registry) {
    HotspotHint::RegisterType(registry);
}
