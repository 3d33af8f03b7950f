// assets/README.md documents every component type a scene may name, with
// every field: checked here against the registry escape builds its scenes
// with, so a new type or field cannot go undocumented.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demos/register_demo_types.h"
#include "engine/events/interaction.h"
#include "engine/render/presentation.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/director/framework_setup.h"
#include "fsm/fsm_component.h"

namespace {

// The rows of every "| component | fields |" table: each type named in the
// first cell, with the text of the rest of its row.
std::map<std::string, std::string> ComponentRows(const std::string& readme) {
    std::map<std::string, std::string> rows;
    std::istringstream lines(readme);
    bool inTable = false;
    const std::regex code("`([^`]+)`");
    for (std::string line; std::getline(lines, line);) {
        if (line == "| component | fields |") {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0)
            continue;
        if (line.empty() || line[0] != '|') {
            inTable = false;
            continue;
        }
        const std::size_t split = line.find('|', 1);
        const std::string first = line.substr(1, split - 1);
        const std::string rest = line.substr(split + 1);
        for (std::sregex_iterator it(first.begin(), first.end(), code), end; it != end; ++it)
            rows[(*it)[1]] = rest;
    }
    return rows;
}

// The fields a row names: its own `field`s and those of every row it is "as `Other`".
std::set<std::string> NamedFields(const std::map<std::string, std::string>& rows,
                                  const std::string& type, int depth = 0) {
    std::set<std::string> names;
    auto row = rows.find(type);
    if (row == rows.end() || depth > 4)
        return names;
    const std::string& text = row->second;
    const std::regex code("`([^`]+)`");
    for (std::sregex_iterator it(text.begin(), text.end(), code), end; it != end; ++it)
        names.insert((*it)[1]);
    const std::regex as("as `([A-Za-z0-9]+)`");
    for (std::sregex_iterator it(text.begin(), text.end(), as), end; it != end; ++it) {
        for (const std::string& inherited : NamedFields(rows, (*it)[1], depth + 1))
            names.insert(inherited);
    }
    return names;
}

TEST(AssetsReadme, DocumentsEveryRegisteredComponentTypeAndField) {
    // What escape registers below the game layer; the game's own components
    // are documented with the game.
    engine::TypeRegistry registry;
    engine::RegisterEngineTypes(registry);
    engine::RegisterPresentationTypes(registry);
    engine::RegisterInteractionTypes(registry);
    engine::RegisterUITypes(registry);
    fsm::RegisterFsmTypes(registry);
    Vela::RegisterFrameworkTypes(registry);
    Vela::RegisterDemoTypes(registry);

    const char* assets = std::getenv("ESCAPE_ASSETS");
    ASSERT_NE(assets, nullptr) << "ESCAPE_ASSETS is not set";
    std::ifstream in(std::string(assets) + "/README.md");
    ASSERT_TRUE(in) << "no README.md in " << assets;
    std::stringstream text;
    text << in.rdbuf();
    const auto rows = ComponentRows(text.str());
    ASSERT_FALSE(rows.empty()) << "no \"| component | fields |\" table found";

    std::vector<std::string> problems;
    std::set<std::string> registered;
    for (std::size_t i = 0; i < registry.Size(); ++i) {
        const engine::TypeInfo& type = registry.At(i);
        registered.insert(type.name);
        if (!type.create)
            continue;  // never written in a file (Transform, abstract bases)
        if (!rows.count(type.name)) {
            problems.push_back("no row for component type '" + type.name + "'");
            continue;
        }
        const std::set<std::string> named = NamedFields(rows, type.name);
        for (const engine::FieldInfo& field : type.fields) {
            if (!named.count(field.name))
                problems.push_back("'" + type.name + "': field '" + field.name + "' not named");
        }
    }
    for (const auto& [type, row] : rows) {
        if (!registered.count(type))
            problems.push_back("row for '" + type + "', which is not a registered type");
    }
    std::string all;
    for (const std::string& p : problems)
        all += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << "assets/README.md:" << all;
}

}  // namespace
