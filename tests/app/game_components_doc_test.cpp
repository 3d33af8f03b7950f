// docs/components.md lists every component type the game layer registers,
// with its fields and the methods scenes may call, generated from the
// registry: this test fails when the file no longer matches, and writes the
// new text when ESCAPE_WRITE_DOCS is set (then review and commit it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/type_registry.h"
#include "game/register_game_types.h"

namespace {

namespace fs = std::filesystem;

std::string Generate() {
    // Everything below the game registers itself first, so that only the
    // game's own types are listed.
    engine::TypeRegistry below;
    engine::RegisterEngineTypes(below);
    engine::TypeRegistry game;
    engine::RegisterEngineTypes(game);
    RegisterGameTypes(game);

    std::vector<const engine::TypeInfo*> types;
    for (std::size_t i = 0; i < game.Size(); ++i) {
        const engine::TypeInfo& type = game.At(i);
        if (type.create && !below.Find(type.name))
            types.push_back(&type);
    }
    std::sort(types.begin(), types.end(),
              [](const auto* a, const auto* b) { return a->name < b->name; });

    std::ostringstream out;
    out << "# The game's components\n\n"
           "Every component type the game layer adds for scenes and templates, with\n"
           "the fields a file may set and the methods a button, an animation event or\n"
           "`CallMethod` may call. Generated from the type registry by\n"
           "`ESCAPE_WRITE_DOCS=1 ctest --test-dir build -R GameComponentsDoc`; the\n"
           "test fails when this file is out of date. What the fields mean is told with\n"
           "each piece: `assets/README.md` (panels, front screens), `assets/FSM.md`\n"
           "(the level actions) and `docs/levels.md`.\n\n"
           "| component | fields | methods |\n|---|---|---|\n";
    for (const engine::TypeInfo* type : types) {
        auto list = [](const auto& items) {
            std::string text;
            for (const auto& item : items)
                text += (text.empty() ? "`" : ", `") + item.name + "`";
            return text.empty() ? std::string("–") : text;
        };
        out << "| `" << type->name << "` | " << list(type->fields) << " | " << list(type->methods)
            << " |\n";
    }
    return out.str();
}

TEST(GameComponentsDoc, ListsEveryComponentTheGameRegisters) {
    const char* assets = std::getenv("ESCAPE_ASSETS");
    ASSERT_NE(assets, nullptr) << "ESCAPE_ASSETS is not set";
    const fs::path file = fs::path(assets).parent_path() / "docs/components.md";
    const std::string expected = Generate();
    if (std::getenv("ESCAPE_WRITE_DOCS")) {
        std::ofstream(file, std::ios::binary) << expected;
        GTEST_SKIP() << "wrote " << file;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), expected)
        << file
        << " is out of date: run ESCAPE_WRITE_DOCS=1 ctest --test-dir build -R "
           "GameComponentsDoc and commit it";
}

}  // namespace
