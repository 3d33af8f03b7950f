// The JSON side of record field lists: the only place the JSON library is seen.
#include "framework/config/record_fields.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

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

// Reads straight from the parser's events into the records, without building a
// document first: loading a table is dominated by that tree otherwise.
class RecordReader {
public:
    using string_t = std::string;
    using number_integer_t = std::int64_t;
    using number_unsigned_t = std::uint64_t;
    using number_float_t = double;
    using binary_t = std::vector<std::uint8_t>;

    enum class Root { Array, Object };

    // The append callback may be null for Root::Object, since it is called only for a Records
    // frame and only an Array root pushes one. The field list and the error are held by reference
    // and must outlive the reader.
    RecordReader(Root root, const VLRecordFields& fields, void* target, void* (*append)(void*),
                 VLReadError& error)
        : root_(root), fields_(fields), target_(target), append_(append), error_(error) {}

    // Null is tolerated for a record member but not as a list element or map entry: those go
    // through Scalar to Store, which takes null for no kind, so the read ends with a mismatch.
    bool null() {
        Frame* top = Top();
        if (top && top->kind == Kind::Record && !top->skipping) {
            // A null member keeps the field's default.
            top->field = nullptr;
            return true;
        }
        return Scalar(Value{Value::Null});
    }
    bool boolean(bool v) { return Scalar(Value{Value::Bool, v}); }
    bool number_integer(std::int64_t v) { return Scalar(Value{Value::Int, false, v}); }
    bool number_unsigned(std::uint64_t v) { return Scalar(Value{Value::Unsigned, false, 0, v}); }
    bool number_float(double v, const std::string&) {
        return Scalar(Value{Value::Float, false, 0, 0, v});
    }
    bool string(std::string& v) { return Scalar(Value{Value::String, false, 0, 0, 0, &v}); }
    bool binary(binary_t&) { return Scalar(Value{Value::Null}); }

    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // A key arrives only inside an object, so the stack is not empty here. The name is just
    // recorded; its value comes in a later event and finds its destination through Slot.
    bool key(std::string& name) {
        Frame& top = frames_.back();
        if (top.kind == Kind::Skip)
            return true;
        if (top.kind == Kind::Map) {
            top.key = name;
            return true;
        }
        top.field = nullptr;
        for (const VLFieldInfo& f : top.fields->Fields()) {
            if (f.name == name) {
                top.field = &f;
                break;
            }
        }
        // Unknown members are read and dropped.
        top.skipping = top.field == nullptr;
        return true;
    }

    // The position is already in the exception's text, and record -1 marks the failure as
    // belonging to the text rather than to one record. Returning false ends the parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_.message = std::string("not valid JSON (") + e.what() + ")";
        error_.record = -1;
        return false;
    }

    bool Failed() const { return failed_; }

private:
    enum class Kind { Records, Record, List, Map, Skip };
    // One open JSON container. The stack of frames mirrors the nesting of the text: its top says
    // where the next event belongs, and the frames from bottom to top spell the path for Error.
    struct Frame {
        Kind kind = Kind::Skip;
        const VLRecordFields* fields = nullptr;  // Record
        const VLValueType* type = nullptr;       // List, Map
        void* dst = nullptr;
        const VLFieldInfo* field = nullptr;  // Record: member being read
        bool skipping = false;               // Record: member being dropped
        long long index = -1;                // List and Records: element being read
        std::string key;                     // Map: entry being read
        int depth = 0;                       // Skip: nesting left to close
    };
    // One scalar event, tagged by kind; only the member matching the tag carries a value. The
    // callers fill it by position, so the order of the members matters.
    struct Value {
        enum Kind { Null, Bool, Int, Unsigned, Float, String } kind;
        bool b = false;
        std::int64_t i = 0;
        std::uint64_t u = 0;
        double d = 0;
        std::string* s = nullptr;
    };

    static Frame MakeFrame(Kind kind, const VLRecordFields* fields = nullptr,
                           const VLValueType* type = nullptr, void* dst = nullptr) {
        Frame f;
        f.kind = kind;
        f.fields = fields;
        f.type = type;
        f.dst = dst;
        return f;
    }

    Frame* Top() { return frames_.empty() ? nullptr : &frames_.back(); }

    // Builds the path from the open frames, outermost first. With a Record at field "drops", a
    // List at index 1 and a Record at field "id", a mismatch reads "drops[1].id: expected an int".
    // The position of the record itself goes to error_.record, which is -1 when the root is an
    // object. The callers pass the false on, which stops the parser.
    bool Error(const std::string& what) {
        std::string path;
        for (const Frame& f : frames_) {
            switch (f.kind) {
                case Kind::Records:
                case Kind::Skip:
                    break;
                case Kind::Record:
                    if (f.field == nullptr)
                        break;
                    if (!path.empty())
                        path += ".";
                    path += f.field->name;
                    break;
                case Kind::List:
                    path += "[" + std::to_string(f.index) + "]";
                    break;
                case Kind::Map:
                    path += "." + f.key;
                    break;
            }
        }
        error_.message = path.empty() ? what : path + ": " + what;
        error_.record = records_;
        failed_ = true;
        return false;
    }

    bool Mismatch(const VLValueType& type) {
        return Error(std::string("expected ") + KindName(type.kind));
    }

    // Where the next value goes: its type and storage, or none to drop it.
    // Returns false after reporting an error.
    bool Slot(const VLValueType*& type, void*& dst) {
        type = nullptr;
        dst = nullptr;
        Frame& top = frames_.back();
        switch (top.kind) {
            case Kind::Records:
                return true;  // handled by Open and Scalar
            case Kind::Skip:
                return true;
            case Kind::Record:
                if (top.skipping || top.field == nullptr)
                    return true;
                type = top.field->type;
                dst = top.field->Member(top.dst);
                return true;
            case Kind::List:
                // Counting first keeps index on the element being read, so an error names the
                // right position. Slot must run once per value, because each call for a list
                // appends an element.
                ++top.index;
                type = top.type->element;
                dst = top.type->append(top.dst);
                return true;
            case Kind::Map:
                type = top.type->element;
                dst = top.type->insert(top.dst, top.key);
                return true;
        }
        return true;
    }

    bool Scalar(const Value& v) {
        // The stack is empty only before the root value, since strict parsing refuses anything
        // after it, so a scalar here means the whole text is a bare value such as 5.
        if (frames_.empty()) {
            failed_ = true;
            error_.message = root_ == Root::Array ? "the text is not a JSON array of objects"
                                                  : "the text is not a JSON object";
            return false;
        }
        Frame& top = frames_.back();
        if (top.kind == Kind::Records) {
            records_ = ++top.index;
            return Error("the record is not a JSON object");
        }
        const VLValueType* type;
        void* dst;
        Slot(type, dst);
        if (type == nullptr) {
            if (top.kind == Kind::Record)
                top.skipping = false;
            return true;
        }
        // Store writes to dst only when it succeeds. The member's field pointer is cleared after
        // that and not before, because Error reads it to name the member.
        if (!Store(*type, dst, v)) {
            return outOfRange_ ? Error("number out of range") : Mismatch(*type);
        }
        if (frames_.back().kind == Kind::Record)
            frames_.back().field = nullptr;
        return true;
    }

    // The parser reports negative integers as Int and the others as Unsigned, so integer fields
    // handle both: -5 takes the first branch, 5 the second. A fraction or exponent makes a number
    // Float, so 1.0 is refused by an integer field.
    bool Store(const VLValueType& type, void* dst, const Value& v) {
        switch (type.kind) {
            case VLFieldKind::Int:
                // Out-of-range integers are refused, not wrapped.
                if (v.kind == Value::Int && v.i >= std::numeric_limits<int>::min() &&
                    v.i <= std::numeric_limits<int>::max()) {
                    *static_cast<int*>(dst) = static_cast<int>(v.i);
                    return true;
                }
                // With a 32-bit int, 3000000000 exceeds 2147483647 and falls through to false,
                // which is reported as "expected an int".
                if (v.kind == Value::Unsigned &&
                    v.u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                    *static_cast<int*>(dst) = static_cast<int>(v.u);
                    return true;
                }
                return false;
            case VLFieldKind::Int64:
                if (v.kind == Value::Int) {
                    *static_cast<std::int64_t*>(dst) = v.i;
                    return true;
                }
                if (v.kind == Value::Unsigned &&
                    v.u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                    *static_cast<std::int64_t*>(dst) = static_cast<std::int64_t>(v.u);
                    return true;
                }
                return false;
            case VLFieldKind::Float:
            case VLFieldKind::Double: {
                double d;
                // Integers are accepted for floating fields, with rounding: 9007199254740993
                // becomes 9007199254740992 in a double.
                if (v.kind == Value::Int) {
                    d = static_cast<double>(v.i);
                } else if (v.kind == Value::Unsigned) {
                    d = static_cast<double>(v.u);
                } else if (v.kind == Value::Float) {
                    d = v.d;
                } else {
                    return false;
                }
                // A number the field cannot hold would become infinity, which JSON
                // cannot write back: refuse it here instead of losing it on save.
                const double limit = type.kind == VLFieldKind::Float
                                         ? static_cast<double>(std::numeric_limits<float>::max())
                                         : std::numeric_limits<double>::max();
                // Written as a negated comparison so that NaN, for which every ordering test is
                // false, is refused too. 1e39 exceeds the float limit of about 3.4e38 and is
                // refused there, while a double field keeps it.
                if (!(std::fabs(d) <= limit)) {
                    // Makes Scalar report "number out of range" instead of a mismatch. It is not
                    // reset, as the failure ends the read.
                    outOfRange_ = true;
                    return false;
                }
                if (type.kind == VLFieldKind::Float) {
                    *static_cast<float*>(dst) = static_cast<float>(d);
                } else {
                    *static_cast<double*>(dst) = d;
                }
                return true;
            }
            case VLFieldKind::Bool:
                if (v.kind != Value::Bool)
                    return false;
                *static_cast<bool*>(dst) = v.b;
                return true;
            case VLFieldKind::String:
                if (v.kind != Value::String)
                    return false;
                *static_cast<std::string*>(dst) = std::move(*v.s);
                return true;
            case VLFieldKind::List:
            case VLFieldKind::Map:
            case VLFieldKind::Record:
                return false;
        }
        return false;
    }

    // Pushes one frame per container, except inside a Skip frame, which only counts. A push may
    // move the frames, so top must not be used after it.
    bool Open(bool object) {
        if (frames_.empty()) {
            if (root_ == Root::Array && !object) {
                frames_.push_back(MakeFrame(Kind::Records));
                return true;
            }
            if (root_ == Root::Object && object) {
                frames_.push_back(MakeFrame(Kind::Record, &fields_, nullptr, target_));
                return true;
            }
            failed_ = true;
            error_.message = root_ == Root::Array ? "the text is not a JSON array of objects"
                                                  : "the text is not a JSON object";
            return false;
        }
        Frame& top = frames_.back();
        if (top.kind == Kind::Skip) {
            ++top.depth;
            return true;
        }
        if (top.kind == Kind::Records) {
            records_ = ++top.index;
            if (!object)
                return Error("the record is not a JSON object");
            // The pointer is held while this record is open, and the next append comes only after
            // its frame is popped, so a list that moves its elements when it grows leaves no stale
            // pointer here.
            void* record = append_(target_);
            frames_.push_back(MakeFrame(Kind::Record, &fields_, nullptr, record));
            return true;
        }
        const VLValueType* type;
        void* dst;
        Slot(type, dst);
        if (type == nullptr) {
            // An unknown member holding [[1],2] pushes one Skip frame at depth 1, goes to 2 for
            // the inner array, back to 1, and to 0 at the end, when Close pops it.
            frames_.push_back(MakeFrame(Kind::Skip));
            frames_.back().depth = 1;
            return true;
        }
        if (object && type->kind == VLFieldKind::Record) {
            // A nested record is not reset, so members absent from the text keep what dst already
            // holds. Lists and maps are cleared before filling, so the text replaces their
            // defaults instead of adding to them.
            frames_.push_back(MakeFrame(Kind::Record, &type->fields(), nullptr, dst));
            return true;
        }
        if (object && type->kind == VLFieldKind::Map) {
            type->clear(dst);
            frames_.push_back(MakeFrame(Kind::Map, nullptr, type, dst));
            return true;
        }
        if (!object && type->kind == VLFieldKind::List) {
            type->clear(dst);
            frames_.push_back(MakeFrame(Kind::List, nullptr, type, dst));
            return true;
        }
        return Mismatch(*type);
    }

    // A closed container is a finished value for the frame below it, so a parent Record forgets
    // its current member here, just as Scalar does after storing a value.
    bool Close() {
        Frame& top = frames_.back();
        if (top.kind == Kind::Skip && --top.depth > 0)
            return true;
        frames_.pop_back();
        if (!frames_.empty() && frames_.back().kind == Kind::Record) {
            frames_.back().field = nullptr;
            frames_.back().skipping = false;
        }
        return true;
    }

    Root root_;
    const VLRecordFields& fields_;
    void* target_;
    void* (*append_)(void*);
    VLReadError& error_;
    std::vector<Frame> frames_;
    long long records_ = -1;
    bool failed_ = false;
    bool outOfRange_ = false;
};

// Common body of both readers. Nothing is undone on failure: records appended and members stored
// before the error stay in target.
bool Read(std::string_view text, RecordReader::Root root, const VLRecordFields& fields,
          void* target, void* (*append)(void*), VLReadError& error) {
    error = {};
    RecordReader reader(root, fields, target, append, error);
    // Strict mode refuses text after the root value, and comments in the JSON are skipped. When a
    // reader method returns false, sax_parse stops and returns false as well.
    const bool ok = json::sax_parse(text.begin(), text.end(), &reader, json::input_format_t::json,
                                    /*strict=*/true,
                                    /*ignore_comments=*/true);
    if (!ok && error.message.empty())
        error.message = "not valid JSON";
    return ok;
}

ordered_json WriteValue(const VLValueType& type, const void* src);

// ordered_json keeps insertion order, so members appear in the order of the field list. Every
// field is written, including those still at their default.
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
            // Widening 0.1f directly would give 0.10000000149011612. to_chars yields "0.1" with no
            // terminator, hence res.ptr as the end, and from_chars turns that into the double 0.1.
            auto res = std::to_chars(buf, buf + sizeof(buf), v);
            double d = v;
            std::from_chars(buf, res.ptr, d);
            return d;
        }
        // The library dumps NaN and infinity as null, and a null record member keeps its default
        // when read back.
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
            // The callback captures nothing, so the element type and the output object reach it
            // through this struct. Both ctx and object are locals, so forEach must make its calls
            // before it returns.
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

// append must add one record to list and return its address, which is written through without a
// null test.
bool ReadRecordArray(std::string_view text, const VLRecordFields& fields, void* list,
                     void* (*append)(void*), VLReadError& error) {
    return Read(text, RecordReader::Root::Array, fields, list, append, error);
}

bool ReadRecord(std::string_view text, const VLRecordFields& fields, void* record,
                VLReadError& error) {
    return Read(text, RecordReader::Root::Object, fields, record, nullptr, error);
}

std::string WriteRecord(const VLRecordFields& fields, const void* record, int indent) {
    // Replace invalid UTF-8 rather than throw: a save must never fail on a stray byte.
    return WriteFields(fields, record)
        .dump(indent, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace Vela::detail
