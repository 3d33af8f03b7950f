// CallMethod: calls a component method by name.

#include "fsm/actions/call_method.h"

#include "engine/core/game_object.h"
#include "engine/core/message_arg.h"
#include "engine/scene/type_registry.h"

namespace fsm {

// Calls a method by name on a resolved object, on enter and, with everyFrame, on each update. Call
// resolves the object, packs the parameter that argType picks into a MessageArg, then sends it to
// the whole object or invokes it on one named component. Failures are logged and do not keep the
// action from finishing.
void CallMethod::Reset() {
    gameObject = FsmOwnerDefault();
    component = std::string();
    method = std::string();
    argType = std::string("none");
    intArg = 0;
    floatArg = 0.0f;
    boolArg = false;
    stringArg = std::string();
    objectArg = FsmOwnerDefault();
    everyFrame = false;
}

void CallMethod::OnEnter() {
    Call();
    if (!everyFrame.Value())
        Finish();
}

void CallMethod::Call() {
    engine::GameObject* go = ResolveObject(gameObject);
    if (!go) {
        LogWarning("gameObject names no object; '" + method.Value() + "' not called");
        return;
    }
    // Stays as constructed when argType is "none" or empty, which stands for no argument.
    engine::MessageArg arg;
    const std::string& type = argType.Value();
    if (type == "int")
        arg = intArg.Value();
    else if (type == "float")
        arg = floatArg.Value();
    else if (type == "bool")
        arg = boolArg.Value();
    else if (type == "string")
        arg = stringArg.Value();
    else if (type == "object") {
        arg = engine::Ref<engine::Object>(objectArg.UsesOwner() ? static_cast<engine::Object*>(go)
                                                                : objectArg.Chosen().Get());
    } else if (!type.empty() && type != "none") {
        // Returns before any call, so a misspelt argType does not run the method without its
        // argument.
        LogWarning("unknown argType '" + type + "'; '" + method.Value() + "' not called");
        return;
    }

    if (component.Value().empty()) {
        if (!go->SendMessage(method.Value(), arg, false)) {
            LogWarning("no component of '" + go->Name() + "' has a method '" + method.Value() +
                       "' taking this argument");
        }
        return;
    }
    const auto& types = engine::TypeRegistry::Main();
    for (std::size_t i = 0; i < go->ComponentCount(); ++i) {
        engine::Component* c = go->ComponentAt(i);
        // Null for a component whose type is not registered; such components are passed over.
        const engine::TypeInfo* info = types.Of(*c);
        if (!info || info->name != component.Value())
            continue;
        if (!types.Invoke(*c, method.Value(), arg)) {
            LogWarning("'" + component.Value() + "." + method.Value() +
                       "' could not be called with this argument");
        }
        // The first component of the type ends the search even when Invoke failed, so a second one
        // of the same type is not tried.
        return;
    }
    LogWarning("'" + go->Name() + "' has no component '" + component.Value() + "'");
}

}  // namespace fsm
