/*
 * Builds field values, components and objects from C++ literals. The V overloads choose the stored
 * type from the argument, and the list and map helpers nest such values; their location string
 * stays empty unless At fills it.
 */
#pragma once

// Short hand for building scene definitions in tests, as the reader would from a file.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "engine/scene/scene_def.h"

namespace engine::testing {

inline FieldValue V() {
    return FieldValue{};
}
inline FieldValue V(bool b) {
    return FieldValue{b, ""};
}
inline FieldValue V(int i) {
    return FieldValue{static_cast<std::int64_t>(i), ""};
}
inline FieldValue V(double d) {
    return FieldValue{d, ""};
}
// Needed beside the std::string overload: without it a literal would convert to bool first, and
// V("a") would store true.
inline FieldValue V(const char* s) {
    return FieldValue{std::string(s), ""};
}
inline FieldValue V(std::string s) {
    return FieldValue{std::move(s), ""};
}
inline FieldValue List(std::initializer_list<FieldValue> items) {
    return FieldValue{FieldValue::List(items), ""};
}
inline FieldValue Map(std::initializer_list<std::pair<std::string, FieldValue>> members) {
    return FieldValue{FieldValue::Map(members), ""};
}
// A reference is a map with one member: RefTo(7) gives {"ref": 7}.
inline FieldValue RefTo(int id) {
    return Map({{"ref", V(id)}});
}
inline FieldValue PathTo(const char* path) {
    return Map({{"path", V(path)}});
}
/// The same value with a JSON pointer, as the reader records it.
inline FieldValue At(FieldValue v, std::string where) {
    v.where = std::move(where);
    return v;
}

inline ComponentDef Comp(std::string type, FieldValue::Map fields = {}, std::string where = "") {
    ComponentDef c;
    c.type = std::move(type);
    c.fields = std::move(fields);
    c.where = std::move(where);
    return c;
}

inline ObjectDef Obj(std::string name, int id = 0) {
    ObjectDef o;
    o.name = std::move(name);
    o.id = id;
    return o;
}

}  // namespace engine::testing
