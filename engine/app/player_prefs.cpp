/*
 * Holds named int, float and string preferences in memory, backed by one JSON file in the
 * persistent data folder. The first access goes through Loaded(), which reads the file; setters
 * and deletes then change the map and mark it dirty, and Save writes the file when there is
 * something to write. A file that cannot be read or parsed is renamed and the store starts empty,
 * and if the rename fails, saving is blocked. All of this state sits in a single static Store,
 * which Unload resets.
 */
#include "engine/app/player_prefs.h"

#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/atomic_file.h"
#include "engine/core/data_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
using Value = std::variant<int, float, std::string>;

// One map serves the three types, so a key has one value of one type at a time. The transparent
// std::less<> allows lookups by string_view without building a string.
struct Store {
    bool loaded = false;
    bool dirty = false;
    // Set when a damaged file could not be moved aside: saving would destroy it.
    bool mustNotSave = false;
    std::string file;
    std::map<std::string, Value, std::less<>> values;
};

Store& S() {
    static Store store;
    return store;
}

// JSON has no place for these; they are written as text.
Json FloatToJson(float f) {
    if (std::isnan(f))
        return "nan";
    if (std::isinf(f))
        return f > 0 ? "inf" : "-inf";
    // Widening a float to double is exact, so the number read back narrows to the same float.
    return static_cast<double>(f);
}

// Whole numbers are accepted as floats. Text other than the three words FloatToJson writes gives
// none, which makes the file count as damaged.
std::optional<float> FloatFromJson(const Json& j) {
    if (j.is_number())
        return static_cast<float>(j.get<double>());
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan")
            return NAN;
        if (s == "inf")
            return INFINITY;
        if (s == "-inf")
            return -INFINITY;
    }
    return std::nullopt;
}

// The values of a file's text, or the reason it is damaged.
std::optional<std::map<std::string, Value, std::less<>>> Parse(const std::string& text,
                                                               std::string& why) {
    // JSON keeps the last of two equal keys in one object: that is a damaged file too.
    std::vector<std::set<std::string>> keysSeen;
    std::string twice;
    // Keeps one set of keys for each object currently open. The same key in "int" and in "float"
    // therefore passes here and is caught by the emplace further down. Returning true keeps the
    // parsed element.
    auto callback = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            keysSeen.emplace_back();
        } else if (event == Json::parse_event_t::object_end && !keysSeen.empty()) {
            keysSeen.pop_back();
        } else if (event == Json::parse_event_t::key && !keysSeen.empty() && twice.empty() &&
                   !keysSeen.back().insert(parsed.get<std::string>()).second) {
            twice = parsed.get<std::string>();
        }
        return true;
    };
    // The final false turns exceptions off; a syntax error comes back as a discarded value
    // instead.
    Json root = Json::parse(text, callback, false);
    if (root.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!twice.empty()) {
        why = "key \"" + twice + "\" stored twice";
        return std::nullopt;
    }
    if (!root.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    std::map<std::string, Value, std::less<>> values;
    for (const auto& [section, members] : root.items()) {
        if ((section != "int" && section != "float" && section != "string") ||
            !members.is_object()) {
            why = "unexpected member \"" + section + "\"";
            return std::nullopt;
        }
        for (const auto& [key, v] : members.items()) {
            std::optional<Value> value;
            if (section == "int" && v.is_number_integer()) {
                // Read as 64 bits first so the range can be checked: 2147483648 is refused rather
                // than wrapped to a negative int.
                auto n = v.get<std::int64_t>();
                if (n >= INT_MIN && n <= INT_MAX)
                    value = static_cast<int>(n);
            } else if (section == "float") {
                if (auto f = FloatFromJson(v))
                    value = *f;
            } else if (section == "string" && v.is_string()) {
                value = v.get<std::string>();
            }
            // One bad value rejects the whole file, so the caller never gets half of the
            // preferences.
            if (!value) {
                why = "bad value for \"" + key + "\" in \"" + section + "\"";
                return std::nullopt;
            }
            // Keys must be unique across sections too, since all of them land in the same map.
            if (!values.emplace(key, std::move(*value)).second) {
                why = "key \"" + key + "\" stored twice";
                return std::nullopt;
            }
        }
    }
    return values;
}

// A new name beside the damaged file, so nothing of it is lost.
std::string AsideName(const std::string& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = file + ".damaged-" + stamp;
    std::string name = base;
    std::error_code ec;
    // Two damaged files within the same second share a stamp, so the second gets "-2", the next
    // "-3". If the existence check itself fails, it returns false and the loop ends.
    for (int n = 2; std::filesystem::exists(name, ec); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Access to the values starts here, and the file is read once until Unload. The path is fixed at
// that moment, so the data folder has to be set before the first preference is touched.
Store& Loaded() {
    Store& s = S();
    if (s.loaded)
        return s;
    s = Store{};
    // Set before reading, so a damaged or missing file is not tried again on the next access.
    s.loaded = true;
    s.file = Application::PersistentDataPath() + "/" + std::string(PlayerPrefs::kFileName);
    DataFile file = ReadDataFile(s.file);
    if (file.status == DataFile::Status::Missing)
        return s;  // no file yet: a first run
    // A file that is there but cannot be read is the player's data all the same.
    std::string why = file.why;
    // When reading failed, why keeps the reader's reason; when parsing failed, Parse has replaced
    // it with its own.
    if (file.Ok()) {
        if (auto values = Parse(file.text, why)) {
            s.values = std::move(*values);
            return s;
        }
    }
    std::string aside = AsideName(s.file);
    std::error_code ec;
    // The error_code overload reports failure without throwing, which the branch below depends on.
    std::filesystem::rename(s.file, aside, ec);
    if (ec) {
        s.mustNotSave = true;
        Log::Error("preferences file " + s.file + " is damaged (" + why +
                   ") and cannot be moved aside (" + ec.message() +
                   "); starting empty and not saving over it");
    } else {
        Log::Warning("preferences file " + s.file + " is damaged (" + why + "); moved it to " +
                     aside + " and starting empty");
    }
    return s;
}

// Replaces the old value even when its type differs, and marks the store dirty even when the value
// is the same.
void Set(std::string_view key, Value value) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) {
        s.values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    s.dirty = true;
}

// Gives null both for a missing key and for one holding another type: after SetInt("a", 1),
// GetFloat("a", 2) returns 2. The pointer leads into the map, so it must be used before the entry
// is changed or erased.
template <class T>
const T* Get(std::string_view key) {
    Store& s = Loaded();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Get<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Get<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Get<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

// True for a value of any type, so a getter of another type may still return its default.
bool PlayerPrefs::HasKey(std::string_view key) {
    return Loaded().values.contains(key);
}

// Deleting a key that is not there leaves the store as it was and causes no write.
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = Loaded();
    if (auto it = s.values.find(key); it != s.values.end()) {
        s.values.erase(it);
        s.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    Store& s = Loaded();
    // Tested before the clear, since afterwards the map is always empty.
    if (!s.values.empty())
        s.dirty = true;
    s.values.clear();
}

bool PlayerPrefs::Save() {
    // Uses S() rather than Loaded(), so saving before any access neither reads nor creates a file.
    // Nothing to write counts as success.
    Store& s = S();
    if (!s.loaded || !s.dirty)
        return true;
    if (s.mustNotSave) {
        Log::Error("preferences not saved: the damaged file " + s.file + " is still in the way");
        return false;
    }
    // The three sections are written even when empty. Parse accepts these names and no others, so
    // a new type needs a change in both places.
    Json root = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (const auto& [key, value] : s.values) {
        if (const int* i = std::get_if<int>(&value)) {
            root["int"][key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            root["float"][key] = FloatToJson(*f);
        } else {
            root["string"][key] = std::get<std::string>(value);
        }
    }
    // Text that is not UTF-8 is stored with replacement characters rather than lost.
    std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomically(s.file, text, error)) {
        Log::Error("preferences not saved: " + error);
        return false;
    }
    // Cleared after a successful write only; after a failure the changes stay dirty and the next
    // Save tries again.
    s.dirty = false;
    return true;
}

// Drops changes that were not saved. The next access works out the path and reads the file afresh,
// which also lifts a block on saving if the file can then be read or moved.
void PlayerPrefs::Unload() {
    S() = Store{};
}

}  // namespace engine
