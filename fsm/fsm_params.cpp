/*
 * Switches action parameters between their modes: a constant, a bound variable, the machine's own
 * object or none. The getters look at the variable before the stored object, so each mode setter
 * clears what the other modes left behind and sets the flags again, and no stale value shows
 * through after a switch.
 */
#include "fsm/fsm_params.h"

namespace fsm {

std::string_view ParamKindName(ParamKind kind) {
    switch (kind) {
        case ParamKind::Int:
            return "int";
        case ParamKind::Float:
            return "float";
        case ParamKind::Bool:
            return "bool";
        case ParamKind::String:
            return "string";
        case ParamKind::Vector3:
            return "vector3";
        case ParamKind::Object:
            return "object";
        case ParamKind::Event:
            return "event";
        case ParamKind::EventTarget:
            return "event target";
        case ParamKind::TargetObject:
            return "target object";
        case ParamKind::FsmComponent:
            return "FSM component";
    }
    return "?";
}

void FsmObject::Value(engine::Ref<engine::Object> value) {
    if (none_)
        return;
    if (var_)
        var_->ObjectValue(std::move(value));
    else
        constant_ = std::move(value);
}

void FsmObject::Bind(std::shared_ptr<FsmVariable> var) {
    var_ = std::move(var);
    keep_.reset();
    constant_ = {};
    none_ = false;
}

void FsmObject::SetNone() {
    var_.reset();
    keep_.reset();
    constant_ = {};
    none_ = true;
}

void FsmObject::SetConstant(engine::Ref<engine::Object> value) {
    var_.reset();
    keep_.reset();
    none_ = false;
    constant_ = std::move(value);
}

void FsmObject::SetConstant(std::shared_ptr<engine::Object> asset) {
    SetConstant(engine::Ref<engine::Object>(asset.get()));
    // Must come after the Ref overload, which resets keep_: set earlier, the asset could lose its
    // owner at once, as the Ref alone does not keep it alive.
    keep_ = std::move(asset);
}

void FsmOwnerDefault::SetOwner() {
    useOwner_ = true;
    object_ = {};
    var_.reset();
    none_ = false;
}

void FsmOwnerDefault::SetObject(engine::Ref<engine::Object> object) {
    useOwner_ = false;
    // An empty reference here means no object; it does not fall back to the owner, since useOwner_
    // is off.
    object_ = std::move(object);
    var_.reset();
    none_ = false;
}

void FsmOwnerDefault::Bind(std::shared_ptr<FsmVariable> var) {
    useOwner_ = false;
    object_ = {};
    var_ = std::move(var);
    none_ = false;
}

void FsmOwnerDefault::SetNone() {
    useOwner_ = false;
    object_ = {};
    var_.reset();
    none_ = true;
}

void FsmComponentRef::Set(FsmOwnerDefault object, std::string fsmName) {
    object_ = std::move(object);
    fsmName_ = std::move(fsmName);
    set_ = true;
    none_ = false;
}

void FsmComponentRef::SetNone() {
    object_ = {};
    fsmName_.clear();
    // The cleared object_ is back to its default, which uses the owner, so it is set_ that stops a
    // lookup from landing there.
    set_ = false;
    none_ = true;
}

}  // namespace fsm
