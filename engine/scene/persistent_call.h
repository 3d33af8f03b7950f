#pragma once

#include <string>

#include "engine/core/message_arg.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

/// A call named in data: a method of a component type on a target object, with an
/// optional argument. Buttons' click lists and similar hooks hold these. In a file:
///   {"target": {"ref": 3}, "method": "StageScene.ClickNextStage", "argument": 2}
/// "target" defaults to the object the field belongs to; a method without a type
/// ("CloseView") is called on every component of the target that has it.
struct PersistentCall {
    Ref<GameObject> target;
    std::string type;    // component type name; empty: every component with the method
    std::string method;  // registered method name
    MessageArg argument;

    /// Calls it through the main type registry. False (with a log line) when the target
    /// is gone or has no such method.
    bool Invoke() const;
};

}  // namespace engine
