/*
 * Gives checked access to authored values and turns load problems into log lines. A checked read
 * looks at the one alternative the variant holds and answers none or nullptr for another kind, so
 * callers can probe a value without exceptions. Member lookup builds on the map read. Issues are
 * formatted one at a time, and the logger counts them per file so that one bad file cannot flood
 * the log.
 */
#include "engine/scene/scene_def.h"

#include <map>
#include <utility>

namespace engine {

FieldValue::FieldValue() = default;

FieldValue::FieldValue(Storage v, std::string at) : value(std::move(v)), where(std::move(at)) {}

std::optional<bool> FieldValue::AsBool() const {
    if (const bool* b = std::get_if<bool>(&value))
        return *b;
    return std::nullopt;
}

std::optional<std::int64_t> FieldValue::AsInt() const {
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
        return *i;
    return std::nullopt;
}

std::optional<double> FieldValue::AsNumber() const {
    if (const double* d = std::get_if<double>(&value))
        return *d;
    // An integer widens here, so 3 reads as 3.0; beyond 2^53 the nearest double is returned.
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return std::nullopt;
}

const std::string* FieldValue::AsString() const {
    return std::get_if<std::string>(&value);
}
const FieldValue::List* FieldValue::AsList() const {
    return std::get_if<List>(&value);
}
const FieldValue::Map* FieldValue::AsMap() const {
    return std::get_if<Map>(&value);
}

const FieldValue* FieldValue::Find(std::string_view key) const {
    const Map* map = AsMap();
    if (!map)
        return nullptr;
    // Scans in file order, so of two members with the same name the first is found.
    for (const auto& [name, member] : *map) {
        if (name == key)
            return &member;
    }
    return nullptr;
}

std::string_view FieldValue::KindName() const {
    // The case numbers are positions in FieldValue::Storage; reordering its alternatives means
    // renumbering here.
    switch (value.index()) {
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

std::string LoadIssue::Text() const {
    std::string text = file.empty() ? std::string("<text>") : file;
    if (!where.empty())
        text += ": " + where;
    text += ": " + message;
    return text;
}

namespace {

// 999990 -> "999,990"
std::string WithThousands(std::size_t n) {
    std::string digits = std::to_string(n);
    // Works from the right so that an insertion does not shift the positions still to visit: six
    // digits start at i = 3, while three digits start at 0 and get no comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

}  // namespace

void LogIssues(const std::vector<LoadIssue>& issues, LogLevel level) {
    // A file with a million faults must not write a million lines.
    std::map<std::string, std::size_t> perFile;
    // The map sorts by name; this list keeps the files in order of first appearance for the
    // closing lines.
    std::vector<std::string> order;
    for (const LoadIssue& issue : issues) {
        std::size_t& n = perFile[issue.file];
        if (n++ == 0)
            order.push_back(issue.file);
        if (n <= kIssueLinesPerFile)
            Log::Write(level, issue.Text());
    }
    for (const std::string& file : order) {
        const std::size_t n = perFile[file];
        // Twelve issues give ten lines and "and 2 more problems in this file"; exactly ten give no
        // closing line.
        if (n > kIssueLinesPerFile) {
            Log::Write(level, LoadIssue{file, "",
                                        "and " + WithThousands(n - kIssueLinesPerFile) +
                                            " more problems in this file"}
                                  .Text());
        }
    }
}

}  // namespace engine
