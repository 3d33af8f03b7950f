#pragma once

// Internal to the fsm module: setting a variable from its authored value.

#include <string>

#include "engine/scene/scene_def.h"

namespace fsm {

class FsmBindContext;
class FsmVariable;

/// Sets `var` from `value`; false with `error` when the value does not fit the type.
bool ApplyAuthoredValue(FsmVariable& var, const engine::FieldValue& value,
                        const FsmBindContext& context, std::string& error);

}  // namespace fsm
