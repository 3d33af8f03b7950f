/*
 * Turns JSON text into scene definitions in two passes. ParseValue runs the nlohmann SAX parser
 * over the text, and ValueBuilder grows a FieldValue tree from its events on a stack of open
 * containers, stamping each value with its JSON pointer. For scenes, SceneInterpreter then walks
 * that tree and moves strings and values out of it into ObjectDef and ComponentDef entries, so the
 * walk uses the tree up. A syntax error or too deep nesting gives up the whole text, while a
 * misfit found by the second pass costs just that piece.
 */
#include "engine/scene/scene_reader.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace engine {
namespace {

using Json = nlohmann::json;

// RFC 6901: "~" and "/" inside a member name are escaped.
void AppendPointerToken(std::string& out, std::string_view token) {
    out += '/';
    for (char c : token) {
        // A member called a/b~c becomes /a~1b~0c, so a slash inside a name cannot be taken for a
        // step down the tree.
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
}

// "line L, column C" of the byte the parser stopped at (1-based offset).
std::string LineAndColumn(std::string_view text, std::size_t position) {
    std::size_t at = std::min(position > 0 ? position - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// The parser's own text starts with an id and its idea of the position; keep
// only what was wrong.
std::string SyntaxMessage(const std::string& what) {
    std::size_t column = what.find("column ");
    if (column != std::string::npos) {
        std::size_t colon = what.find(": ", column);
        if (colon != std::string::npos)
            return what.substr(colon + 2);
    }
    std::size_t bracket = what.find("] ");
    return bracket != std::string::npos ? what.substr(bracket + 2) : what;
}

// Builds a FieldValue tree straight from the parser's events, so no JSON
// document is kept and every value knows its JSON pointer.
class ValueBuilder : public nlohmann::json_sax<Json> {
public:
    ValueBuilder(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    bool null() override { return Add(FieldValue{{}, ChildPath()}); }
    bool boolean(bool v) override { return Add(FieldValue{v, ChildPath()}); }
    bool number_integer(number_integer_t v) override {
        return Add(FieldValue{std::int64_t{v}, ChildPath()});
    }
    bool number_unsigned(number_unsigned_t v) override {
        // The parser delivers non-negative integers here. One above INT64_MAX, such as
        // 9223372036854775808, has no int64 form, so it becomes a double, which may round it.
        if (v > static_cast<number_unsigned_t>(INT64_MAX)) {
            return Add(FieldValue{static_cast<double>(v), ChildPath()});
        }
        return Add(FieldValue{static_cast<std::int64_t>(v), ChildPath()});
    }
    bool number_float(number_float_t v, const string_t&) override {
        return Add(FieldValue{double{v}, ChildPath()});
    }
    bool string(string_t& v) override { return Add(FieldValue{std::move(v), ChildPath()}); }
    bool binary(binary_t&) override { return Add(FieldValue{{}, ChildPath()}); }

    bool start_object(std::size_t) override { return Open(FieldValue::Map{}); }
    // Parks the member name until its value arrives: ChildPath reads it for the pointer, then Add
    // moves it into the map.
    bool key(string_t& k) override {
        stack_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(FieldValue::List{}); }
    bool end_array() override { return Close(); }

    // Returning false stops the parser. The position is worked out from the text here because
    // SyntaxMessage drops the parser's own.
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        issues_.push_back({file_, LineAndColumn(text_, position), SyntaxMessage(ex.what())});
        return false;
    }

    // A root may already be complete when parsing fails, as in "[1] x", so the failure flag and
    // not root_ decides whether a value is handed out.
    std::optional<FieldValue> TakeRoot() { return failed_ ? std::nullopt : std::move(root_); }
    std::vector<LoadIssue>& Issues() { return issues_; }
    void Fail() { failed_ = true; }

private:
    struct Frame {
        FieldValue value;
        std::string key;  // member name of the next value, in a map
    };

    // Pointer of the value about to join the innermost open container. In a list the next index
    // equals the current size, as elements are appended once finished. For {"objects":[{"id":7}]}
    // the steps are /objects, /objects/0 and /objects/0/id. It must run before Add, which moves
    // the key away.
    std::string ChildPath() const {
        if (stack_.empty())
            return {};
        const Frame& parent = stack_.back();
        std::string path;
        path.reserve(parent.value.where.size() + parent.key.size() + 8);  // one allocation
        path += parent.value.where;
        if (const FieldValue::List* list = parent.value.AsList()) {
            path += '/';
            path += std::to_string(list->size());
        } else {
            AppendPointerToken(path, parent.key);
        }
        return path;
    }

    bool Add(FieldValue v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return true;
        }
        Frame& parent = stack_.back();
        if (auto* list = std::get_if<FieldValue::List>(&parent.value.value)) {
            list->push_back(std::move(v));
        } else {
            std::get<FieldValue::Map>(parent.value.value)
                .emplace_back(std::move(parent.key), std::move(v));
        }
        return true;
    }

    bool Open(FieldValue::Storage container) {
        // With 256 containers open, the 257th is refused. ReadObjectList and ReadObject later walk
        // the tree by calling each other, so its depth has to be bounded here. Returning false
        // halts the parser without a parse_error call, hence the issue is recorded on the spot.
        if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
            std::string where = ChildPath();
            issues_.push_back({file_, where.empty() ? "/" : where,
                               "nested deeper than " + std::to_string(kMaxJsonDepth) +
                                   " levels; the file is not read"});
            failed_ = true;
            return false;
        }
        std::string where = ChildPath();
        stack_.push_back({FieldValue{std::move(container), std::move(where)}, {}});
        return true;
    }

    bool Close() {
        // The frame leaves the stack before Add runs, so that Add sees the parent, or an empty
        // stack for the outermost container, which then becomes the root.
        FieldValue done = std::move(stack_.back().value);
        stack_.pop_back();
        return Add(std::move(done));
    }

    std::string_view text_;
    const std::string& file_;
    std::vector<Frame> stack_;
    std::optional<FieldValue> root_;
    std::vector<LoadIssue> issues_;
    bool failed_ = false;
};

ValueReadResult ParseValue(std::string_view text, const std::string& file) {
    ValueBuilder builder(text, file);
    bool ok = false;
    try {
        // The last two flags make the parser refuse text after the value and skip comments.
        ok = Json::sax_parse(text.begin(), text.end(), &builder,
                             nlohmann::detail::input_format_t::json, true, true);
    } catch (const std::exception& e) {
        // The parser reports through parse_error; anything else is still bad input.
        builder.Issues().push_back({file, "", e.what()});
    }
    if (!ok)
        builder.Fail();
    return {builder.TakeRoot(), std::move(builder.Issues())};
}

// Turns the value tree of a scene file into definitions, reporting and
// skipping what does not fit.
class SceneInterpreter {
public:
    SceneInterpreter(std::string file, std::vector<LoadIssue>& issues)
        : file_(std::move(file)), issues_(issues) {}

    // Takes root by mutable reference because values are moved out of it. A repeated "objects" key
    // appends its entries to those read before.
    void ReadFile(FieldValue& root, SceneDef& scene) {
        FieldValue::Map* top = std::get_if<FieldValue::Map>(&root.value);
        if (!top) {
            Report(root, "the file must hold an object with an \"objects\" list, not a " +
                             std::string(root.KindName()));
            return;
        }
        bool sawObjects = false;
        for (auto& [key, value] : *top) {
            if (key != "objects") {
                Report(value, "unknown key \"" + key + "\"");
                continue;
            }
            sawObjects = true;
            auto* list = std::get_if<FieldValue::List>(&value.value);
            if (!list) {
                Report(value, "\"objects\" must be a list, not a " + std::string(value.KindName()));
                continue;
            }
            ReadObjectList(*list, scene.objects);
        }
        if (!sawObjects)
            Report(root, "missing the \"objects\" list");
    }

private:
    void Report(const FieldValue& at, std::string message) {
        issues_.push_back({file_, at.where, std::move(message)});
    }

    void ReadObjectList(FieldValue::List& entries, std::vector<ObjectDef>& out) {
        out.reserve(out.size() + entries.size());
        for (FieldValue& entry : entries) {
            if (!entry.IsMap()) {
                Report(entry,
                       "an object entry must be a map, not a " + std::string(entry.KindName()));
                continue;
            }
            out.push_back(ReadObject(entry));
        }
    }

    // A refused field keeps its ObjectDef default and the object is still returned. When a key is
    // given twice, a later valid name, tag, layer, active or template replaces the earlier one,
    // while transform, component and child entries add up.
    ObjectDef ReadObject(FieldValue& entry) {
        ObjectDef def;
        def.where = entry.where;
        for (auto& [key, value] : std::get<FieldValue::Map>(entry.value)) {
            if (key == "id") {
                ReadId(value, def);
            } else if (key == "name") {
                ReadString(key, value, def.name);
            } else if (key == "tag") {
                ReadString(key, value, def.tag);
            } else if (key == "layer") {
                std::optional<std::int64_t> layer = value.AsInt();
                if (layer && *layer >= 0 && *layer <= 31) {
                    def.layer = static_cast<int>(*layer);
                } else {
                    Report(value, "\"layer\" must be an integer from 0 to 31");
                }
            } else if (key == "active") {
                if (std::optional<bool> active = value.AsBool()) {
                    def.active = *active;
                } else {
                    Report(value, "\"active\" must be true or false, not a " +
                                      std::string(value.KindName()));
                }
            } else if (key == "template") {
                ReadString(key, value, def.templatePath);
            } else if (IsTransformKey(key)) {
                if (IsVectorValue(key, value)) {
                    def.transform.emplace_back(key, std::move(value));
                } else {
                    Report(value, "\"" + key + "\" must be a list of 2 or 3 numbers" +
                                      (AllowsScalar(key) ? " or a number" : ""));
                }
            } else if (key == "components") {
                ReadComponents(value, def.components);
            } else if (key == "children") {
                if (auto* list = std::get_if<FieldValue::List>(&value.value)) {
                    ReadObjectList(*list, def.children);
                } else {
                    Report(value,
                           "\"children\" must be a list, not a " + std::string(value.KindName()));
                }
            } else {
                Report(value, "unknown key \"" + key + "\"");
            }
        }
        return def;
    }

    void ReadId(const FieldValue& value, ObjectDef& def) {
        std::optional<std::int64_t> id = value.AsInt();
        if (!id || *id <= 0 || *id > INT_MAX) {
            Report(value, "\"id\" must be a positive integer");
            return;
        }
        // The map spans the whole file, children included, so ids are unique across levels.
        // emplace leaves an existing entry alone: if 7 appears at /objects/0 and again at
        // /objects/3, the first keeps it and the second is still read, but without that id.
        auto [it, fresh] = idWhere_.emplace(static_cast<int>(*id), def.where);
        if (!fresh) {
            Report(value, "duplicate id " + std::to_string(*id) + " (first used at " + it->second +
                              "); this entry keeps no id");
            return;
        }
        def.id = static_cast<int>(*id);
    }

    void ReadString(const std::string& key, FieldValue& value, std::string& out) {
        if (auto* text = std::get_if<std::string>(&value.value)) {
            out = std::move(*text);
        } else {
            Report(value,
                   "\"" + key + "\" must be a string, not a " + std::string(value.KindName()));
        }
    }

    void ReadComponents(FieldValue& value, std::vector<ComponentDef>& out) {
        auto* list = std::get_if<FieldValue::List>(&value.value);
        if (!list) {
            Report(value, "\"components\" must be a list, not a " + std::string(value.KindName()));
            return;
        }
        out.reserve(list->size());
        for (FieldValue& entry : *list) {
            auto* members = std::get_if<FieldValue::Map>(&entry.value);
            if (!members) {
                Report(entry,
                       "a component entry must be a map, not a " + std::string(entry.KindName()));
                continue;
            }
            ComponentDef component;
            component.where = entry.where;
            bool typed = false;
            // The type may stand anywhere among the members, so fields are gathered first and the
            // entry is judged after the loop. Field values are not checked here; they go along as
            // raw FieldValues in file order.
            for (auto& [key, field] : *members) {
                if (key != "type") {
                    component.fields.emplace_back(std::move(key), std::move(field));
                } else if (const std::string* type = field.AsString(); type && !type->empty()) {
                    component.type = *type;
                    typed = true;
                }
            }
            if (!typed) {
                Report(entry,
                       "a component entry needs a \"type\" string; the component is skipped");
                continue;
            }
            out.push_back(std::move(component));
        }
    }

    static bool IsTransformKey(std::string_view key) {
        static constexpr std::string_view kKeys[] = {"position",         "rotation",  "scale",
                                                     "anchorMin",        "anchorMax", "pivot",
                                                     "anchoredPosition", "sizeDelta"};
        return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
    }

    // A rotation may be a single angle about z, a scale a single uniform factor.
    static bool AllowsScalar(std::string_view key) { return key == "rotation" || key == "scale"; }

    // A bare number passes for rotation and scale alone: "rotation": 90 is accepted, "position": 5
    // is not. A list with one element that is no number, as in [1, "2"], is refused whole.
    static bool IsVectorValue(std::string_view key, const FieldValue& value) {
        if (value.IsNumber())
            return AllowsScalar(key);
        const FieldValue::List* list = value.AsList();
        if (!list || list->size() < 2 || list->size() > 3)
            return false;
        return std::all_of(list->begin(), list->end(),
                           [](const FieldValue& v) { return v.IsNumber(); });
    }

    std::string file_;
    std::vector<LoadIssue>& issues_;
    std::unordered_map<int, std::string> idWhere_;
};

}  // namespace

ValueReadResult ReadFieldValue(std::string_view text, std::string file) {
    return ParseValue(text, file);
}

SceneReadResult ReadSceneDef(std::string_view text, std::string file) {
    SceneReadResult result;
    result.scene.file = file;
    ValueReadResult parsed = ParseValue(text, file);
    result.issues = std::move(parsed.issues);
    // Follows from the parse alone: "[]" is readable and gets its issue from ReadFile, while a
    // syntax error, too deep nesting or an exception in the parser makes this false.
    result.readable = parsed.value.has_value();
    if (parsed.value) {
        SceneInterpreter(std::move(file), result.issues).ReadFile(*parsed.value, result.scene);
    }
    return result;
}

}  // namespace engine
