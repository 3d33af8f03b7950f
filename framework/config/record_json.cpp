#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "framework/config/record_fields.h"

namespace Vela::detail {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

const char* KindName(VLFieldKind kind) {
    switch (kind) {
        case VLFieldKind::Int:
            return "an int";
        case VLFieldKind::Int64:
            return "an integer";
        case VLFieldKind::Float:
        case VLFieldKind::Double:
            return "a number";
        case VLFieldKind::Bool:
            return "true or false";
        case VLFieldKind::String:
            return "a string";
        case VLFieldKind::List:
            return "an array";
        case VLFieldKind::Map:
        case VLFieldKind::Record:
            return "an object";
    }
    return "a value";
}

bool Fail(VLReadError& error, const std::string& path, VLFieldKind kind) {
    error.message = path + ": expected " + KindName(kind);
    return false;
}

bool ReadFields(const json& object, const VLRecordFields& fields, void* record,
                const std::string& prefix, VLReadError& error);

bool ReadValue(const json& value, const VLValueType& type, void* dst, const std::string& path,
               VLReadError& error) {
    switch (type.kind) {
        case VLFieldKind::Int:
            if (value.is_number_integer()) {
                // Unsigned values above the int range are refused, not wrapped.
                if (value.is_number_unsigned()) {
                    const auto v = value.get<std::uint64_t>();
                    if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                        break;
                    *static_cast<int*>(dst) = static_cast<int>(v);
                    return true;
                }
                const auto v = value.get<std::int64_t>();
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    break;
                }
                *static_cast<int*>(dst) = static_cast<int>(v);
                return true;
            }
            break;
        case VLFieldKind::Int64:
            if (value.is_number_unsigned()) {
                const auto v = value.get<std::uint64_t>();
                if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                    break;
                }
                *static_cast<std::int64_t*>(dst) = static_cast<std::int64_t>(v);
                return true;
            }
            if (value.is_number_integer()) {
                *static_cast<std::int64_t*>(dst) = value.get<std::int64_t>();
                return true;
            }
            break;
        case VLFieldKind::Float:
            if (value.is_number()) {
                *static_cast<float*>(dst) = value.get<float>();
                return true;
            }
            break;
        case VLFieldKind::Double:
            if (value.is_number()) {
                *static_cast<double*>(dst) = value.get<double>();
                return true;
            }
            break;
        case VLFieldKind::Bool:
            if (value.is_boolean()) {
                *static_cast<bool*>(dst) = value.get<bool>();
                return true;
            }
            break;
        case VLFieldKind::String:
            if (value.is_string()) {
                *static_cast<std::string*>(dst) = value.get_ref<const std::string&>();
                return true;
            }
            break;
        case VLFieldKind::List:
            if (value.is_array()) {
                type.clear(dst);
                std::size_t i = 0;
                for (const json& item : value) {
                    void* slot = type.append(dst);
                    if (!ReadValue(item, *type.element, slot, path + "[" + std::to_string(i) + "]",
                                   error)) {
                        return false;
                    }
                    ++i;
                }
                return true;
            }
            break;
        case VLFieldKind::Map:
            if (value.is_object()) {
                type.clear(dst);
                for (const auto& [key, item] : value.items()) {
                    void* slot = type.insert(dst, key);
                    if (!ReadValue(item, *type.element, slot, path + "." + key, error)) {
                        return false;
                    }
                }
                return true;
            }
            break;
        case VLFieldKind::Record:
            if (value.is_object())
                return ReadFields(value, type.fields(), dst, path + ".", error);
            break;
    }
    return Fail(error, path, type.kind);
}

bool ReadFields(const json& object, const VLRecordFields& fields, void* record,
                const std::string& prefix, VLReadError& error) {
    for (const VLFieldInfo& field : fields.Fields()) {
        auto it = object.find(field.name);
        // Missing and null members keep the field's default.
        if (it == object.end() || it->is_null())
            continue;
        if (!ReadValue(*it, *field.type, field.Member(record), prefix + field.name, error)) {
            return false;
        }
    }
    return true;
}

bool Parse(std::string_view text, json& out, VLReadError& error) {
    try {
        out = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                          /*ignore_comments=*/true);
    } catch (const json::exception& e) {
        error.message = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    return true;
}

ordered_json WriteValue(const VLValueType& type, const void* src);

ordered_json WriteFields(const VLRecordFields& fields, const void* record) {
    ordered_json object = ordered_json::object();
    for (const VLFieldInfo& field : fields.Fields()) {
        object[field.name] = WriteValue(*field.type, field.Member(record));
    }
    return object;
}

ordered_json WriteValue(const VLValueType& type, const void* src) {
    switch (type.kind) {
        case VLFieldKind::Int:
            return *static_cast<const int*>(src);
        case VLFieldKind::Int64:
            return *static_cast<const std::int64_t*>(src);
        case VLFieldKind::Float: {
            // Through the float's shortest text, so 0.1f is written as 0.1.
            char buf[32];
            const float v = *static_cast<const float*>(src);
            auto res = std::to_chars(buf, buf + sizeof(buf), v);
            double d = v;
            std::from_chars(buf, res.ptr, d);
            return d;
        }
        case VLFieldKind::Double:
            return *static_cast<const double*>(src);
        case VLFieldKind::Bool:
            return *static_cast<const bool*>(src);
        case VLFieldKind::String:
            return *static_cast<const std::string*>(src);
        case VLFieldKind::List: {
            ordered_json array = ordered_json::array();
            const std::size_t n = type.size(src);
            for (std::size_t i = 0; i < n; ++i) {
                array.push_back(WriteValue(*type.element, type.at(src, i)));
            }
            return array;
        }
        case VLFieldKind::Map: {
            struct Ctx {
                const VLValueType* element;
                ordered_json* out;
            };
            ordered_json object = ordered_json::object();
            Ctx ctx{type.element, &object};
            type.forEach(src, &ctx, [](void* c, const std::string& key, const void* value) {
                auto* ctx = static_cast<Ctx*>(c);
                (*ctx->out)[key] = WriteValue(*ctx->element, value);
            });
            return object;
        }
        case VLFieldKind::Record:
            return WriteFields(type.fields(), src);
    }
    return nullptr;
}

}  // namespace

bool ReadRecordArray(std::string_view text, const VLRecordFields& fields, void* list,
                     void* (*append)(void*), VLReadError& error) {
    error = {};
    json doc;
    if (!Parse(text, doc, error))
        return false;
    if (!doc.is_array()) {
        error.message = "the text is not a JSON array of objects";
        return false;
    }
    long long index = 0;
    for (const json& item : doc) {
        if (!item.is_object()) {
            error.record = index;
            error.message = "the record is not a JSON object";
            return false;
        }
        if (!ReadFields(item, fields, append(list), "", error)) {
            error.record = index;
            return false;
        }
        ++index;
    }
    return true;
}

bool ReadRecord(std::string_view text, const VLRecordFields& fields, void* record,
                VLReadError& error) {
    error = {};
    json doc;
    if (!Parse(text, doc, error))
        return false;
    if (!doc.is_object()) {
        error.message = "the text is not a JSON object";
        return false;
    }
    return ReadFields(doc, fields, record, "", error);
}

std::string WriteRecord(const VLRecordFields& fields, const void* record, int indent) {
    // Replace invalid UTF-8 rather than throw: a save must never fail on a stray byte.
    return WriteFields(fields, record)
        .dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace Vela::detail
