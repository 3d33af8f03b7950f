#pragma once

// Plain definitions read from a scene or template file, before anything is
// built. The reader (scene_reader.h) turns JSON into these; the builder turns
// them into objects. Both steps are testable alone, and neither the JSON
// library nor any engine object appears here.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.h"

namespace engine {

/// A value as authored in data: none, flag, integer, number, text, list, or a
/// map whose members keep their file order. `where` is the value's JSON
/// pointer in its file ("/objects/2/components/0/sortingOrder"), for messages.
struct FieldValue {
    using List = std::vector<FieldValue>;
    using Map = std::vector<std::pair<std::string, FieldValue>>;
    using Storage =
        std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map>;

    Storage value;
    std::string where;

    // Declared here and defined out of line so that clang does not instantiate
    // the recursive variant while std::pair<std::string, FieldValue> is incomplete.
    FieldValue();
    FieldValue(Storage v, std::string at = {});

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsInt() const { return std::holds_alternative<std::int64_t>(value); }
    /// Integers count as numbers too.
    bool IsNumber() const { return IsInt() || std::holds_alternative<double>(value); }
    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsList() const { return std::holds_alternative<List>(value); }
    bool IsMap() const { return std::holds_alternative<Map>(value); }

    /// Checked reads: none when the value is of another kind.
    std::optional<bool> AsBool() const;
    std::optional<std::int64_t> AsInt() const;
    std::optional<double> AsNumber() const;
    const std::string* AsString() const;
    const List* AsList() const;
    const Map* AsMap() const;

    /// A member of a map value by name; nullptr when absent or not a map.
    const FieldValue* Find(std::string_view key) const;

    /// Short kind name for messages: "null", "bool", "int", "number", "string", "list", "map".
    std::string_view KindName() const;
};

/// One component entry: {"type": "SpriteRenderer", ...fields}.
struct ComponentDef {
    std::string type;
    FieldValue::Map fields;  // every member but "type", in file order
    std::string where;       // JSON pointer of the entry
};

/// One scene object and its subtree.
struct ObjectDef {
    int id = 0;  // file-local id for references; 0 when the entry has none
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    /// Instantiate this template here instead of (or before applying) the entry's own parts.
    std::string templatePath;
    /// The transform shorthand members, as written: "position", "rotation", "scale",
    /// and for UI objects "anchorMin", "anchorMax", "pivot", "anchoredPosition",
    /// "sizeDelta". Interpreted by the builder.
    FieldValue::Map transform;
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    std::string where;
};

/// A whole scene or template file.
struct SceneDef {
    std::string file;  // resource path or file name, for messages
    std::vector<ObjectDef> objects;
};

/// One thing wrong with a file: the file, the JSON location, and what was wrong.
/// The reader and the builder report these, skip the piece and go on.
struct LoadIssue {
    std::string file;
    std::string where;  // JSON pointer, or "line L, column C" for a syntax error
    std::string message;

    /// "file: where: message", the form every loader log line uses.
    std::string Text() const;
};

/// Lines logged for one file before the rest is summed up in one line.
inline constexpr std::size_t kIssueLinesPerFile = 10;

/// Logs each issue as its Text() at `level`, at most kIssueLinesPerFile for each file,
/// then for each file with more one line "file: and 999,990 more problems in this file".
void LogIssues(const std::vector<LoadIssue>& issues, LogLevel level);

}  // namespace engine
