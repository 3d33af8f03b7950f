#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Vela {

// Records map to JSON objects by field name through a small field list that
// each record declares once:
//
//     struct TipVo {
//         int LevelID = 0;
//         std::map<std::string, std::string> LangTxt;
//         static const Vela::VLFieldList<TipVo>& Fields() {
//             static const Vela::VLFieldList<TipVo> fields{
//                 {"LevelID", &TipVo::LevelID}, {"LangTxt", &TipVo::LangTxt}};
//             return fields;
//         }
//     };
//
// The list is type-erased here (member pointers kept as bytes, a descriptor per
// value type) so that the JSON library stays inside record_json.cpp: including
// this header costs no JSON parser. Supported member types: int, int64_t, float,
// double, bool, std::string, std::vector<E>, std::map<std::string, E>, and
// records that declare Fields() themselves. Fields are written in list order.

enum class VLFieldKind : std::uint8_t {
    Int,
    Int64,
    Float,
    Double,
    Bool,
    String,
    List,
    Map,
    Record
};

class VLRecordFields;

/// How one C++ value type is read and written; one descriptor per type.
struct VLValueType {
    VLFieldKind kind;
    const VLValueType* element = nullptr;         ///< list and map elements
    const VLRecordFields& (*fields)() = nullptr;  ///< nested records
    void (*clear)(void* container) = nullptr;     ///< list and map
    void* (*append)(void* list) = nullptr;        ///< new default element at the end
    void* (*insert)(void* map, const std::string& key) = nullptr;  ///< element for key
    std::size_t (*size)(const void* list) = nullptr;
    const void* (*at)(const void* list, std::size_t index) = nullptr;
    /// Calls visit(ctx, key, value) for each map entry in key order.
    void (*forEach)(const void* map, void* ctx,
                    void (*visit)(void* ctx, const std::string& key, const void* value)) = nullptr;
};

template <class T>
const VLValueType& VLTypeOf();

/// One named member of a record.
struct VLFieldInfo {
    static constexpr std::size_t kPointerBytes = sizeof(void*) * 2;

    std::string name;
    const VLValueType* type = nullptr;
    void* (*access)(void* record, const unsigned char* member) = nullptr;
    alignas(void*) unsigned char member[kPointerBytes] = {};

    void* Member(void* record) const { return access(record, member); }
    const void* Member(const void* record) const {
        return access(const_cast<void*>(record), member);
    }
};

/// The fields of one record type, in declaration order.
class VLRecordFields {
public:
    const std::vector<VLFieldInfo>& Fields() const { return fields_; }

protected:
    std::vector<VLFieldInfo> fields_;
};

/// A field of record T: its JSON name and the member it maps to.
template <class T>
struct VLField {
    /// `member` may be declared in a base of T.
    template <class M, class B>
    requires std::is_base_of_v<B, T> VLField(const char* name, M B::*inherited) {
        M T::*member = inherited;
        static_assert(sizeof(member) <= VLFieldInfo::kPointerBytes);
        info.name = name;
        info.type = &VLTypeOf<M>();
        std::memcpy(info.member, &member, sizeof(member));
        info.access = [](void* record, const unsigned char* bytes) -> void* {
            M T::*m;
            std::memcpy(&m, bytes, sizeof(m));
            return &(static_cast<T*>(record)->*m);
        };
    }
    VLFieldInfo info;
};

template <class T>
class VLFieldList : public VLRecordFields {
public:
    VLFieldList(std::initializer_list<VLField<T>> fields) {
        fields_.reserve(fields.size());
        for (const VLField<T>& f : fields)
            fields_.push_back(f.info);
    }
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class T>
struct IsTextMap : std::false_type {};
template <class E, class C, class A>
struct IsTextMap<std::map<std::string, E, C, A>> : std::true_type {
    using Element = E;
};

template <class T>
concept HasFields = requires {
    { T::Fields() } -> std::convertible_to<const VLRecordFields&>;
};

}  // namespace detail

template <class T>
const VLValueType& VLTypeOf() {
    if constexpr (std::is_same_v<T, int>) {
        static const VLValueType type{VLFieldKind::Int};
        return type;
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        static const VLValueType type{VLFieldKind::Int64};
        return type;
    } else if constexpr (std::is_same_v<T, float>) {
        static const VLValueType type{VLFieldKind::Float};
        return type;
    } else if constexpr (std::is_same_v<T, double>) {
        static const VLValueType type{VLFieldKind::Double};
        return type;
    } else if constexpr (std::is_same_v<T, bool>) {
        static const VLValueType type{VLFieldKind::Bool};
        return type;
    } else if constexpr (std::is_same_v<T, std::string>) {
        static const VLValueType type{VLFieldKind::String};
        return type;
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename detail::IsVector<T>::Element;
        static const VLValueType type = [] {
            VLValueType t{VLFieldKind::List, &VLTypeOf<E>()};
            t.clear = [](void* c) { static_cast<T*>(c)->clear(); };
            t.append = [](void* c) -> void* { return &static_cast<T*>(c)->emplace_back(); };
            t.size = [](const void* c) { return static_cast<const T*>(c)->size(); };
            t.at = [](const void* c, std::size_t i) -> const void* {
                return &(*static_cast<const T*>(c))[i];
            };
            return t;
        }();
        return type;
    } else if constexpr (detail::IsTextMap<T>::value) {
        using E = typename detail::IsTextMap<T>::Element;
        static const VLValueType type = [] {
            VLValueType t{VLFieldKind::Map, &VLTypeOf<E>()};
            t.clear = [](void* c) { static_cast<T*>(c)->clear(); };
            t.insert = [](void* c, const std::string& key) -> void* {
                E& slot = (*static_cast<T*>(c))[key];
                slot = E();  // a repeated key: the last member wins, whole
                return &slot;
            };
            t.size = [](const void* c) { return static_cast<const T*>(c)->size(); };
            t.forEach = [](const void* c, void* ctx,
                           void (*visit)(void*, const std::string&, const void*)) {
                for (const auto& [key, value] : *static_cast<const T*>(c))
                    visit(ctx, key, &value);
            };
            return t;
        }();
        return type;
    } else {
        static_assert(detail::HasFields<T>,
                      "a record member must be a number, bool, text, vector, text-keyed map "
                      "or a record with a static Fields() list");
        static const VLValueType type = [] {
            VLValueType t{VLFieldKind::Record};
            t.fields = []() -> const VLRecordFields& { return T::Fields(); };
            return t;
        }();
        return type;
    }
}

/// Where reading stopped and why.
struct VLReadError {
    std::string message;    ///< what was wrong, naming the member ("LangTxt.en: expected a string")
    long long record = -1;  ///< position of the record in a record array, from 0; -1 when not one
};

namespace detail {
bool ReadRecordArray(std::string_view text, const VLRecordFields& fields, void* list,
                     void* (*append)(void*), VLReadError& error);
bool ReadRecord(std::string_view text, const VLRecordFields& fields, void* record,
                VLReadError& error);
std::string WriteRecord(const VLRecordFields& fields, const void* record, int indent);
}  // namespace detail

/// Reads a JSON array of objects into `out` (appending). Members are matched by
/// field name; a missing or null member keeps the field's default, an unknown one
/// is ignored, a member of the wrong type fails the whole read.
template <class T>
bool VLJsonReadList(std::string_view text, std::vector<T>& out, VLReadError& error) {
    return detail::ReadRecordArray(
        text, T::Fields(), &out,
        [](void* list) -> void* { return &static_cast<std::vector<T>*>(list)->emplace_back(); },
        error);
}

/// Reads one JSON object into `record`, by the same rules.
template <class T>
bool VLJsonRead(std::string_view text, T& record, VLReadError& error) {
    return detail::ReadRecord(text, T::Fields(), &record, error);
}

/// Writes `record` as a JSON object with its members in declaration order;
/// indent < 0 gives the compact form.
template <class T>
std::string VLJsonWrite(const T& record, int indent = -1) {
    return detail::WriteRecord(T::Fields(), &record, indent);
}

}  // namespace Vela
