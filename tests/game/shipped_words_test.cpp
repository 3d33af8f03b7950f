// The shipped tables read without a complaint, and every word the game shows
// through a label, and every picture that changes with the language, is there
// in English and Simplified Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/core/achievement_vo.h"
#include "game/core/answer_vo.h"
#include "game/core/bag_item_combine_vo.h"
#include "game/core/bag_item_vo.h"
#include "game/core/level_vo.h"
#include "game/core/tip_vo.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, which the parser then discards and the walk
// below skips.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool PictureExists(const std::string& path) {
    const fs::path root = engine::Resources::Root();
    // The empty test matters: a component without a picture member passes "", which would
    // otherwise look for a file called ".svg" in the root.
    return !path.empty() &&
           (fs::exists(root / (path + ".svg")) || fs::exists(root / (path + ".png")));
}

// Loads one table into a fresh manager, answering its warnings and errors.
template <class Manager>
std::string Complaints(const std::string& table) {
    // Captures from before the manager exists, so complaints from its construction count as well
    // as those from Init.
    engine::LogCapture log;
    Manager manager;
    const auto text = engine::Resources::LoadText("Configs/" + table);
    EXPECT_TRUE(text) << table;
    // The && keeps a missing table from being dereferenced; the load is then reported and the
    // function goes on.
    EXPECT_TRUE(text && manager.Init(*text)) << table;
    std::string lines;
    for (const auto& line : log.Lines()) {
        // Info lines are left out, so a table may log progress and still count as free of
        // complaints.
        if (line.level != engine::LogLevel::Info)
            lines += line.text + "\n";
    }
    return lines;
}

TEST(ShippedTables, EachLoadsWithoutAWarningOrAnError) {
    // Comparing with an empty string, rather than testing a flag, prints the offending log lines
    // when a table fails.
    EXPECT_EQ(Complaints<LevelVoCfgMgr>("LevelCfg"), "");
    EXPECT_EQ(Complaints<TipVoCfgMgr>("TipCfg"), "");
    EXPECT_EQ(Complaints<AnswerVoCfgMgr>("AnswerCfg"), "");
    EXPECT_EQ(Complaints<BagItemVoCfgMgr>("BagItemCfg"), "");
    EXPECT_EQ(Complaints<BagItemCombineVoCfgMgr>("BagItemCombineCfg"), "");
    EXPECT_EQ(Complaints<KivaAchievementVoCfgMgr>("AchievementCfg"), "");
    EXPECT_EQ(Complaints<AchievementVoCfgMgr>("PagedAchievementCfg"), "");
}

// Every fixed word of the screens and panels (scenes and templates alike),
// and every picture that changes with the language.
TEST(ShippedWords, EveryLabelHasEnglishAndSimplifiedChinese) {
    int labels = 0;
    // Held in a std::function because the lambda calls itself for the children. It captures by
    // reference, so it can also raise the label count.
    std::function<void(const std::string&, const json&)> visit = [&](const std::string& file,
                                                                     const json& object) {
        if (!object.is_object())
            return;
        const std::string name = object.value("name", "");
        for (const json& c : object.value("components", json::array())) {
            const std::string type = c.value("type", "");
            if (type == "TGLangLabel") {
                // Counted before the texts are checked, so a label with missing words still counts
                // as found.
                ++labels;
                // A label without "texts" gets an empty object and so fails for both languages.
                const json texts = c.value("texts", json::object());
                for (const char* lang : {"en", "zh-cn"}) {
                    EXPECT_FALSE(texts.value(lang, "").empty())
                        << file << " '" << name << "' has no " << lang;
                }
            } else if (type == "PWlocalize" || type == "PWimageLocalize") {
                // Picture components name Simplified Chinese "ch", where labels use "zh-cn"; the
                // two lists of keys are not interchangeable.
                for (const char* lang : {"en", "ch"}) {
                    EXPECT_TRUE(PictureExists(c.value(lang, "")))
                        << file << " '" << name << "' has no picture for " << lang;
                }
            }
        }
        for (const json& child : object.value("children", json::array()))
            visit(file, child);
    };
    const fs::path root = engine::Resources::Root();
    // Walks the whole resource tree, so a new scene or template is covered without being listed
    // here.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json")
            continue;
        // The false turns parser exceptions off and the true allows comments. Malformed text
        // becomes a discarded value, which is not an object and is skipped below.
        const json file = json::parse(ReadText(entry.path()), nullptr, false, true);
        if (!file.is_object())
            continue;  // a table
        for (const json& object : file.value("objects", json::array()))
            visit(fs::relative(entry.path(), root).string(), object);
    }
    // Guards against a walk that finds few or no labels and would pass without checking much.
    EXPECT_GT(labels, 50) << "the panels' words were found";
}

}  // namespace
