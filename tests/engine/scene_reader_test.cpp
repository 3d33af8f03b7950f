/*
 * Checks how JSON text is turned into scene definitions and general field values, and how problems
 * in it are located and logged. Text goes through ReadSceneDef or ReadFieldValue, which return
 * whatever could be read together with a list of issues. A table of broken inputs pins down the
 * place and wording for each kind of mistake. The last tests build issues by hand to check their
 * text form and the limit on logged lines.
 */
#include "engine/scene/scene_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// One good file covers the optional keys, the defaults, nested children and the recorded places,
// so an empty issue list here means none of these forms draws a complaint.
TEST(SceneReader, ReadsAGoodSceneIntoDefinitions) {
    const char* text = R"({
      // comments are allowed in hand-written scenes
      "objects": [
        { "id": 1, "name": "Main Camera", "tag": "MainCamera", "layer": 5, "active": false,
          "position": [0, 0, -10], "rotation": 45, "scale": [2, 2],
          "components": [ { "type": "Camera", "orthographicSize": 5.68, "clear": true } ] },
        { "id": 2, "name": "Drawer", "template": "Prefabs/drawer",
          "components": [
            { "sortingOrder": 3, "type": "SpriteRenderer", "sprite": "Sprites/Room1/drawer" } ],
          "children": [ { "name": "Handle", "position": [0.5, 0, 0],
                          "children": [ { "id": 3, "name": "Knob" } ] } ] }
      ]
    })";
    SceneReadResult read = ReadSceneDef(text, "Scenes/Room1");
    EXPECT_TRUE(read.issues.empty()) << read.issues.front().Text();
    ASSERT_EQ(read.scene.objects.size(), 2u);
    EXPECT_EQ(read.scene.file, "Scenes/Room1");

    const ObjectDef& camera = read.scene.objects[0];
    EXPECT_EQ(camera.id, 1);
    EXPECT_EQ(camera.name, "Main Camera");
    EXPECT_EQ(camera.tag, "MainCamera");
    EXPECT_EQ(camera.layer, 5);
    EXPECT_FALSE(camera.active);
    // Places are written as slash-separated paths with indexes that count from 0, in the manner of
    // JSON Pointer. The builder repeats them in its own issues.
    EXPECT_EQ(camera.where, "/objects/0");
    // Only position, rotation and scale land in this list, in file order. Keys such as tag and
    // layer have members of their own.
    ASSERT_EQ(camera.transform.size(), 3u);
    EXPECT_EQ(camera.transform[0].first, "position");
    EXPECT_EQ(camera.transform[0].second.AsList()->at(2).AsNumber(), -10.0);
    EXPECT_EQ(camera.transform[1].second.AsNumber(), 45.0);
    EXPECT_EQ(camera.transform[2].second.AsList()->size(), 2u);
    ASSERT_EQ(camera.components.size(), 1u);
    EXPECT_EQ(camera.components[0].type, "Camera");
    EXPECT_EQ(camera.components[0].where, "/objects/0/components/0");
    // The entry has three keys, but "type" is taken out to name the component, which leaves two
    // fields.
    ASSERT_EQ(camera.components[0].fields.size(), 2u);
    EXPECT_DOUBLE_EQ(*camera.components[0].fields[0].second.AsNumber(), 5.68);
    EXPECT_EQ(camera.components[0].fields[0].second.where,
              "/objects/0/components/0/orthographicSize");

    const ObjectDef& drawer = read.scene.objects[1];
    // This entry gives neither a tag nor an active flag, so these are the defaults.
    EXPECT_EQ(drawer.tag, "Untagged");
    EXPECT_TRUE(drawer.active);
    EXPECT_EQ(drawer.templatePath, "Prefabs/drawer");
    // Fields keep file order and exclude "type", wherever it stood.
    ASSERT_EQ(drawer.components[0].fields.size(), 2u);
    EXPECT_EQ(drawer.components[0].fields[0].first, "sortingOrder");
    EXPECT_EQ(drawer.components[0].fields[1].first, "sprite");
    ASSERT_EQ(drawer.children.size(), 1u);
    // 0 means that no id was given. It cannot clash with a real one, since the table below shows
    // that ids must be positive.
    EXPECT_EQ(drawer.children[0].id, 0);
    EXPECT_EQ(drawer.children[0].name, "Handle");
    ASSERT_EQ(drawer.children[0].children.size(), 1u);
    EXPECT_EQ(drawer.children[0].children[0].id, 3);
    EXPECT_EQ(drawer.children[0].children[0].where, "/objects/1/children/0/children/0");
}

// One broken text and the single issue it must cause.
struct BadSceneCase {
    const char* name;
    const char* text;
    const char* where;
    const char* message;  // a part of the message
    // Counts top-level entries only. In the duplicate id case the second id sits in a child, and
    // both top-level objects are kept.
    size_t objectsKept;
};

// GoogleTest finds this by overload lookup and prints the case name in failures. Without it the
// raw bytes of the struct would be shown.
void PrintTo(const BadSceneCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneReaderBadInput : public testing::TestWithParam<BadSceneCase> {};

TEST_P(SceneReaderBadInput, ReportsFileLocationAndProblemAndKeepsTheRest) {
    const BadSceneCase& c = GetParam();
    SceneReadResult read = ReadSceneDef(c.text, "Scenes/Bad");
    // The streamed part runs only when the count is not 1, so the list is either empty or has at
    // least two entries, and index 1 is valid.
    ASSERT_EQ(read.issues.size(), 1u) << (read.issues.empty() ? "" : read.issues[1].Text());
    const LoadIssue& issue = read.issues[0];
    EXPECT_EQ(issue.file, "Scenes/Bad");
    EXPECT_EQ(issue.where, c.where);
    EXPECT_NE(issue.message.find(c.message), std::string::npos) << issue.message;
    EXPECT_EQ(read.scene.objects.size(), c.objectsKept);
}

// Text that does not parse is located by line and column and keeps no objects. Text that parses
// but has the wrong shape is located by path and loses as little as possible. In the third-line
// case the stray brace is the 14th character, and the unclosed comment is reported at column 24,
// one past the 23 characters of input. In the last case "/" becomes "~1" and "~" becomes "~0", so
// a key cannot be mistaken for a path step. Case names become test names, so they must be unique
// and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneReaderBadInput,
    testing::Values(
        BadSceneCase{"Empty", "", "line 1, column 1", "unexpected end of input", 0},
        BadSceneCase{"SyntaxErrorOnThirdLine", "{\n  \"objects\": [\n    {\"name\": }\n  ]\n}",
                     "line 3, column 14", "syntax error", 0},
        BadSceneCase{"UnclosedComment", "{\"objects\": []} /* open", "line 1, column 24", "comment",
                     0},
        BadSceneCase{"TopLevelList", "[]", "", "must hold an object", 0},
        BadSceneCase{"NoObjects", "{}", "", "missing the \"objects\" list", 0},
        BadSceneCase{"ObjectsNotAList", R"({"objects": {"name": "A"}})", "/objects",
                     "\"objects\" must be a list, not a map", 0},
        BadSceneCase{"UnknownTopKey", R"({"objects": [{}], "extra": 1})", "/extra",
                     "unknown key \"extra\"", 1},
        BadSceneCase{"EntryNotAMap", R"({"objects": [3, {"name": "B"}]})", "/objects/0",
                     "must be a map, not a int", 1},
        BadSceneCase{"NameNotAString", R"({"objects": [{"name": 7}]})", "/objects/0/name",
                     "\"name\" must be a string, not a int", 1},
        BadSceneCase{"TagNotAString", R"({"objects": [{"tag": null}]})", "/objects/0/tag",
                     "\"tag\" must be a string", 1},
        BadSceneCase{"LayerOutOfRange", R"({"objects": [{"layer": 32}]})", "/objects/0/layer",
                     "0 to 31", 1},
        BadSceneCase{"ActiveNotABool", R"({"objects": [{"active": "yes"}]})", "/objects/0/active",
                     "true or false, not a string", 1},
        BadSceneCase{"IdNotPositive", R"({"objects": [{"id": -4}]})", "/objects/0/id",
                     "positive integer", 1},
        BadSceneCase{"IdNotAnInteger", R"({"objects": [{"id": 1.5}]})", "/objects/0/id",
                     "positive integer", 1},
        BadSceneCase{"DuplicateId", R"({"objects": [{"id": 4}, {"children": [{"id": 4}]}]})",
                     "/objects/1/children/0/id", "duplicate id 4 (first used at /objects/0)", 2},
        BadSceneCase{"PositionTooShort", R"({"objects": [{"position": [1]}]})",
                     "/objects/0/position", "list of 2 or 3 numbers", 1},
        BadSceneCase{"PositionNotNumbers", R"({"objects": [{"position": [1, "x"]}]})",
                     "/objects/0/position", "list of 2 or 3 numbers", 1},
        BadSceneCase{"PivotScalar", R"({"objects": [{"pivot": 0.5}]})", "/objects/0/pivot",
                     "list of 2 or 3 numbers", 1},
        BadSceneCase{"UnknownObjectKey", R"({"objects": [{"nmae": "A"}]})", "/objects/0/nmae",
                     "unknown key \"nmae\"", 1},
        BadSceneCase{"ComponentsNotAList", R"({"objects": [{"components": {}}]})",
                     "/objects/0/components", "must be a list", 1},
        BadSceneCase{"ComponentNotAMap", R"({"objects": [{"components": ["Camera"]}]})",
                     "/objects/0/components/0", "component entry must be a map", 1},
        BadSceneCase{"ComponentWithoutType", R"({"objects": [{"components": [{"size": 1}]}]})",
                     "/objects/0/components/0", "needs a \"type\" string", 1},
        BadSceneCase{"ChildrenNotAList", R"({"objects": [{"children": 2}]})", "/objects/0/children",
                     "\"children\" must be a list", 1},
        BadSceneCase{"KeyWithSlashIsEscaped", R"({"objects": [{"a/b~c": 1}]})",
                     "/objects/0/a~1b~0c", "unknown key", 1}),
    [](const testing::TestParamInfo<BadSceneCase>& info) { return info.param.name; });

// Two faults in one entry, a numeric name and a component without a type, must not cost the entry
// its id, its tag or the other components.
TEST(SceneReader, SkipsOnlyTheBadPieceOfAnEntry) {
    const char* text = R"({"objects": [
        {"id": 1, "name": 5, "tag": "Player",
         "components": [{"type": "A"}, {"nope": 1}, {"type": "B", "v": [1, 2]}]}]})";
    SceneReadResult read = ReadSceneDef(text, "f");
    ASSERT_EQ(read.issues.size(), 2u);
    ASSERT_EQ(read.scene.objects.size(), 1u);
    const ObjectDef& object = read.scene.objects[0];
    EXPECT_EQ(object.id, 1);
    EXPECT_EQ(object.name, "");
    EXPECT_EQ(object.tag, "Player");
    ASSERT_EQ(object.components.size(), 2u);
    EXPECT_EQ(object.components[1].type, "B");
    // The skipped component leaves B at index 1 in the result, but its place still says 2, the
    // position in the file where a reader would look.
    EXPECT_EQ(object.components[1].fields[0].second.where, "/objects/0/components/2/v");
}

// The brackets are balanced, so depth is the only fault. A reader that recursed without a limit
// could run out of stack at 100,000 levels.
TEST(SceneReader, RefusesNestingDeeperThanTheLimitWithoutCrashing) {
    std::string deep =
        "{\"objects\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}";
    SceneReadResult read = ReadSceneDef(deep, "deep");
    ASSERT_EQ(read.issues.size(), 1u);
    EXPECT_NE(read.issues[0].message.find("nested deeper"), std::string::npos);
    EXPECT_TRUE(read.scene.objects.empty());
}

TEST(FieldValueReader, KeepsKindsOrderAndPointers) {
    ValueReadResult read = ReadFieldValue(
        R"({"b": 1, "a": [true, null, 2.5, "x", 18446744073709551615], "c": {"d": -3}})", "cfg");
    ASSERT_TRUE(read.value);
    EXPECT_TRUE(read.issues.empty());
    const FieldValue::Map& map = *read.value->AsMap();
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map[0].first, "b");  // file order, not sorted
    const FieldValue::List& list = *read.value->Find("a")->AsList();
    EXPECT_EQ(list[0].AsBool(), true);
    EXPECT_TRUE(list[1].IsNull());
    EXPECT_EQ(list[2].AsNumber(), 2.5);
    // A number with a fraction gives no integer, while the whole number -3 further down can be
    // read both ways.
    EXPECT_FALSE(list[2].AsInt());
    EXPECT_EQ(*list[3].AsString(), "x");
    // 18446744073709551615 is 2 to the power 64 less 1, more than a signed 64-bit integer can
    // hold.
    EXPECT_FALSE(list[4].IsInt());  // beyond the integer range: kept as a number
    EXPECT_TRUE(list[4].IsNumber());
    EXPECT_EQ(list[3].where, "/a/3");
    EXPECT_EQ(read.value->Find("c")->Find("d")->AsInt(), -3);
    EXPECT_EQ(read.value->Find("c")->Find("d")->AsNumber(), -3.0);
    EXPECT_EQ(read.value->Find("missing"), nullptr);
    // Looking up a key in something that is not a map gives null, the same answer as a missing
    // key, so callers need not check the kind first.
    EXPECT_EQ(list[0].Find("a"), nullptr);
}

TEST(FieldValueReader, InvalidJsonGivesNoValueAndALocatedIssue) {
    ValueReadResult read = ReadFieldValue("{\"a\": 1,\n \"b\": tru }", "Configs/Bad");
    EXPECT_FALSE(read.value);
    ASSERT_EQ(read.issues.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The exact column is left open.
    EXPECT_EQ(read.issues[0].where.rfind("line 2, column", 0), 0u) << read.issues[0].where;
    EXPECT_EQ(read.issues[0].Text().rfind("Configs/Bad: line 2, column ", 0), 0u);
}

TEST(LoadIssue, TextNamesFileLocationAndMessage) {
    EXPECT_EQ((LoadIssue{"Scenes/A", "/objects/1", "bad"}).Text(), "Scenes/A: /objects/1: bad");
    // An empty place is left out together with its separator, so no double colon appears.
    EXPECT_EQ((LoadIssue{"Scenes/A", "", "bad"}).Text(), "Scenes/A: bad");
}

// A file with a great many faults logs a few of them and one line for the rest.
TEST(LoadIssue, AFewLinesPerFileThenOneSummaryLine) {
    std::vector<LoadIssue> issues;
    for (int i = 0; i < 1010; ++i)
        issues.push_back({"Scenes/Big", "/objects/0/k" + std::to_string(i), "unknown member"});
    for (int i = 0; i < 3; ++i)
        issues.push_back({"Scenes/Small", "/objects/" + std::to_string(i), "bad"});
    // Comes after the issues of another file, so the count has to be kept per file and not per
    // unbroken run. It brings Scenes/Big to 1,011 issues.
    issues.push_back({"Scenes/Big", "/objects/1", "late"});
    LogCapture log;
    LogIssues(issues, LogLevel::Warning);
    const auto lines = log.Lines();
    // The full set of lines for the big file, all 3 for the small one, which stays under the
    // limit, and 1 summary.
    ASSERT_EQ(lines.size(), kIssueLinesPerFile + 3 + 1);
    EXPECT_EQ(log.Count("Scenes/Big: /objects/0/k"), static_cast<int>(kIssueLinesPerFile));
    EXPECT_EQ(log.Count("Scenes/Small: "), 3);
    // 1,011 less the 10 lines already written leaves 1,001, printed with a thousands separator.
    // The summary comes last, after the lines of the small file.
    EXPECT_EQ(lines.back().text, "Scenes/Big: and 1,001 more problems in this file");
    EXPECT_EQ(lines.back().level, LogLevel::Warning);
}

}  // namespace
}  // namespace engine
