#pragma once

#include <string>
#include <variant>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

/// The one argument a method called by name (from data or SendMessage) may take:
/// none, an int, a float, a flag, a text or an object.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

}  // namespace engine
