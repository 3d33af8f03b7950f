#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

struct FieldValue;
struct LoadIssue;
struct SceneDef;

/// An asset file handed to a kind loader: what was asked and what was found.
struct AssetFile {
    std::string path;       // resource path as asked ("Sprites/Room1/drawer")
    std::string file;       // full file name; open it through FileAccess
    std::string extension;  // the extension that matched (".png")
};

/// Where the assets root may come from, in the order they are tried.
struct AssetsRootSearch {
    std::string option;         // --assets DIR; when given it must exist
    std::string environment;    // ESCAPE_ASSETS; when set it must exist
    std::string executableDir;  // the installed game's share/escape/assets is beside it
    std::string sourceAssets;   // the source tree's assets/, for a build tree
};

/// Loads assets by resource path: a path under the assets root, without
/// extension ("Configs/LevelCfg"). A missing asset answers none and logs a line.
/// A path with a ".." segment or an absolute path is refused with a log line.
/// Everything loaded from a file is read through FileAccess. Main thread only.
struct Resources {
    /// Picks the assets root (see AssetsRootSearch) from the option, the
    /// environment, the executable's folder and the build's source tree.
    /// False, with an error line naming what was tried, when none exists.
    static bool Init(std::string_view assetsOption = {});
    /// The root `search` selects; none with `error` set when there is none.
    static std::optional<std::string> FindRoot(const AssetsRootSearch& search, std::string& error);

    /// Sets the assets root; false (with a log line) when the folder does not exist.
    /// Drops every cached asset.
    static bool SetRoot(const std::string& dir);
    /// The assets root; found with Init() on first use when none was set.
    static const std::string& Root();

    /// Whether `path` stays inside the assets root (no "..", not absolute, no NUL).
    static bool IsSafePath(std::string_view path);

    /// A text asset (.json, then .txt).
    static std::optional<std::string> LoadText(std::string_view path);
    /// A bytes asset (.bytes).
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

    /// Full file path of an asset with one of the given extensions, or none (no log).
    static std::optional<std::string> Resolve(std::string_view path,
                                              std::initializer_list<std::string_view> extensions);

    /// A template (`path`.json), read once and shared. Issues in the file are
    /// logged; what could be read is returned. None when the file is missing
    /// or not JSON at all.
    static std::shared_ptr<const SceneDef> LoadTemplate(std::string_view path);
    /// A scene by name ("Scenes/" + name + ".json"), read like a template; only
    /// the last few scenes opened stay cached.
    static std::shared_ptr<const SceneDef> LoadScene(std::string_view name);
    /// Like the two above, also handing back the file's issues (appended to
    /// `issues`, on every call, cached or not).
    static std::shared_ptr<const SceneDef> LoadTemplate(std::string_view path,
                                                        std::vector<LoadIssue>& issues);
    static std::shared_ptr<const SceneDef> LoadScene(std::string_view name,
                                                     std::vector<LoadIssue>& issues);

    /// A configuration asset (`path`.json holding one JSON object), read once
    /// and shared. None, with a log line, when missing, not JSON or not an object.
    static std::shared_ptr<const FieldValue> LoadConfig(std::string_view path);

    /// Reads a configuration map into a record. Starts from a default record;
    /// reports bad members into `issues` (file left empty: it is filled in) and
    /// answers false when the asset cannot be used at all.
    template <class T>
    using ConfigReader =
        std::function<bool(const FieldValue& map, T& record, std::vector<LoadIssue>& issues)>;

    /// Registers how configuration assets are read into records of type T;
    /// a later registration for the same type replaces the earlier one.
    template <class T>
    static void RegisterConfigReader(ConfigReader<T> reader) {
        RegisterConfigReaderErased(
            typeid(T),
            [reader = std::move(reader)](const FieldValue& map, std::vector<LoadIssue>& issues) {
                auto record = std::make_shared<T>();
                return reader(map, *record, issues) ? std::shared_ptr<const void>(record) : nullptr;
            });
    }

    /// The configuration asset at `path` read into a T by its registered reader;
    /// read once per path and shared. None (and a log line) when missing,
    /// unreadable, or when no reader is registered for T.
    template <class T>
    static std::shared_ptr<const T> LoadConfig(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadConfigErased(typeid(T), path));
    }

    /// Makes assets of type T loadable with Load<T>: `kind` names them in log
    /// lines ("sprite"), `extensions` are tried in order, and `loader` turns the
    /// file into the asset (null when the file is bad; it logs why).
    template <class T>
    static void RegisterLoader(std::string kind, std::vector<std::string> extensions,
                               std::function<std::shared_ptr<T>(const AssetFile&)> loader) {
        RegisterLoaderErased(typeid(T), std::move(kind), std::move(extensions),
                             [loader = std::move(loader)](const AssetFile& file) {
                                 return std::shared_ptr<void>(loader(file));
                             });
    }

    /// The asset of type T at `path`, loaded once and shared while cached; none
    /// (and a log line) when missing, refused, bad, or when T has no loader.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }

    /// Forgets every cached template, scene, configuration and loaded asset
    /// (registrations stay).
    static void ClearCache();

private:
    using ErasedConfigReader =
        std::function<std::shared_ptr<const void>(const FieldValue&, std::vector<LoadIssue>&)>;
    using ErasedLoader = std::function<std::shared_ptr<void>(const AssetFile&)>;

    static void RegisterConfigReaderErased(std::type_index type, ErasedConfigReader reader);
    static std::shared_ptr<const void> LoadConfigErased(std::type_index type,
                                                        std::string_view path);
    static void RegisterLoaderErased(std::type_index type, std::string kind,
                                     std::vector<std::string> extensions, ErasedLoader loader);
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
};

}  // namespace engine
