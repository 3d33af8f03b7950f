// The shipped game's content agrees with itself: every id a table names
// exists, every level scene is listed and names what its items are used on,
// every picture is there, and every level action and level script the game
// registers is used by some shipped level.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/build_settings.h"
#include "engine/resources/resources.h"
#include "engine/scene/type_registry.h"
#include "fsm/action_registry.h"
#include "game/core/achievement_vo.h"
#include "game/core/answer_vo.h"
#include "game/core/bag_item_combine_vo.h"
#include "game/core/bag_item_vo.h"
#include "game/core/level_vo.h"
#include "game/core/tip_vo.h"
#include "game/levels/register_level_types.h"
#include "game/register_game_types.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Registered level scripts that carry no behaviour, so no level needs them.
const std::set<std::string> kScriptsWithoutBehaviour = {"PWrefreshPanel", "Test"};
// Scripts the game adds by code, never written in a scene: the dodging game's
// controller gives each obstacle it spawns a PWLV14.
const std::set<std::string> kScriptsAddedByCode = {"PWLV14"};

// A missing file gives a null value and malformed text a discarded one, without an exception from
// the parser. CollectAssetPaths finds nothing in either, but calling value() on them throws.
json ReadJson(const std::string& path) {
    const auto text = engine::Resources::LoadText(path);
    if (!text)
        return json();
    return json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

// An absent language and a blank text both come back empty, so one check covers both.
std::string Text(const std::map<std::string, std::string>& texts, const std::string& lang) {
    const auto found = texts.find(lang);
    return found == texts.end() ? std::string() : found->second;
}

// Tables and scenes name pictures without an extension. The extension is joined as text, so a dot
// inside the name stays part of it.
bool PictureExists(const std::string& path) {
    const fs::path root = engine::Resources::Root();
    return fs::exists(root / (path + ".svg")) || fs::exists(root / (path + ".png"));
}

// Accepts a file of any listed kind, because a collected path does not say whether it is a
// picture, a sound or a clip. The .json entry covers animations and prefabs.
bool AssetExists(const std::string& path) {
    const fs::path root = engine::Resources::Root();
    for (const char* ext : {".svg", ".png", ".wav", ".ogg", ".json"}) {
        if (fs::exists(root / (path + ext)))
            return true;
    }
    return false;
}

/// Every text in a JSON value that reads as a resource path of the game's folders.
void CollectAssetPaths(const json& value, std::set<std::string>& out) {
    // A path outside these folders is not collected, so a new asset folder has to be added here
    // before its files are checked.
    static const char* kFolders[] = {"Sprites/", "AchievementImg/", "Audio/", "Animations/",
                                     "Prefabs/"};
    if (value.is_string()) {
        // rfind with position 0 only matches at the start, which makes it a prefix test: "Audio/x"
        // is taken, "see Audio/x" is not.
        const std::string text = value.get<std::string>();
        for (const char* folder : kFolders) {
            if (text.rfind(folder, 0) == 0)
                out.insert(text);
        }
    } else if (value.is_structured()) {
        // Iterating over an object visits its values and not its keys, so a path used as a key is
        // not collected.
        for (const json& element : value)
            CollectAssetPaths(element, out);
    }
}

/// What one scene holds: object names, component types, FSM actions and the
/// achievements it grants.
struct SceneIndex {
    std::set<std::string> names;
    std::set<std::string> components;
    std::set<std::string> actions;
    std::set<int> achievements;
    std::set<int> itemsGiven;  ///< items a state of this scene puts into the bag or lets be dragged
    std::set<std::string> soundIds;  ///< sounds its states play or stop by name

    // Names met more than once in the scene. They are kept for a later test to report, since
    // building the index must not fail by itself.
    std::set<std::string> repeatedNames;

    // Walks the object and its children depth first into one flat index, so a nested object is
    // found by name just like a top-level one.
    void AddObject(const json& object) {
        // insert() reports false in its second member when the name was already there; that is how
        // a repeat is noticed. Objects without a name are left out of both sets.
        if (object.contains("name") && !names.insert(object["name"].get<std::string>()).second)
            repeatedNames.insert(object["name"].get<std::string>());
        for (const json& c : object.value("components", json::array())) {
            components.insert(c.value("type", ""));
            for (const json& state : c.value("states", json::array())) {
                for (const json& action : state.value("actions", json::array())) {
                    const std::string type = action.value("type", "");
                    actions.insert(type);
                    // The type is compared first, so the id member is looked up only in actions
                    // that should carry it. An id that is not an integer is passed over.
                    if (type == "TGAchievement" && action["AchievementID"].is_number_integer())
                        achievements.insert(action["AchievementID"].get<int>());
                    if ((type == "TGAudioIDPlay" || type == "TGAudioIDStop") &&
                        action["audioID"].is_string())
                        soundIds.insert(action["audioID"].get<std::string>());
                    // Three action types count as giving an item. A new action that hands out
                    // items must be added here, or its items will be reported as given by no
                    // level.
                    const bool gives =
                        type == "TGPickUpItem" || type == "QDAddItem" || type == "FsmSpriteDrog";
                    if (gives && action["ItemID"].is_number_integer())
                        itemsGiven.insert(action["ItemID"].get<int>());
                }
            }
        }
        for (const json& child : object.value("children", json::array()))
            AddObject(child);
    }
};

// Loads the shipped content once for the whole suite. The tests share these static tables and
// indexes, so they should treat them as read-only apart from the empty entries that scenes[] may
// add.
struct ShippedContent : ::testing::Test {
    static void SetUpTestSuite() {
        // Started before the tables load, so that the check after them sees what every Init
        // logged.
        engine::LogCapture log;
        // A failed assertion leaves the set-up at once. The order matters: the level table must be
        // loaded before the scene names can be gathered from it.
        ASSERT_TRUE(items.Init(*engine::Resources::LoadText("Configs/BagItemCfg")));
        ASSERT_TRUE(levels.Init(*engine::Resources::LoadText("Configs/LevelCfg")));
        ASSERT_TRUE(tips.Init(*engine::Resources::LoadText("Configs/TipCfg")));
        ASSERT_TRUE(answers.Init(*engine::Resources::LoadText("Configs/AnswerCfg")));
        ASSERT_TRUE(combines.Init(*engine::Resources::LoadText("Configs/BagItemCombineCfg")));
        ASSERT_TRUE(achievements.Init(*engine::Resources::LoadText("Configs/AchievementCfg")));
        ASSERT_TRUE(
            pagedAchievements.Init(*engine::Resources::LoadText("Configs/PagedAchievementCfg")));
        ASSERT_FALSE(log.Contains("Failed to init TabManager")) << "a table dropped records";
        ASSERT_TRUE(engine::BuildSettings::Load());

        // Level0 is indexed along with the scenes of the level table, so what it gives, grants and
        // uses counts in the tests below.
        std::vector<std::string> sceneNames = {"Level0"};
        for (const auto& level : levels.LevelVoLists())
            sceneNames.push_back(level->Path);
        for (const std::string& name : sceneNames) {
            const json scene = ReadJson("Scenes/" + name);
            // Creates the entry even when the scene turns out to hold no objects; an empty index
            // is then caught by the check on names.
            SceneIndex& index = scenes[name];
            for (const json& object : scene.value("objects", json::array()))
                index.AddObject(object);
        }
        const json atlas = ReadJson("SpriteAtlas/ItemAtlas");
        for (const json& path : atlas.value("sprites", json::array())) {
            const std::string p = path.get<std::string>();
            // Keeps the part after the last slash, so "a/b/key" is stored as "key". Without a
            // slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole text.
            atlasNames.insert(p.substr(p.rfind('/') + 1));
            EXPECT_TRUE(PictureExists(p)) << p;
        }
    }

    static inline BagItemVoCfgMgr items;
    static inline LevelVoCfgMgr levels;
    static inline TipVoCfgMgr tips;
    static inline AnswerVoCfgMgr answers;
    static inline BagItemCombineVoCfgMgr combines;
    static inline KivaAchievementVoCfgMgr achievements;
    static inline AchievementVoCfgMgr pagedAchievements;
    static inline std::map<std::string, SceneIndex> scenes;
    static inline std::set<std::string> atlasNames;
};

TEST_F(ShippedContent, EveryLevelIsAListedSceneWithATipAnAnswerAndAPicture) {
    // Guards the loop below, which would pass without checking anything if the table were empty.
    ASSERT_GE(levels.LevelVoLists().size(), 10u);
    EXPECT_TRUE(engine::BuildSettings::HasScene("Level0"));
    // Counts positions in the level table from 1, independent of the level's ID: the first level
    // listed needs the picture stage_1. Reordering the table therefore changes which picture
    // belongs to which level.
    int number = 0;
    for (const auto& level : levels.LevelVoLists()) {
        SCOPED_TRACE(level->ID);
        ++number;
        EXPECT_TRUE(engine::BuildSettings::HasScene(level->Path));
        EXPECT_TRUE(engine::Resources::LoadScene(level->Path));
        // A path that was never indexed gets a new empty entry here, so it fails the check instead
        // of throwing.
        EXPECT_FALSE(scenes[level->Path].names.empty()) << "scene " << level->Path << " read";
        // One id leads to both the tip and the group of answer pages, so the two tables must use
        // the same number for a level.
        EXPECT_TRUE(tips.Has(level->AnswerID));
        const auto* pages = answers.GetGroup(level->AnswerID);
        // The pages are dereferenced next, so a missing group ends the whole test and the
        // remaining levels go unchecked in that run.
        ASSERT_NE(pages, nullptr);
        EXPECT_GE(pages->size(), 2u) << "answers come in pages";
        for (const auto& page : *pages)
            EXPECT_TRUE(PictureExists(page->TipImg)) << page->TipImg;
        EXPECT_TRUE(atlasNames.count("stage_" + std::to_string(number))) << "stage picture";
    }
}

TEST_F(ShippedContent, EverythingALevelNamesIsThere) {
    for (const auto& [name, index] : scenes) {
        SCOPED_TRACE(name);
        // The scene is read again in full, since the index keeps only chosen members and asset
        // paths can stand anywhere in the file.
        const json scene = ReadJson("Scenes/" + name);
        std::set<std::string> paths;
        CollectAssetPaths(scene, paths);
        // Shows that the collector found something; with no paths the loops below would pass
        // unnoticed.
        EXPECT_GT(paths.size(), 3u);
        // Solution scripts and item targets find objects by name.
        for (const std::string& repeated : index.repeatedNames)
            ADD_FAILURE() << "two objects are named " << repeated;
        for (const std::string& path : paths)
            EXPECT_TRUE(AssetExists(path)) << path;
        // Sounds played by name are looked up under the audio folder.
        for (const std::string& id : index.soundIds)
            EXPECT_TRUE(AssetExists("Audio/" + id)) << id;
        // Clips and templates a scene names bring their own sprites.
        for (const std::string& path : paths) {
            // Follows references one step: the paths inside a clip or template must exist, but a
            // template named only by another template is not opened itself.
            if (path.rfind("Animations/", 0) == 0 || path.rfind("Prefabs/", 0) == 0) {
                std::set<std::string> inner;
                CollectAssetPaths(ReadJson(path), inner);
                for (const std::string& p : inner)
                    EXPECT_TRUE(AssetExists(p)) << path << " names " << p;
            }
        }
    }
}

TEST_F(ShippedContent, EveryTextHasEnglishAndSimplifiedChinese) {
    // Read through the language table itself and not GetLang, because GetLang can fall back to
    // English and would hide a missing translation.
    for (const auto& [id, tip] : tips.ItemTable()) {
        EXPECT_FALSE(Text(tip->LangTxt, "en").empty()) << "tip " << id;
        EXPECT_FALSE(Text(tip->LangTxt, "zh-cn").empty()) << "tip " << id;
    }
    for (const auto& level : levels.LevelVoLists()) {
        for (const auto& page : *answers.GetGroup(level->AnswerID)) {
            EXPECT_FALSE(Text(page->LangTxt, "en").empty()) << page->TipImg;
            EXPECT_FALSE(Text(page->LangTxt, "zh-cn").empty()) << page->TipImg;
            // Checks the fallback: a Traditional Chinese request gets the English text and not the
            // Simplified Chinese one.
            EXPECT_EQ(page->GetLang("zh-hk"), page->GetLang("en"))
                << "other languages read English";
        }
    }
}

TEST_F(ShippedContent, ItemsHaveIconsAndTheirTargetsAreInTheLevelsThatGiveThem) {
    // The scenes an item turns up in: where a state gives it, or, for the
    // product of a combination, where its ingredients are given.
    std::map<int, std::set<std::string>> sceneOf;
    // Turns the scene indexes round, from "scene gives items" to "item is given in scenes".
    for (const auto& [scene, index] : scenes) {
        for (int id : index.itemsGiven)
            sceneOf[id].insert(scene);
    }
    // A product inherits the scenes of all its ingredients: if one is given in scene A and another
    // in B, the product belongs to both. This is a single pass, so an ingredient that is itself a
    // product passes scenes on only if its own combination was visited earlier.
    for (const auto& [id, combine] : combines.ItemTable()) {
        for (int ingredient : combine->Items)
            sceneOf[combine->ItemID].insert(sceneOf[ingredient].begin(), sceneOf[ingredient].end());
    }
    for (const auto& [id, item] : items.ItemTable()) {
        SCOPED_TRACE("item " + std::to_string(id));
        EXPECT_TRUE(atlasNames.count(item->IconUrl)) << item->IconUrl;
        // For an item nobody gives, sceneOf[id] creates an empty set, so the check fails cleanly.
        EXPECT_FALSE(sceneOf[id].empty()) << "no level gives this item";
        // One scene holding the name is enough; a target need not exist in every scene that gives
        // the item.
        const auto inItsScene = [&](const std::string& name) {
            for (const std::string& scene : sceneOf[id]) {
                if (scenes[scene].names.count(name))
                    return true;
            }
            return false;
        };
        for (const std::string& target : item->UseTarget)
            EXPECT_TRUE(inItsScene(target)) << target;
        for (const std::string& trigger : item->Triggers)
            EXPECT_TRUE(inItsScene(trigger)) << trigger;
        // A pile must have a size above 1; the number is not checked for items that do not pile.
        if (item->IsPile) {
            EXPECT_GT(item->NumPile, 1);
        }
    }
    ASSERT_FALSE(combines.ItemTable().empty());
    for (const auto& [id, combine] : combines.ItemTable()) {
        EXPECT_TRUE(items.Has(combine->ItemID));
        for (int ingredient : combine->Items) {
            // Stops before GetConfig is dereferenced for an ingredient the item table does not
            // hold.
            ASSERT_TRUE(items.Has(ingredient));
            EXPECT_TRUE(items.GetConfig(ingredient)->IsCanCombine);
            // The link back holds the combination's own id, not the product's item id. An
            // ingredient listed by two combinations would therefore fail for one of them.
            EXPECT_EQ(items.GetConfig(ingredient)->CombineItemID, id);
        }
    }
}

TEST_F(ShippedContent, AchievementsHavePicturesAndCoverEveryLevel) {
    std::set<int> levelsWithOne;
    for (const auto& a : achievements.AchievementVoLists()) {
        // This table stores names relative to the picture folder, unlike the paged table further
        // down.
        EXPECT_TRUE(PictureExists("AchievementImg/" + a->Path)) << a->Path;
        EXPECT_TRUE(a->Grade == "A" || a->Grade == "B" || a->Grade == "C") << a->ID;
        levelsWithOne.insert(a->Level);
    }
    // An achievement's Level is matched against 1 up to the number of levels, so with 10 levels
    // each of 1 to 10 needs at least one.
    for (int n = 1; n <= static_cast<int>(levels.LevelVoLists().size()); ++n)
        EXPECT_TRUE(levelsWithOne.count(n)) << "level " << n;
    // Works in both directions: a scene may not grant an unknown id, and a listed achievement must
    // be granted by some scene.
    std::set<int> granted;
    for (const auto& [scene, index] : scenes) {
        for (int id : index.achievements) {
            EXPECT_TRUE(achievements.Has(id)) << scene << " grants " << id;
            granted.insert(id);
        }
    }
    for (const auto& [id, a] : achievements.ItemTable())
        EXPECT_TRUE(granted.count(id)) << "achievement " << id << " is granted by no level";
    // The paged screen's table names its pictures by their whole path.
    for (const auto& [id, a] : pagedAchievements.ItemTable()) {
        // The paged table may list fewer achievements than the main one, but none that the main
        // one lacks.
        EXPECT_TRUE(achievements.Has(id)) << id;
        EXPECT_TRUE(PictureExists(a->Path)) << a->Path;
    }
    // Each of the 12 numbers needs two atlas pictures, a plain one and one ending in "_zh", for
    // example mon1 and mon1_zh.
    for (int m = 1; m <= 12; ++m) {
        EXPECT_TRUE(atlasNames.count("mon" + std::to_string(m))) << m;
        EXPECT_TRUE(atlasNames.count("mon" + std::to_string(m) + "_zh")) << m;
    }
}

TEST_F(ShippedContent, EveryLevelActionAndLevelScriptIsUsedByALevel) {
    std::set<std::string> usedActions;
    std::set<std::string> usedComponents;
    for (const auto& [scene, index] : scenes) {
        usedActions.insert(index.actions.begin(), index.actions.end());
        usedComponents.insert(index.components.begin(), index.components.end());
    }
    // The game's actions are those the registry holds beyond the generic ones.
    engine::TypeRegistry gameTypes;
    // Called before the global action registry is listed below; gameTypes itself is not read
    // again.
    RegisterGameTypes(gameTypes);
    // A separate registry holding only the generic actions. Its names are subtracted from the
    // global list, so a generic action may go unused without failing the test.
    fsm::ActionRegistry generic;
    fsm::RegisterFsmActions(generic);
    const std::vector<std::string> genericNames = generic.Names();
    const std::set<std::string> genericSet(genericNames.begin(), genericNames.end());
    for (const std::string& action : fsm::ActionRegistry::Global().Names()) {
        if (!genericSet.count(action)) {
            EXPECT_TRUE(usedActions.count(action)) << action << " is used by no level";
        }
    }
    // Starts empty, so it lists just what RegisterLevelTypes adds.
    engine::TypeRegistry levelTypes;
    RegisterLevelTypes(levelTypes);
    for (std::size_t i = 0; i < levelTypes.Size(); ++i) {
        const std::string& script = levelTypes.At(i).name;
        // Scripts in either exception set are skipped; any other registered script must appear as
        // a component in a scene.
        if (!kScriptsWithoutBehaviour.count(script) && !kScriptsAddedByCode.count(script)) {
            EXPECT_TRUE(usedComponents.count(script)) << script << " is used by no level";
        }
    }
    // These types are named outright, so they must be in use whatever RegisterLevelTypes
    // registers.
    for (const char* type : {"TGStageTransitionDefault", "TGStageTransitionFsm", "TGFsmController"})
        EXPECT_TRUE(usedComponents.count(type)) << type;
}

}  // namespace
