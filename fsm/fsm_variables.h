#pragma once

// Named, typed values of one state machine, and the global set every machine
// shares. Parameters bound to a variable hold it shared, so a binding never
// outlives its cell.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace fsm {

using Vector3 = engine::Vector3;

enum class VariableType { Int, Float, Bool, String, Vector3, Object, SceneObject };

/// The name used in data: "int", "float", "bool", "string", "vector3", "object", "sceneObject".
std::string_view VariableTypeName(VariableType type);
std::optional<VariableType> VariableTypeFromName(std::string_view name);

/// One variable. Reading it as another type than its own answers the type's
/// empty value; writing it as another type does nothing.
class FsmVariable {
public:
    using Value = std::variant<int, float, bool, std::string, Vector3, engine::Ref<engine::Object>>;

    FsmVariable(std::string name, VariableType type);

    const std::string& Name() const { return name_; }
    VariableType Type() const { return type_; }

    int Int() const;
    void Int(int value);
    float Float() const;
    void Float(float value);
    bool Bool() const;
    void Bool(bool value);
    const std::string& String() const;
    void String(std::string value);
    Vector3 Vector() const;
    void Vector(Vector3 value);
    /// Object and scene-object variables; none when unset or destroyed.
    engine::Ref<engine::Object> ObjectValue() const;
    void ObjectValue(engine::Ref<engine::Object> value);
    /// A loaded asset, kept alive by the variable.
    void ObjectValue(std::shared_ptr<engine::Object> asset);

    /// The value as text, for the debug view.
    std::string Text() const;

private:
    std::string name_;
    VariableType type_;
    Value value_;
    std::shared_ptr<engine::Object> keep_;
};

/// An ordered set of variables with unique names.
class FsmVariables {
public:
    /// Adds a variable; when one of that name exists, answers it if the type
    /// matches and none otherwise.
    std::shared_ptr<FsmVariable> Add(std::string name, VariableType type);
    /// The named variable, or none.
    std::shared_ptr<FsmVariable> Find(std::string_view name) const;
    /// The named variable when it has `type`, or none.
    std::shared_ptr<FsmVariable> Find(std::string_view name, VariableType type) const;

    const std::vector<std::shared_ptr<FsmVariable>>& All() const { return vars_; }
    void Clear() { vars_.clear(); }

private:
    std::vector<std::shared_ptr<FsmVariable>> vars_;
};

}  // namespace fsm
