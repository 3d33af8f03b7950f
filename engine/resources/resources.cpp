/*
 * Finds the assets folder, turns relative asset paths into file names below it and keeps what was
 * parsed in one shared state. Scenes, templates, configurations, typed records and typed assets
 * are stored only once they have loaded, so a failed request looks at the disk again next time;
 * plain text and bytes are read anew at each call. Typed requests need a reader or loader
 * registered for their type beforehand. Results are shared pointers, so dropping a cache entry
 * does not take the object away from those who hold it. The state has no lock, so calls from
 * several threads must not overlap.
 */
#include "engine/resources/resources.h"

#include <SDL.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/resources/file_access.h"
#include "engine/scene/scene_def.h"
#include "engine/scene/scene_reader.h"

namespace engine {
namespace {

// The issues stay with the definition so that a caller served from the cache receives them too;
// they are logged only when the file is read.
struct DefinitionEntry {
    std::shared_ptr<const SceneDef> def;
    std::vector<LoadIssue> issues;
};

// `kind` is the word used in log lines. The order of `extensions` decides which file is taken when
// several exist for one path.
struct KindLoader {
    std::string kind;
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const AssetFile&)> load;
};

using TypedKey = std::pair<std::type_index, std::string>;

// Scenes are large and opened one after another; keeping the last few covers
// going back and forth (a level and its stage screen) without holding every
// scene ever visited.
constexpr std::size_t kCachedScenes = 4;

// Cache keys hold paths relative to the root, without extension. A typed key adds the C++ type, so
// the same path can be loaded as two kinds of asset without one replacing the other.
struct State {
    std::string root;
    bool rootChosen = false;
    std::unordered_map<std::string, DefinitionEntry> definitions;
    std::deque<std::string> recentScenes;  // most recent last
    std::unordered_map<std::string, std::shared_ptr<const FieldValue>> configs;
    // Registrations, like `loaders` below, are not cache contents: ClearCache leaves both alone.
    std::unordered_map<std::type_index, std::function<std::shared_ptr<const void>(
                                            const FieldValue&, std::vector<LoadIssue>&)>>
        configReaders;
    std::map<TypedKey, std::shared_ptr<const void>> records;
    std::unordered_map<std::type_index, KindLoader> loaders;
    std::map<TypedKey, std::shared_ptr<void>> assets;
    // Assets found missing or unreadable and said so: one line each, however
    // often the game asks for them (a sound played on every tap).
    std::set<TypedKey> reported;
};

State& S() {
    static State state;
    return state;
}

// The error_code form answers false for a path that cannot be examined, where the plain form would
// throw.
bool IsDirectory(const std::string& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}

// Empty when there is no assets root, so nothing is read from elsewhere.
std::string AssetFileName(std::string_view path, std::string_view extension) {
    // The first call may start the search for the folder, so requests work without an explicit
    // Init.
    std::string file = Resources::Root();
    if (file.empty())
        return file;
    file += '/';
    file += path;
    file += extension;
    return file;
}

// True means refused and already logged, so the caller only has to return its empty result.
bool RefuseUnsafe(std::string_view path, std::string_view what) {
    if (Resources::IsSafePath(path))
        return false;
    Log::Error("refused " + std::string(what) + " outside the assets: \"" + std::string(path) +
               "\"");
    return true;
}

std::string ExecutableDir() {
    // SDL hands over a string that the caller must free. Null becomes an empty name here, which
    // FindRoot skips.
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::string dir = base;
    SDL_free(base);
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

// Reads and caches a scene or template file; `kind` names it in log lines.
const DefinitionEntry* ReadDefinition(std::string_view path, std::string_view kind) {
    State& s = S();
    std::string key(path);
    if (auto it = s.definitions.find(key); it != s.definitions.end())
        return &it->second;
    std::optional<std::string> text = FileAccess::ReadAll(AssetFileName(path, ".json"));
    if (!text) {
        // The failure is not remembered: the next request tries the file again and logs again.
        Log::Warning(std::string(kind) + " not found: " + key);
        return nullptr;
    }
    SceneReadResult read = ReadSceneDef(*text, key + ".json");
    LogIssues(read.issues, LogLevel::Warning);
    if (!read.readable)
        return nullptr;
    DefinitionEntry entry{std::make_shared<const SceneDef>(std::move(read.scene)),
                          std::move(read.issues)};
    // The pointer stays valid while other entries are added, but not once this entry is evicted by
    // Scene or removed by ClearCache. Handed therefore copies the shared pointer out at once.
    return &s.definitions.emplace(std::move(key), std::move(entry)).first->second;
}

std::shared_ptr<const SceneDef> Handed(const DefinitionEntry* entry,
                                       std::vector<LoadIssue>* issues) {
    if (!entry)
        return nullptr;
    if (issues)
        issues->insert(issues->end(), entry->issues.begin(), entry->issues.end());
    return entry->def;
}

std::shared_ptr<const SceneDef> Template(std::string_view path, std::vector<LoadIssue>* issues) {
    if (RefuseUnsafe(path, "template path"))
        return nullptr;
    return Handed(ReadDefinition(path, "template"), issues);
}

std::shared_ptr<const SceneDef> Scene(std::string_view name, std::vector<LoadIssue>* issues) {
    if (RefuseUnsafe(name, "scene name"))
        return nullptr;
    // The prefix selects the folder and is part of the cache key, so a scene "Hall" and a template
    // "Hall" are separate entries.
    std::string key = "Scenes/" + std::string(name);
    std::shared_ptr<const SceneDef> def = Handed(ReadDefinition(key, "scene"), issues);
    if (!def)
        return nullptr;
    State& s = S();
    // Moves the scene to the recent end. With A, B, C, D cached, asking for A gives B, C, D, A;
    // asking for E then makes five, one over the limit, and B is dropped. The scene just asked for
    // is last and so never the one dropped.
    std::erase(s.recentScenes, key);
    s.recentScenes.push_back(std::move(key));
    if (s.recentScenes.size() > kCachedScenes) {
        // The definition goes first because front() supplies its key; after the pop that string is
        // gone.
        s.definitions.erase(s.recentScenes.front());
        s.recentScenes.pop_front();
    }
    return def;
}

}  // namespace

std::optional<std::string> Resources::FindRoot(const AssetsRootSearch& search, std::string& error) {
    // A folder named explicitly must exist: falling back silently would run
    // the game on other assets than the ones asked for.
    if (!search.option.empty()) {
        if (IsDirectory(search.option))
            return search.option;
        error = "assets folder given by --assets not found: " + search.option;
        return std::nullopt;
    }
    if (!search.environment.empty()) {
        if (IsDirectory(search.environment))
            return search.environment;
        error = "assets folder given by ESCAPE_ASSETS not found: " + search.environment;
        return std::nullopt;
    }
    std::vector<std::string> tried;
    if (!search.executableDir.empty()) {
        // An executable in /usr/bin leads to /usr/share/escape/assets. The ".." is resolved on the
        // text alone, which also keeps the path readable in the error message.
        std::string installed =
            (std::filesystem::path(search.executableDir) / ".." / "share" / "escape" / "assets")
                .lexically_normal()
                .string();
        if (IsDirectory(installed))
            return installed;
        tried.push_back(installed);
    }
    if (!search.sourceAssets.empty()) {
        if (IsDirectory(search.sourceAssets))
            return search.sourceAssets;
        tried.push_back(search.sourceAssets);
    }
    error = "no assets folder found (give --assets DIR or set ESCAPE_ASSETS)";
    for (size_t i = 0; i < tried.size(); ++i)
        error += (i == 0 ? "; tried " : ", ") + tried[i];
    return std::nullopt;
}

bool Resources::Init(std::string_view assetsOption) {
    AssetsRootSearch search;
    search.option = std::string(assetsOption);
    // An unset variable gives null, from which no std::string may be made. One that is set but
    // empty counts as not given in FindRoot.
    if (const char* env = std::getenv("ESCAPE_ASSETS"))
        search.environment = env;
    search.executableDir = ExecutableDir();
#ifdef ESCAPE_SOURCE_ASSETS
    search.sourceAssets = ESCAPE_SOURCE_ASSETS;
#endif
    std::string error;
    std::optional<std::string> root = FindRoot(search, error);
    // Set even when the search failed; otherwise Root() would repeat the search and its error line
    // at every request. A root chosen earlier stays in use then.
    S().rootChosen = true;
    if (!root) {
        Log::Error(error);
        return false;
    }
    return SetRoot(*root);
}

bool Resources::SetRoot(const std::string& dir) {
    if (!IsDirectory(dir)) {
        Log::Error("assets folder not found: " + dir);
        return false;
    }
    State& s = S();
    s.root = dir;
    // AssetFileName adds its own '/', so "/data/assets//" is kept as "/data/assets". The size test
    // leaves a lone "/" as it is.
    while (s.root.size() > 1 && s.root.back() == '/')
        s.root.pop_back();
    s.rootChosen = true;
    // The cache keys are relative to the root, so the same key now stands for a file in another
    // folder.
    ClearCache();
    return true;
}

const std::string& Resources::Root() {
    if (!S().rootChosen)
        Init();
    return S().root;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty())
        return false;
    // File names end up as C strings, where a NUL would cut off the rest, including the extension
    // added later.
    if (path.find('\0') != std::string_view::npos)
        return false;
    if (path.front() == '/' || path.front() == '\\')
        return false;
    if (path.size() > 1 && path[1] == ':')
        return false;  // drive letter
    size_t start = 0;
    // Compares whole segments, split at either slash: "a/../b" is refused, while "a..b" is an
    // ordinary name. After a trailing separator `start` equals the size, where substr still gives
    // an empty piece; the next step ends the loop.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Writes no log line, neither for an unsafe path nor for a missing file, so callers that want one
// check and report themselves. The first extension whose file exists wins.
std::optional<std::string> Resources::Resolve(std::string_view path,
                                              std::initializer_list<std::string_view> extensions) {
    if (!IsSafePath(path))
        return std::nullopt;
    for (std::string_view ext : extensions) {
        std::string file = AssetFileName(path, ext);
        if (!file.empty() && FileAccess::Exists(file))
            return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (RefuseUnsafe(path, "resource path"))
        return std::nullopt;
    // With both "notes.json" and "notes.txt" present, the JSON file is read.
    auto file = Resolve(path, {".json", ".txt"});
    std::optional<std::string> text = file ? FileAccess::ReadAll(*file) : std::nullopt;
    if (!text)
        Log::Warning("text asset not found: " + std::string(path));
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    if (RefuseUnsafe(path, "resource path"))
        return std::nullopt;
    auto file = Resolve(path, {".bytes"});
    std::optional<std::string> data = file ? FileAccess::ReadAll(*file) : std::nullopt;
    if (!data) {
        Log::Warning("bytes asset not found: " + std::string(path));
        return std::nullopt;
    }
    // Each char converts modulo 256, so the byte values are kept: a signed -1 becomes 255.
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

std::shared_ptr<const SceneDef> Resources::LoadTemplate(std::string_view path) {
    return Template(path, nullptr);
}

std::shared_ptr<const SceneDef> Resources::LoadTemplate(std::string_view path,
                                                        std::vector<LoadIssue>& issues) {
    return Template(path, &issues);
}

std::shared_ptr<const SceneDef> Resources::LoadScene(std::string_view name) {
    return Scene(name, nullptr);
}

std::shared_ptr<const SceneDef> Resources::LoadScene(std::string_view name,
                                                     std::vector<LoadIssue>& issues) {
    return Scene(name, &issues);
}

std::shared_ptr<const FieldValue> Resources::LoadConfig(std::string_view path) {
    if (RefuseUnsafe(path, "configuration path"))
        return nullptr;
    State& s = S();
    std::string key(path);
    if (auto it = s.configs.find(key); it != s.configs.end())
        return it->second;
    std::optional<std::string> text = FileAccess::ReadAll(AssetFileName(path, ".json"));
    if (!text) {
        Log::Warning("configuration asset not found: " + key);
        return nullptr;
    }
    ValueReadResult read = ReadFieldValue(*text, key + ".json");
    LogIssues(read.issues, LogLevel::Warning);
    if (!read.value)
        return nullptr;
    // A list or a lone number can be valid JSON, but record readers are handed this value as a
    // map, so anything else stops here before it is cached.
    if (!read.value->IsMap()) {
        Log::Warning(LoadIssue{key + ".json", "",
                               "a configuration asset must hold a JSON object, not a " +
                                   std::string(read.value->KindName())}
                         .Text());
        return nullptr;
    }
    auto config = std::make_shared<const FieldValue>(std::move(*read.value));
    s.configs.emplace(std::move(key), config);
    return config;
}

void Resources::RegisterConfigReaderErased(std::type_index type, ErasedConfigReader reader) {
    State& s = S();
    s.configReaders[type] = std::move(reader);
    // Records built by an earlier reader of this type must go, or they would still be served. The
    // parsed maps in `configs` do not depend on the reader and stay.
    std::erase_if(s.records, [&](const auto& entry) { return entry.first.first == type; });
}

std::shared_ptr<const void> Resources::LoadConfigErased(std::type_index type,
                                                        std::string_view path) {
    State& s = S();
    auto reader = s.configReaders.find(type);
    if (reader == s.configReaders.end()) {
        Log::Error("no configuration reader registered for the record asked from \"" +
                   std::string(path) + "\"");
        return nullptr;
    }
    // The path is checked only in LoadConfig, after this lookup. That is enough because a record
    // is stored only when LoadConfig accepted its path.
    TypedKey key{type, std::string(path)};
    if (auto it = s.records.find(key); it != s.records.end())
        return it->second;
    std::shared_ptr<const FieldValue> map = LoadConfig(path);
    if (!map)
        return nullptr;
    std::vector<LoadIssue> issues;
    std::shared_ptr<const void> record = reader->second(*map, issues);
    // A reader sees only the map and may not know its file, so issues without a file name get this
    // one; names already set are kept.
    for (LoadIssue& issue : issues) {
        if (issue.file.empty())
            issue.file = key.second + ".json";
    }
    LogIssues(issues, LogLevel::Warning);
    if (!record) {
        Log::Warning("configuration asset could not be read: " + key.second);
        return nullptr;
    }
    s.records.emplace(std::move(key), record);
    return record;
}

void Resources::RegisterLoaderErased(std::type_index type, std::string kind,
                                     std::vector<std::string> extensions, ErasedLoader loader) {
    State& s = S();
    s.loaders[type] = KindLoader{std::move(kind), std::move(extensions), std::move(loader)};
    // Forces assets of this type to be loaded again with the new loader; those of other types are
    // untouched.
    std::erase_if(s.assets, [&](const auto& entry) { return entry.first.first == type; });
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    State& s = S();
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error("no loader registered for the kind of asset asked from \"" + std::string(path) +
                   "\"");
        return nullptr;
    }
    // The reference survives loaders being added for other types, so a loader may load further
    // assets while it runs. It must not register its own type again, as that would replace the
    // function being executed.
    const KindLoader& kind = loader->second;
    if (RefuseUnsafe(path, kind.kind + " path"))
        return nullptr;
    TypedKey key{type, std::string(path)};
    if (auto it = s.assets.find(key); it != s.assets.end())
        return it->second;
    AssetFile file;
    for (const std::string& ext : kind.extensions) {
        std::string name = AssetFileName(path, ext);
        // The search ends at the first file that exists. If that one then fails to load, the
        // remaining extensions are not tried.
        if (!name.empty() && FileAccess::Exists(name)) {
            file = AssetFile{key.second, std::move(name), ext};
            break;
        }
    }
    if (file.file.empty()) {
        // insert() reports true only for a new key, which gives one line per asset. The search
        // itself is repeated each time, so a file that appears later is still found.
        if (s.reported.insert(key).second)
            Log::Warning(kind.kind + " asset not found: " + key.second);
        return nullptr;
    }
    std::shared_ptr<void> asset = kind.load(file);
    if (!asset) {
        if (s.reported.insert(key).second)
            Log::Warning(kind.kind + " asset could not be loaded: " + key.second);
        return nullptr;
    }
    // Everyone who asks for this type and path shares this one object, so a change made through
    // one pointer is seen by the others.
    s.assets.emplace(std::move(key), asset);
    return asset;
}

// The root and the registered readers and loaders stay. An object still held elsewhere lives on,
// and the next request for its path creates a second, separate one. Clearing `reported` lets
// missing assets be logged once more.
void Resources::ClearCache() {
    State& s = S();
    s.definitions.clear();
    s.recentScenes.clear();
    s.configs.clear();
    s.records.clear();
    s.assets.clear();
    s.reported.clear();
}

}  // namespace engine
