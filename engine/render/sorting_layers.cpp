/*
 * Keeps the ordered list of sorting layers in one shared state and answers where a name stands in
 * it. Queries pass through Loaded(), which reads the settings asset on first use. Reading the
 * asset and replacing the list by hand both end in Set(), which makes sure "Default" is there and
 * forgets which unknown names were reported.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

constexpr const char* kAsset = "Settings/SortingLayers";

struct State {
    std::vector<std::string> names{"Default"};
    bool loaded = false;
    // std::less<> lets Rank() look up a string_view without building a string.
    std::set<std::string, std::less<>> reported;
};

State& Layers() {
    static State state;
    return state;
}

void Normalise(std::vector<std::string>& names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        names.insert(names.begin(), "Default");
    }
}

State& Loaded() {
    State& s = Layers();
    if (!s.loaded)
        SortingLayers::Reload();
    return s;
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return Loaded().names;
}

void SortingLayers::Set(std::vector<std::string> names) {
    State& s = Layers();
    Normalise(names);
    s.names = std::move(names);
    s.loaded = true;
    s.reported.clear();
}

void SortingLayers::Reload() {
    State& s = Layers();
    // Set before reading, so a query made during the read gets the current names and does not
    // start another reload.
    s.loaded = true;
    std::vector<std::string> names;
    if (Resources::Resolve(kAsset, {".json"})) {
        auto text = Resources::LoadText(kAsset);
        // Parsing does not throw and allows comments; malformed text gives a value that is no
        // object and ends in the warning below.
        nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false, true) : nullptr;
        const nlohmann::json* list =
            doc.is_object() && doc.contains("layers") ? &doc["layers"] : nullptr;
        if (!list || !list->is_array()) {
            Log::Warning(std::string(kAsset) + ": /layers: expected a list of layer names");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                const auto& v = (*list)[i];
                if (!v.is_string() || v.get<std::string>().empty()) {
                    Log::Warning(std::string(kAsset) + ": /layers/" + std::to_string(i) +
                                 ": expected a layer name");
                } else if (IndexOf(names, v.get<std::string>()) >= 0) {
                    // The first position wins; the repeat is left out.
                    Log::Warning(std::string(kAsset) + ": /layers/" + std::to_string(i) +
                                 ": layer declared twice");
                } else {
                    names.push_back(v.get<std::string>());
                }
            }
        }
    }
    // Also reached without an asset or with a bad list: the empty list then becomes just
    // "Default".
    Set(std::move(names));
}

bool SortingLayers::Exists(std::string_view name) {
    return IndexOf(Names(), name) >= 0;
}

int SortingLayers::LayerValue(std::string_view name) {
    const auto& names = Names();
    int index = IndexOf(names, name);
    if (index < 0)
        return 0;
    // For Background, Default, Front the values are -1, 0 and 1.
    return index - IndexOf(names, "Default");
}

int SortingLayers::Rank(std::string_view name) {
    State& s = Loaded();
    int index = IndexOf(s.names, name);
    if (index >= 0)
        return index;
    if (!s.reported.count(name)) {
        s.reported.emplace(name);
        Log::Warning("unknown sorting layer \"" + std::string(name) + "\": drawn as \"Default\"");
    }
    // Cannot be -1, because Set() keeps "Default" in the list.
    return IndexOf(s.names, "Default");
}

}  // namespace engine
