/*
 * Stores named values whose type is fixed at construction. The typed setters write only when the
 * type matches and the getters probe the variant, so the held alternative agrees with type_ and a
 * value is never converted. FsmVariables hands out shared cells: everyone who looked up a name
 * works on the same value, and a cell lives on for its holders after the set is cleared.
 */
#include "fsm/fsm_variables.h"

#include <array>
#include <cstdio>
#include <utility>

namespace fsm {
namespace {

// Both name lookups scan this table, so a new type needs a row here and a larger array size.
constexpr std::array<std::pair<VariableType, std::string_view>, 7> kTypeNames{{
    {VariableType::Int, "int"},
    {VariableType::Float, "float"},
    {VariableType::Bool, "bool"},
    {VariableType::String, "string"},
    {VariableType::Vector3, "vector3"},
    {VariableType::Object, "object"},
    {VariableType::SceneObject, "sceneObject"},
}};

// The literal's own type picks the variant alternative: 0 gives int, 0.0f gives float, false gives
// bool. Object and SceneObject share one alternative, so only type_ tells them apart.
FsmVariable::Value InitialValue(VariableType type) {
    switch (type) {
        case VariableType::Int:
            return 0;
        case VariableType::Float:
            return 0.0f;
        case VariableType::Bool:
            return false;
        case VariableType::String:
            return std::string();
        case VariableType::Vector3:
            return Vector3{};
        case VariableType::Object:
        case VariableType::SceneObject:
            return engine::Ref<engine::Object>();
    }
    return 0;
}

std::string FloatText(float f) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 2.0 prints as 2, 0.5 as 0.5 and
    // 1234567 as 1.23457e+06, well within the buffer.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

}  // namespace

std::string_view VariableTypeName(VariableType type) {
    for (const auto& [t, name] : kTypeNames) {
        if (t == type)
            return name;
    }
    return "?";
}

std::optional<VariableType> VariableTypeFromName(std::string_view name) {
    for (const auto& [t, n] : kTypeNames) {
        if (n == name)
            return t;
    }
    return std::nullopt;
}

FsmVariable::FsmVariable(std::string name, VariableType type)
    : name_(std::move(name)), type_(type), value_(InitialValue(type)) {}

int FsmVariable::Int() const {
    const int* v = std::get_if<int>(&value_);
    return v ? *v : 0;
}
void FsmVariable::Int(int value) {
    // Calling Int(3) on a Float variable leaves it unchanged rather than storing 3.0; the other
    // setters follow the same rule.
    if (type_ == VariableType::Int)
        value_ = value;
}

float FsmVariable::Float() const {
    const float* v = std::get_if<float>(&value_);
    return v ? *v : 0.0f;
}
void FsmVariable::Float(float value) {
    if (type_ == VariableType::Float)
        value_ = value;
}

bool FsmVariable::Bool() const {
    const bool* v = std::get_if<bool>(&value_);
    return v ? *v : false;
}
void FsmVariable::Bool(bool value) {
    if (type_ == VariableType::Bool)
        value_ = value;
}

const std::string& FsmVariable::String() const {
    static const std::string empty;
    const std::string* v = std::get_if<std::string>(&value_);
    return v ? *v : empty;
}
void FsmVariable::String(std::string value) {
    if (type_ == VariableType::String)
        value_ = std::move(value);
}

Vector3 FsmVariable::Vector() const {
    const Vector3* v = std::get_if<Vector3>(&value_);
    return v ? *v : Vector3{};
}
void FsmVariable::Vector(Vector3 value) {
    if (type_ == VariableType::Vector3)
        value_ = value;
}

engine::Ref<engine::Object> FsmVariable::ObjectValue() const {
    const auto* v = std::get_if<engine::Ref<engine::Object>>(&value_);
    return v ? *v : engine::Ref<engine::Object>();
}
void FsmVariable::ObjectValue(engine::Ref<engine::Object> value) {
    if (type_ != VariableType::Object && type_ != VariableType::SceneObject)
        return;
    value_ = value;
    // This overload takes no ownership: once the held asset is released, the new reference lasts
    // only as long as somebody else keeps its object.
    keep_.reset();
}

void FsmVariable::ObjectValue(std::shared_ptr<engine::Object> asset) {
    if (type_ != VariableType::Object && type_ != VariableType::SceneObject)
        return;
    // The raw pointer is read before the move empties the argument; a null asset clears both the
    // reference and the ownership.
    value_ = engine::Ref<engine::Object>(asset.get());
    keep_ = std::move(asset);
}

std::string FsmVariable::Text() const {
    switch (type_) {
        case VariableType::Int:
            return std::to_string(Int());
        case VariableType::Float:
            return FloatText(Float());
        case VariableType::Bool:
            return Bool() ? "true" : "false";
        case VariableType::String:
            return "\"" + String() + "\"";
        case VariableType::Vector3: {
            Vector3 v = Vector();
            return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ", " + FloatText(v.z) + ")";
        }
        case VariableType::Object:
        case VariableType::SceneObject: {
            auto obj = ObjectValue();
            return obj ? "'" + obj->Name() + "'" : "none";
        }
    }
    return {};
}

std::shared_ptr<FsmVariable> FsmVariables::Add(std::string name, VariableType type) {
    if (auto existing = Find(name)) {
        // Handing back the existing cell keeps earlier bindings valid: adding an int Hp twice
        // gives one cell, adding it as float gives null.
        return existing->Type() == type ? existing : nullptr;
    }
    vars_.push_back(std::make_shared<FsmVariable>(std::move(name), type));
    return vars_.back();
}

std::shared_ptr<FsmVariable> FsmVariables::Find(std::string_view name) const {
    for (const auto& v : vars_) {
        if (v->Name() == name)
            return v;
    }
    return nullptr;
}

std::shared_ptr<FsmVariable> FsmVariables::Find(std::string_view name, VariableType type) const {
    // A wrong type and a missing name both give null; the one-argument Find tells them apart.
    auto v = Find(name);
    return v && v->Type() == type ? v : nullptr;
}

}  // namespace fsm
