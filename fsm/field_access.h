#pragma once

// Checked reads of authored values, shared by the FSM readers and binders.
// Internal to the fsm module.

#include <string_view>
#include <variant>

#include "engine/scene/scene_def.h"

namespace fsm {

inline const std::string* AsString(const engine::FieldValue* v) {
    return v ? std::get_if<std::string>(&v->value) : nullptr;
}
inline const std::string* AsString(const engine::FieldValue& v) {
    return AsString(&v);
}
inline const engine::FieldValue::Map* AsMap(const engine::FieldValue& v) {
    return std::get_if<engine::FieldValue::Map>(&v.value);
}
inline const engine::FieldValue::List* AsList(const engine::FieldValue& v) {
    return std::get_if<engine::FieldValue::List>(&v.value);
}
inline bool IsNull(const engine::FieldValue& v) {
    return std::holds_alternative<std::monostate>(v.value);
}

inline const engine::FieldValue* Find(const engine::FieldValue::Map& map, std::string_view key) {
    for (const auto& [k, v] : map) {
        if (k == key)
            return &v;
    }
    return nullptr;
}
inline const engine::FieldValue* Find(const engine::FieldValue& v, std::string_view key) {
    const auto* map = AsMap(v);
    return map ? Find(*map, key) : nullptr;
}

/// A number as double (integers count); false when not a number.
inline bool ReadNumber(const engine::FieldValue& v, double& out) {
    if (const auto* i = std::get_if<std::int64_t>(&v.value)) {
        out = static_cast<double>(*i);
        return true;
    }
    if (const auto* d = std::get_if<double>(&v.value)) {
        out = *d;
        return true;
    }
    return false;
}

inline std::string_view KindName(const engine::FieldValue& v) {
    switch (v.value.index()) {
        case 0:
            return "null";
        case 1:
            return "bool";
        case 2:
            return "int";
        case 3:
            return "number";
        case 4:
            return "string";
        case 5:
            return "list";
        default:
            return "map";
    }
}

}  // namespace fsm
