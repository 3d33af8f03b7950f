/*
 * Holds in one static object which scenes may be opened by name, which one starts the game and
 * which aliases lead to them. The first query fills it: the JSON map comes from Resources, is
 * checked member by member, and then replaces the old settings in one go. Later queries are
 * answered from memory. The package identifier is not stored here but passed on to Application
 * while the map is read.
 */
#include "engine/resources/build_settings.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_def.h"

namespace engine {
namespace {

struct Settings {
    bool loaded = false;
    std::vector<std::string> scenes;
    std::string firstScene;
    std::vector<std::pair<std::string, std::string>> aliases;
};

Settings& S() {
    static Settings settings;
    return settings;
}

Settings& Loaded() {
    if (!S().loaded)
        BuildSettings::Load();
    return S();
}

// Letters, digits, '_' and '-' in dot-separated parts: it names the data folder.
bool IsPackageIdentifier(std::string_view id) {
    // No dot-separated part may be empty: "com.vela.escape" passes, while ".vela", "vela." and
    // "com..vela" do not.
    if (id.empty() || id.front() == '.' || id.back() == '.' || id.find("..") != id.npos) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        // The cast matters where char is signed: std::isalnum is undefined for the negative values
        // that bytes from 0x80 up would give.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

bool Listed(const Settings& s, std::string_view name) {
    return std::find(s.scenes.begin(), s.scenes.end(), name) != s.scenes.end();
}

void Issue(std::vector<LoadIssue>& issues, const FieldValue& at, std::string message) {
    issues.push_back(
        {std::string(BuildSettings::kAssetPath) + ".json", at.where, std::move(message)});
}

}  // namespace

bool BuildSettings::Load() {
    S() = Settings{};
    // Set before the asset is read, so that after a failure the queries see empty settings instead
    // of trying and logging again each time.
    S().loaded = true;
    std::shared_ptr<const FieldValue> map = Resources::LoadConfig(kAssetPath);
    if (!map) {
        Log::Error("build settings missing or unreadable: no scene can be opened by name");
        return false;
    }
    std::vector<LoadIssue> issues;
    bool ok = Read(*map, issues);
    LogIssues(issues, LogLevel::Warning);
    return ok;
}

// Collects everything in a local object and moves it into place at the end, so nothing of the
// earlier settings survives, not even aliases made with SetAlias. A value that is not an object
// clears them as well.
bool BuildSettings::Read(const FieldValue& map, std::vector<LoadIssue>& issues) {
    Settings s;
    s.loaded = true;
    if (!map.IsMap()) {
        Issue(issues, map, "the build settings must be a JSON object");
        S() = std::move(s);
        return false;
    }
    // The scenes must come first: "firstScene" and the alias targets below are checked against
    // this list.
    const FieldValue* scenes = map.Find("scenes");
    if (!scenes || !scenes->IsList()) {
        Issue(issues, scenes ? *scenes : map, "\"scenes\" must be a list of scene names");
    } else {
        for (const FieldValue& entry : *scenes->AsList()) {
            const std::string* name = entry.AsString();
            if (!name || !Resources::IsSafePath(*name)) {
                Issue(issues, entry,
                      "a scene name must be a path inside the assets' Scenes folder");
            } else if (Listed(s, *name)) {
                Issue(issues, entry, "scene \"" + *name + "\" is listed twice");
            } else {
                s.scenes.push_back(*name);
            }
        }
    }
    if (const FieldValue* first = map.Find("firstScene")) {
        const std::string* name = first->AsString();
        if (name && Listed(s, *name)) {
            s.firstScene = *name;
        } else {
            Issue(issues, *first, "\"firstScene\" must name a listed scene");
        }
    }
    // Covers a refused "firstScene" as well as a missing one: with the scenes "Intro" and "Hall"
    // and a "firstScene" of "Hal", the game starts with "Intro".
    if (s.firstScene.empty() && !s.scenes.empty())
        s.firstScene = s.scenes.front();
    if (const FieldValue* aliases = map.Find("aliases")) {
        if (!aliases->IsMap()) {
            Issue(issues, *aliases, "\"aliases\" must map names to listed scenes");
        } else {
            for (const auto& [name, target] : *aliases->AsMap()) {
                const std::string* scene = target.AsString();
                // The alias itself must be a safe path too: ResolveScene refuses unsafe names
                // before it looks at the aliases, so such an entry could never be reached.
                if (!scene || !Listed(s, *scene) || !Resources::IsSafePath(name)) {
                    Issue(issues, target, "alias \"" + name + "\" must name a listed scene");
                } else {
                    s.aliases.emplace_back(name, *scene);
                }
            }
        }
    }
    if (const FieldValue* identifier = map.Find("identifier")) {
        const std::string* id = identifier->AsString();
        if (id && IsPackageIdentifier(*id)) {
            // Takes effect at once, even if Read then returns false because no scene is listed.
            Application::Identifier(*id);
        } else {
            Issue(issues, *identifier,
                  "\"identifier\" must be a package name such as com.vela.escape");
        }
    }
    for (const auto& [key, value] : *map.AsMap()) {
        if (key != "scenes" && key != "firstScene" && key != "aliases" && key != "identifier") {
            Issue(issues, value, "unknown key \"" + key + "\"");
        }
    }
    // Taken before the move, after which the contents of `s` can no longer be relied on.
    bool any = !s.scenes.empty();
    S() = std::move(s);
    return any;
}

const std::vector<std::string>& BuildSettings::Scenes() {
    return Loaded().scenes;
}

const std::string& BuildSettings::FirstScene() {
    return Loaded().firstScene;
}

std::optional<std::string> BuildSettings::ResolveScene(std::string_view name) {
    if (!Resources::IsSafePath(name)) {
        Log::Error("refused scene name outside the assets: \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    const Settings& s = Loaded();
    // An alias wins over a listed scene of the same name. Its target is returned as it is and not
    // looked up as an alias again.
    for (const auto& [alias, scene] : s.aliases) {
        if (alias == name)
            return scene;
    }
    if (Listed(s, name))
        return std::string(name);
    return std::nullopt;
}

bool BuildSettings::HasScene(std::string_view name) {
    return ResolveScene(name).has_value();
}

bool BuildSettings::SetAlias(std::string name, std::string scene) {
    Settings& s = Loaded();
    // ResolveScene takes the first match, so an old entry would hide the new one. A call refused
    // below therefore leaves `name` without an alias.
    std::erase_if(s.aliases, [&](const auto& alias) { return alias.first == name; });
    if (scene.empty())
        return true;
    if (!Listed(s, scene) || !Resources::IsSafePath(name)) {
        Log::Warning("alias \"" + name + "\" must name a listed scene, not \"" + scene + "\"");
        return false;
    }
    s.aliases.emplace_back(std::move(name), std::move(scene));
    return true;
}

}  // namespace engine
