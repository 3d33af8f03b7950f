#pragma once

// Checked reads of authored values, shared by the FSM readers and binders.
// Internal to the fsm module.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/scene_def.h"

namespace fsm {

inline const std::string* AsString(const engine::FieldValue* v) {
    return v ? v->AsString() : nullptr;
}
inline const std::string* AsString(const engine::FieldValue& v) {
    return AsString(&v);
}
inline const engine::FieldValue::Map* AsMap(const engine::FieldValue& v) {
    return v.AsMap();
}
inline const engine::FieldValue::List* AsList(const engine::FieldValue& v) {
    return v.AsList();
}
inline bool IsNull(const engine::FieldValue& v) {
    return v.IsNull();
}

inline const engine::FieldValue* Find(const engine::FieldValue::Map& map, std::string_view key) {
    for (const auto& [k, v] : map) {
        if (k == key)
            return &v;
    }
    return nullptr;
}
inline const engine::FieldValue* Find(const engine::FieldValue& v, std::string_view key) {
    return v.Find(key);
}

/// A number as double (integers count); false when not a number.
inline bool ReadNumber(const engine::FieldValue& v, double& out) {
    const std::optional<double> d = v.AsNumber();
    if (d)
        out = *d;
    return d.has_value();
}

inline std::string_view KindName(const engine::FieldValue& v) {
    return v.KindName();
}

}  // namespace fsm
