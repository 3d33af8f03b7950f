#pragma once

// Typed action parameters. Each is set from data when its machine is built:
// a constant, a binding to a variable, or "none" (a binding that names no
// variable), which reads as the type's empty value and is told apart from a
// default by IsNone().

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "fsm/fsm_variables.h"

namespace fsm {

class FsmStateAction;
class StateMachine;

enum class ParamKind {
    Int,
    Float,
    Bool,
    String,
    Vector3,
    Object,
    Event,
    EventTarget,
    TargetObject,
    FsmComponent
};

/// Name used in messages: "int", "event target", ...
std::string_view ParamKindName(ParamKind kind);

class FsmParam {
public:
    virtual ~FsmParam() = default;
    virtual ParamKind Kind() const = 0;
    /// The designer chose a variable binding and named no variable.
    bool IsNone() const { return none_; }

protected:
    bool none_ = false;
};

/// A value parameter: a constant or a variable of the matching type.
template <class T, VariableType VT, ParamKind PK>
class FsmValueParam : public FsmParam {
public:
    FsmValueParam() = default;
    FsmValueParam(T value) : constant_(std::move(value)) {}
    static FsmValueParam None() {
        FsmValueParam p;
        p.none_ = true;
        return p;
    }

    ParamKind Kind() const override { return PK; }
    static constexpr VariableType kVariableType = VT;

    /// The bound variable's value, else the constant; the empty value when none.
    T Value() const {
        if (!var_)
            return constant_;
        if constexpr (VT == VariableType::Int)
            return var_->Int();
        else if constexpr (VT == VariableType::Float)
            return var_->Float();
        else if constexpr (VT == VariableType::Bool)
            return var_->Bool();
        else if constexpr (VT == VariableType::String)
            return var_->String();
        else
            return var_->Vector();
    }
    /// Writes the bound variable, else the constant; a none parameter ignores it.
    void Value(T value) {
        if (none_)
            return;
        if (!var_) {
            constant_ = std::move(value);
            return;
        }
        if constexpr (VT == VariableType::Int)
            var_->Int(value);
        else if constexpr (VT == VariableType::Float)
            var_->Float(value);
        else if constexpr (VT == VariableType::Bool)
            var_->Bool(value);
        else if constexpr (VT == VariableType::String)
            var_->String(std::move(value));
        else
            var_->Vector(value);
    }

    bool IsBound() const { return var_ != nullptr; }
    const std::shared_ptr<FsmVariable>& Variable() const { return var_; }

    void Bind(std::shared_ptr<FsmVariable> var) {
        var_ = std::move(var);
        none_ = false;
    }
    void SetNone() {
        var_.reset();
        constant_ = T{};
        none_ = true;
    }
    void SetConstant(T value) {
        var_.reset();
        none_ = false;
        constant_ = std::move(value);
    }

private:
    T constant_{};
    std::shared_ptr<FsmVariable> var_;
};

using FsmInt = FsmValueParam<int, VariableType::Int, ParamKind::Int>;
using FsmFloat = FsmValueParam<float, VariableType::Float, ParamKind::Float>;
using FsmBool = FsmValueParam<bool, VariableType::Bool, ParamKind::Bool>;
using FsmString = FsmValueParam<std::string, VariableType::String, ParamKind::String>;
using FsmVector3 = FsmValueParam<Vector3, VariableType::Vector3, ParamKind::Vector3>;

/// A reference to an asset, restricted to one asset kind ("Sprite") when the
/// kind is given; authored as its resource path or bound to an object variable.
class FsmObject : public FsmParam {
public:
    explicit FsmObject(std::string kind = {}) : kind_(std::move(kind)) {}
    ParamKind Kind() const override { return ParamKind::Object; }

    const std::string& AssetKind() const { return kind_; }
    engine::Ref<engine::Object> Value() const { return var_ ? var_->ObjectValue() : constant_; }
    template <class T>
    engine::Ref<T> As() const {
        return Value().template As<T>();
    }
    void Value(engine::Ref<engine::Object> value);

    void Bind(std::shared_ptr<FsmVariable> var);
    void SetNone();
    void SetConstant(engine::Ref<engine::Object> value);
    /// A loaded asset, kept alive by the parameter.
    void SetConstant(std::shared_ptr<engine::Object> asset);

private:
    std::string kind_;
    engine::Ref<engine::Object> constant_;
    std::shared_ptr<engine::Object> keep_;
    std::shared_ptr<FsmVariable> var_;
};

/// One of the machine's events, by name; none when empty.
class FsmEvent : public FsmParam {
public:
    FsmEvent() { none_ = true; }
    FsmEvent(std::string name) : name_(std::move(name)) { none_ = name_.empty(); }
    ParamKind Kind() const override { return ParamKind::Event; }

    const std::string& Name() const { return name_; }
    void Name(std::string name) {
        name_ = std::move(name);
        none_ = name_.empty();
    }

private:
    std::string name_;
};

/// A scene object: the machine's own object unless another is chosen.
/// Authored as "owner" (the default), an object reference, or {"var": name}
/// naming a scene-object variable.
class FsmOwnerDefault : public FsmParam {
public:
    ParamKind Kind() const override { return ParamKind::TargetObject; }

    bool UsesOwner() const { return useOwner_; }
    /// The chosen object (not the owner); may be none.
    engine::Ref<engine::Object> Chosen() const { return var_ ? var_->ObjectValue() : object_; }

    void SetOwner();
    void SetObject(engine::Ref<engine::Object> object);
    void Bind(std::shared_ptr<FsmVariable> var);
    void SetNone();

private:
    bool useOwner_ = true;
    engine::Ref<engine::Object> object_;
    std::shared_ptr<FsmVariable> var_;
};

/// A reference to an FSM component in the scene: an object and, optionally,
/// the FSM name on it (the object's first FSM otherwise).
class FsmComponentRef : public FsmParam {
public:
    ParamKind Kind() const override { return ParamKind::FsmComponent; }

    bool IsSet() const { return set_; }
    const FsmOwnerDefault& Object() const { return object_; }
    FsmOwnerDefault& Object() { return object_; }
    const std::string& FsmName() const { return fsmName_; }

    void Set(FsmOwnerDefault object, std::string fsmName);
    void SetNone();

private:
    bool set_ = false;
    FsmOwnerDefault object_;
    std::string fsmName_;
};

/// Who receives an event: this machine, the machines of an object (all, or
/// the one of a given name), one FSM component, or every running machine.
class FsmEventTarget : public FsmParam {
public:
    enum class Target { Self, GameObject, FsmComponent, Broadcast };
    ParamKind Kind() const override { return ParamKind::EventTarget; }

    Target target = Target::Self;
    FsmOwnerDefault gameObject;    // Target::GameObject
    std::string fsmName;           // Target::GameObject: only machines of this name
    FsmComponentRef fsmComponent;  // Target::FsmComponent
};

/// The parameters an action declares, by name, in declaration order.
class FsmParamList {
public:
    struct Entry {
        std::string_view name;
        FsmParam* param;
    };
    FsmParamList& operator()(std::string_view name, FsmParam& param) {
        entries_.push_back({name, &param});
        return *this;
    }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace fsm
