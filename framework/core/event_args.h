#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Vela {

/// A plain record passed by shared pointer (clones and data objects of the game).
/// It remembers its type so that reading it back as another type gives none.
struct VLSharedValue {
    std::shared_ptr<const void> object;
    const std::type_info* type = nullptr;
};

/// One loosely typed argument: nothing, a flag, a number, a text, an engine object
/// or a shared plain record.
class VLArg {
public:
    using Value = std::variant<std::monostate, bool, int, float, std::string,
                               engine::Ref<engine::Object>, VLSharedValue>;

    VLArg() = default;
    VLArg(bool v) : value_(v) {}
    VLArg(int v) : value_(v) {}
    VLArg(float v) : value_(v) {}
    VLArg(const char* v) : value_(std::string(v)) {}
    VLArg(std::string v) : value_(std::move(v)) {}
    VLArg(std::string_view v) : value_(std::string(v)) {}
    template <class T>
    VLArg(const engine::Ref<T>& ref) : value_(engine::Ref<engine::Object>(AsObject(ref))) {}
    template <class T>
    VLArg(T* object)
        : value_(engine::Ref<engine::Object>(const_cast<std::remove_const_t<T>*>(object))) {
        // Any other pointer would silently turn into a bool.
        static_assert(std::is_base_of_v<engine::Object, T>, "pass plain records by shared_ptr");
    }
    template <class T>
    VLArg(std::shared_ptr<T> record)
        : value_(VLSharedValue{std::shared_ptr<const void>(std::move(record)), &typeid(T)}) {}

    const Value& Get() const { return value_; }
    bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }

private:
    template <class T>
    static engine::Object* AsObject(const engine::Ref<T>& ref) {
        return const_cast<engine::Object*>(ref.Identity());
    }
    Value value_;
};

/// The ordered array of loosely typed values handed to an event's handlers.
/// Each tag fixes what its array holds; a reader asks for the type it expects and
/// gets none for a missing position or a value of another type, never a crash.
class VLEventArgs {
public:
    VLEventArgs() = default;
    VLEventArgs(std::initializer_list<VLArg> values) : values_(values) {}

    std::size_t Count() const { return values_.size(); }
    bool Empty() const { return values_.empty(); }
    void Add(VLArg value) { values_.push_back(std::move(value)); }
    const VLArg* At(std::size_t index) const {
        return index < values_.size() ? &values_[index] : nullptr;
    }

    std::optional<bool> GetBool(std::size_t index) const { return Read<bool>(index); }
    std::optional<int> GetInt(std::size_t index) const { return Read<int>(index); }
    std::optional<float> GetFloat(std::size_t index) const { return Read<float>(index); }
    /// The text, or nullptr when the value is not a text.
    const std::string* GetString(std::size_t index) const {
        const VLArg* arg = At(index);
        return arg ? std::get_if<std::string>(&arg->Get()) : nullptr;
    }
    /// The engine object as T; empty when absent, destroyed or not a T.
    template <class T = engine::Object>
    engine::Ref<T> GetObject(std::size_t index) const {
        const VLArg* arg = At(index);
        const auto* ref = arg ? std::get_if<engine::Ref<engine::Object>>(&arg->Get()) : nullptr;
        if (ref == nullptr)
            return {};
        if constexpr (std::is_same_v<T, engine::Object>) {
            return *ref;
        } else {
            return ref->template As<T>();
        }
    }
    /// The shared record, only if it was passed as exactly a shared_ptr<T>.
    template <class T>
    std::shared_ptr<const T> GetShared(std::size_t index) const {
        const VLArg* arg = At(index);
        const auto* shared = arg ? std::get_if<VLSharedValue>(&arg->Get()) : nullptr;
        if (shared == nullptr || shared->type == nullptr ||
            *shared->type != typeid(std::remove_const_t<T>)) {
            return nullptr;
        }
        return std::static_pointer_cast<const T>(shared->object);
    }

private:
    template <class T>
    std::optional<T> Read(std::size_t index) const {
        const VLArg* arg = At(index);
        if (arg == nullptr)
            return std::nullopt;
        if (const T* v = std::get_if<T>(&arg->Get()))
            return *v;
        return std::nullopt;
    }

    std::vector<VLArg> values_;
};

}  // namespace Vela
