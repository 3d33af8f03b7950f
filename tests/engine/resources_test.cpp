/*
 * Checks how the assets root is chosen and how Resources finds, refuses, reads and caches files
 * below it. The fixture makes a temporary folder the root and captures the log; tests write files
 * there, load them by a path without extension, and compare both the result and the log line.
 * Pointer equality shows that an asset came from the cache, and a file rewritten between two loads
 * shows whether it was read again. Root, loaders and readers are process-wide, so TearDown
 * restores the normal root.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/scene/scene_def.h"
#include "engine/scene/scene_reader.h"
#include "temp_folder.h"

namespace engine {
namespace {

using testing_io::TempFolder;

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        // Quiet mode does not keep lines from log_, which the tests read afterwards.
        Log::SetQuiet(true);
        ASSERT_TRUE(Resources::SetRoot(assets_.Path()));
    }
    void TearDown() override {
        Log::SetQuiet(false);
        // Runs before assets_ is destroyed, so the root has already left the temporary folder by
        // then.
        Resources::Init();  // back to the root every other test expects
    }

    TempFolder assets_;
    LogCapture log_;
};

// --- the assets root ---

struct RootCase {
    const char* name;
    // For option and environment, true means that the folder is both named in the search and
    // present on disk; for the other two it means only present.
    bool option, environment, installed, source;
    const char* chosen;  // "option", "environment", "installed", "source", or "" for an error
    const char* error;   // part of the error when none is chosen
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of raw
// bytes.
void PrintTo(const RootCase& c, std::ostream* os) {
    *os << c.name;
}

class AssetsRoot : public testing::TestWithParam<RootCase> {};

// Builds only the folders that the case asks for, runs one search over the tree, and compares the
// answer with the expected folder or error text.
TEST_P(AssetsRoot, IsChosenInOrderAndNamedFoldersMustExist) {
    const RootCase& c = GetParam();
    TempFolder tree;
    // A layout like an installed game: <prefix>/bin/escape, <prefix>/share/escape/assets.
    std::filesystem::create_directories(tree / "prefix/bin");
    if (c.installed)
        std::filesystem::create_directories(tree / "prefix/share/escape/assets");
    for (const char* dir : {"option", "environment", "source"}) {
        // Wrapping the literal in std::string compares the characters; two plain literals would be
        // compared by address.
        bool exists = (dir == std::string("option") && c.option) ||
                      (dir == std::string("environment") && c.environment) ||
                      (dir == std::string("source") && c.source);
        if (exists)
            std::filesystem::create_directories(tree / dir);
    }
    AssetsRootSearch search;
    // An empty string means that the folder was not named at all. A folder that is named but
    // missing is an error, which a separate test covers.
    search.option = c.option ? tree / "option" : "";
    search.environment = c.environment ? tree / "environment" : "";
    search.executableDir = tree / "prefix/bin";
    // Set in each case, present or not: a missing source folder is passed over and ends in the "no
    // assets folder" error.
    search.sourceAssets = tree / "source";

    std::string error;
    std::optional<std::string> root = Resources::FindRoot(search, error);
    std::string chosen = c.chosen;
    if (chosen.empty()) {
        EXPECT_FALSE(root);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    } else if (chosen == "installed") {
        ASSERT_TRUE(root) << error;
        // The search starts at prefix/bin, yet the answer must come back without a ".." in it.
        EXPECT_EQ(*root, tree / "prefix/share/escape/assets");
    } else {
        ASSERT_TRUE(root) << error;
        EXPECT_EQ(*root, tree / c.chosen);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, AssetsRoot,
    testing::Values(RootCase{"OptionFirst", true, true, true, true, "option", ""},
                    RootCase{"EnvironmentBeforeInstalled", false, true, true, true, "environment",
                             ""},
                    RootCase{"InstalledBeforeSource", false, false, true, true, "installed", ""},
                    RootCase{"SourceLast", false, false, false, true, "source", ""},
                    RootCase{"NothingFound", false, false, false, false, "", "no assets folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssetsRootNamed, MissingOptionOrEnvironmentFolderIsAnErrorNotAFallback) {
    TempFolder tree;
    std::filesystem::create_directories(tree / "source");
    std::string error;
    // The members are option, environment, executable folder and source folder, in that order. The
    // source folder exists, so falling back to it would return a root and fail the test.
    AssetsRootSearch search{tree / "nope", "", "", tree / "source"};
    EXPECT_FALSE(Resources::FindRoot(search, error));
    EXPECT_NE(error.find("--assets"), std::string::npos);
    search = {"", tree / "nope", "", tree / "source"};
    EXPECT_FALSE(Resources::FindRoot(search, error));
    EXPECT_NE(error.find("ESCAPE_ASSETS"), std::string::npos);
}

// --- paths ---

TEST(ResourcePaths, SafePathsStayInsideTheAssets) {
    // Dots inside a longer name, as in "..x", are ordinary characters, and a single "." step stays
    // in place.
    for (const char* good : {"Configs/LevelCfg", "a", "a/b/c", "..x/y", "x../y", "a/./b"}) {
        EXPECT_TRUE(Resources::IsSafePath(good)) << good;
    }
    // A ".." step is refused even where the path would end inside, as in "a/../b". Backslashes and
    // drive letters are refused too, whatever the platform.
    for (const char* bad :
         {"", "..", "../x", "a/../b", "a/..", "/etc/passwd", "\\x", "C:/x", "a\\..\\b"}) {
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
    }
    // The explicit length keeps the zero byte in the view. Without it the text would end at "a",
    // which is a good path.
    EXPECT_FALSE(Resources::IsSafePath(std::string_view("a\0b", 3)));
}

TEST_F(ResourcesTest, EveryLoaderRefusesPathsOutsideTheAssetsWithALogLine) {
    // A file just outside the root that a ".." path would reach.
    std::filesystem::path outside = std::filesystem::path(assets_.Path()).parent_path();
    // For a root /tmp/x the file becomes /tmp/x-secret.json, which "../x-secret" reaches once
    // .json is added.
    std::string leaf = std::filesystem::path(assets_.Path()).filename().string();
    // The file really exists and holds valid JSON, so an empty answer comes from the refusal and
    // not from a missing or broken file.
    std::ofstream(outside / (leaf + "-secret.json")) << R"({"objects": []})";
    std::string sneaky = "../" + leaf + "-secret";
    // Without a loader for std::string the last call would fail for lack of one, and the path
    // check would go untested.
    Resources::RegisterLoader<std::string>("probe", {".json"}, [](const AssetFile& f) {
        return std::make_shared<std::string>(f.file);
    });

    EXPECT_FALSE(Resources::LoadText(sneaky));
    EXPECT_FALSE(Resources::LoadBytes("/etc/hostname"));
    EXPECT_FALSE(Resources::LoadTemplate(sneaky));
    // Scene names are looked up under Scenes/, so one more ".." is needed to reach the same file.
    EXPECT_FALSE(Resources::LoadScene("../../" + leaf + "-secret"));
    EXPECT_FALSE(Resources::LoadConfig(sneaky));
    EXPECT_FALSE(Resources::Load<std::string>(sneaky));
    // Six calls, one line each.
    EXPECT_EQ(log_.Count("refused"), 6);
    // The file lies beside the temporary folder, not in it, so it has to be removed by hand.
    std::filesystem::remove(outside / (leaf + "-secret.json"));
}

TEST_F(ResourcesTest, MissingAssetsAnswerNoneWithALogLine) {
    EXPECT_FALSE(Resources::LoadText("Configs/Nope"));
    EXPECT_TRUE(log_.Contains("text asset not found: Configs/Nope"));
    EXPECT_FALSE(Resources::LoadBytes("Nope"));
    EXPECT_TRUE(log_.Contains("bytes asset not found: Nope"));
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/Nope"));
    EXPECT_TRUE(log_.Contains("template not found: Prefabs/Nope"));
    EXPECT_FALSE(Resources::LoadScene("Nope"));
    EXPECT_TRUE(log_.Contains("scene not found: Scenes/Nope"));
    EXPECT_FALSE(Resources::LoadConfig("Nope"));
    EXPECT_TRUE(log_.Contains("configuration asset not found: Nope"));
}

TEST_F(ResourcesTest, TextAndBytesPickTheirExtensions) {
    assets_.Write("Configs/A.txt", "plain");
    assets_.Write("Configs/B.json", "[1]");
    assets_.Write("Configs/B.txt", "shadowed");
    // The length of 2 keeps the leading zero byte, which would otherwise end the string at once.
    assets_.Write("Data/C.bytes", std::string("\x00\xff", 2));
    EXPECT_EQ(Resources::LoadText("Configs/A"), "plain");
    EXPECT_EQ(Resources::LoadText("Configs/B"), "[1]");  // .json before .txt
    EXPECT_EQ(Resources::LoadBytes("Data/C"), (std::vector<std::uint8_t>{0x00, 0xff}));
    // The file exists, but .bytes is not among the extensions tried for text.
    EXPECT_FALSE(Resources::LoadText("Data/C"));
}

TEST_F(ResourcesTest, TemplatesAreReadOnceAndKeepTheirIssues) {
    // The layer has the wrong kind, which gives one issue while the object itself is still read.
    assets_.Write("Prefabs/Door.json", R"({"objects": [{"name": "Door", "layer": "x"}]})");
    std::vector<LoadIssue> issues;
    auto first = Resources::LoadTemplate("Prefabs/Door", issues);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objects.at(0).name, "Door");
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].file, "Prefabs/Door.json");
    EXPECT_TRUE(log_.Contains("Prefabs/Door.json: /objects/0/layer:"));

    // From here on the file and the cached template differ, so the next load shows which of them
    // is used.
    assets_.Write("Prefabs/Door.json", R"({"objects": []})");
    issues.clear();
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Door", issues), first);  // cached
    // The list was emptied above, so this issue was handed out again together with the cached
    // template.
    EXPECT_EQ(issues.size(), 1u);
    Resources::ClearCache();
    // The empty list of objects is the rewritten file, read now that the cache is gone.
    EXPECT_TRUE(Resources::LoadTemplate("Prefabs/Door")->objects.empty());
}

TEST_F(ResourcesTest, ScenesAreFoundByNameAndUnreadableFilesGiveNone) {
    assets_.Write("Scenes/Room.json", R"({"objects": [{"name": "Lamp"}]})");
    assets_.Write("Scenes/Broken.json", R"({"objects": [)");
    auto room = Resources::LoadScene("Room");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->file, "Scenes/Room.json");
    EXPECT_EQ(room->objects.at(0).name, "Lamp");
    EXPECT_FALSE(Resources::LoadScene("Broken"));
    EXPECT_TRUE(log_.Contains("Scenes/Broken.json: line 1, column"));
}

// The cache holds four scenes. After A, B, C and D it is full; loading A again makes B the oldest,
// so E takes B's place and leaves C, D, A and E.
TEST_F(ResourcesTest, OnlyTheLastFewScenesStayCached) {
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        assets_.Write(std::string("Scenes/") + name + ".json", R"({"objects": [{"name": "old"}]})");
    }
    auto a = Resources::LoadScene("A");
    auto b = Resources::LoadScene("B");
    Resources::LoadScene("C");
    Resources::LoadScene("D");
    EXPECT_EQ(Resources::LoadScene("A"), a);  // used again: now the most recent
    Resources::LoadScene("E");                // pushes out B, the least recent
    // Both files change on disk, so "old" or "new" tells a cached scene from one read again.
    assets_.Write("Scenes/A.json", R"({"objects": [{"name": "new"}]})");
    assets_.Write("Scenes/B.json", R"({"objects": [{"name": "new"}]})");
    EXPECT_EQ(Resources::LoadScene("A"), a);
    auto bAgain = Resources::LoadScene("B");
    // The variable b still owns the first scene, so its address cannot be reused and a different
    // pointer means a new object.
    EXPECT_NE(bAgain, b);
    EXPECT_EQ(bAgain->objects.at(0).name, "new");
}

struct EngineSettings {
    double width = 640;
    std::string mode = "FixHeight";
};

// Shows the contract of a configuration reader. A bad member adds an issue and leaves its default
// in place, while a false return rejects the whole asset. The caller passes in a record that
// already holds its defaults.
bool ReadEngineSettings(const FieldValue& map, EngineSettings& out,
                        std::vector<LoadIssue>& issues) {
    if (const FieldValue* w = map.Find("width")) {
        if (auto n = w->AsNumber()) {
            out.width = *n;
        } else {
            // The file name is left empty here; the logged line still starts with Cfg.json, so
            // Resources fills it in.
            issues.push_back({"", w->where, "width must be a number"});
        }
    }
    if (const FieldValue* m = map.Find("mode"); m && m->AsString())
        out.mode = *m->AsString();
    // The mere presence of this key makes the reader fail, whatever its value.
    return map.Find("broken") == nullptr;
}

TEST_F(ResourcesTest, ConfigAssetsAreMapsReadIntoRegisteredRecords) {
    assets_.Write("Cfg.json", R"({"mode": "FixWidth", "width": "wide"})");
    assets_.Write("List.json", R"([1, 2])");
    assets_.Write("Broken.json", R"({"broken": true})");
    // The value is missing on the second line, so the error must count lines past the newline.
    assets_.Write("NotJson.json", "{\"mode\": \"FixWidth\",\n  \"width\": }");

    auto map = Resources::LoadConfig("Cfg");
    ASSERT_TRUE(map);
    EXPECT_EQ(*map->Find("mode")->AsString(), "FixWidth");
    EXPECT_FALSE(Resources::LoadConfig("List"));
    EXPECT_TRUE(log_.Contains("List.json: a configuration asset must hold a JSON object"));
    EXPECT_FALSE(Resources::LoadConfig("NotJson"));
    EXPECT_TRUE(log_.Contains("NotJson.json: line 2, column")) << "names the file and the place";

    EXPECT_FALSE(Resources::LoadConfig<EngineSettings>("Cfg"));  // no reader yet
    EXPECT_TRUE(log_.Contains("no configuration reader registered"));

    // The load just above failed for want of a reader. The same path works now, so that failure
    // was not cached.
    Resources::RegisterConfigReader<EngineSettings>(ReadEngineSettings);
    auto settings = Resources::LoadConfig<EngineSettings>("Cfg");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->mode, "FixWidth");
    EXPECT_EQ(settings->width, 640);  // the bad member keeps its default
    EXPECT_TRUE(log_.Contains("Cfg.json: /width: width must be a number"));
    // The typed record is cached as well: the same pointer comes back without another reading.
    EXPECT_EQ(Resources::LoadConfig<EngineSettings>("Cfg"), settings);
    EXPECT_FALSE(Resources::LoadConfig<EngineSettings>("Broken"));
    EXPECT_TRUE(log_.Contains("configuration asset could not be read: Broken"));
}

struct FakeSprite {
    std::string file;
    std::string extension;
};

TEST_F(ResourcesTest, KindLoadersTryTheirExtensionsAndCacheWhatLoaded) {
    assets_.Write("Sprites/a.svg", "<svg/>");
    assets_.Write("Sprites/b.png", "png");
    assets_.Write("Sprites/b.svg", "<svg/>");
    assets_.Write("Sprites/bad.png", "");
    // Counts loader calls, which tells a cached answer from a second load.
    int loads = 0;
    Resources::RegisterLoader<FakeSprite>(
        "sprite", {".png", ".svg"}, [&](const AssetFile& f) -> std::shared_ptr<FakeSprite> {
            ++loads;
            // The file exists but the loader gives nothing, which has to be logged differently
            // from a path with no file.
            if (f.path == "Sprites/bad")
                return nullptr;
            return std::make_shared<FakeSprite>(FakeSprite{f.file, f.extension});
        });

    auto a = Resources::Load<FakeSprite>("Sprites/a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->extension, ".svg");
    EXPECT_EQ(a->file, assets_ / "Sprites/a.svg");
    // Both b.png and b.svg exist, and .png wins because it was registered first.
    EXPECT_EQ(Resources::Load<FakeSprite>("Sprites/b")->extension, ".png");
    EXPECT_EQ(Resources::Load<FakeSprite>("Sprites/a"), a);
    // One call for a and one for b; the second request for a came from the cache.
    EXPECT_EQ(loads, 2);

    EXPECT_FALSE(Resources::Load<FakeSprite>("Sprites/bad"));
    EXPECT_TRUE(log_.Contains("sprite asset could not be loaded: Sprites/bad"));
    EXPECT_FALSE(Resources::Load<FakeSprite>("Sprites/none"));
    EXPECT_TRUE(log_.Contains("sprite asset not found: Sprites/none"));
    EXPECT_FALSE(Resources::Load<LoadIssue>("Sprites/a"));  // a type nobody registered
    EXPECT_TRUE(log_.Contains("no loader registered"));
}

}  // namespace
}  // namespace engine
