/*
 * Feeds JSON text to the build settings and checks which scenes they list, which one opens first,
 * where aliases lead and how bad members are reported. The settings are static state, so what Read
 * stores is what the later queries answer from. A test reads its JSON first and queries
 * afterwards, and the fixture loads the settings again once the test ends. Refused names and
 * targets are checked through return values, the issue list or captured log lines.
 */
#include "engine/resources/build_settings.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_def.h"
#include "engine/scene/scene_reader.h"

namespace engine {
namespace {

class BuildSettingsTest : public testing::Test {
protected:
    // Read overwrites static state, so without this reload the next test in the process would
    // start from this test's scenes.
    void TearDown() override { BuildSettings::Load(); }

    std::vector<LoadIssue> Read(const char* json) {
        std::vector<LoadIssue> issues;
        ValueReadResult value = ReadFieldValue(json, "BuildSettings.json");
        EXPECT_TRUE(value.value);
        BuildSettings::Read(*value.value, issues);
        return issues;
    }
};

TEST_F(BuildSettingsTest, ShippedSettingsOpenTheGamesFirstSceneAndListEveryScene) {
    ASSERT_TRUE(BuildSettings::Load());
    EXPECT_EQ(BuildSettings::FirstScene(), "LaunchScene");
    for (const std::string& name : BuildSettings::Scenes())
        EXPECT_TRUE(Resources::LoadScene(name)) << name;
    for (const char* name : {"Level0", "Welcome", "StageScene", "Empty", "Sandbox"})
        EXPECT_TRUE(BuildSettings::HasScene(name)) << name;
}

TEST_F(BuildSettingsTest, AliasesOpenAnotherListedScene) {
    auto issues = Read(R"({"scenes": ["Welcome", "StageScene", "QDStageScene"],
                           "aliases": {"StageScene": "QDStageScene", "Menu": "Welcome"}})");
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(BuildSettings::FirstScene(), "Welcome");  // first listed when not named
    // StageScene is itself a listed scene, yet its alias wins over it. Welcome has no alias and
    // resolves to itself.
    EXPECT_EQ(BuildSettings::ResolveScene("StageScene"), "QDStageScene");
    EXPECT_EQ(BuildSettings::ResolveScene("Menu"), "Welcome");
    EXPECT_EQ(BuildSettings::ResolveScene("Welcome"), "Welcome");
    EXPECT_FALSE(BuildSettings::HasScene("Level9"));

    EXPECT_TRUE(BuildSettings::SetAlias("StageScene", ""));  // back to the scene itself
    EXPECT_EQ(BuildSettings::ResolveScene("StageScene"), "StageScene");
    EXPECT_TRUE(BuildSettings::SetAlias("Levels", "QDStageScene"));
    EXPECT_EQ(BuildSettings::ResolveScene("Levels"), "QDStageScene");
    Log::SetQuiet(true);
    // The refused target also costs the name its earlier alias: Levels led to QDStageScene just
    // above, and afterwards it is not a scene at all.
    EXPECT_FALSE(BuildSettings::SetAlias("Levels", "Nowhere"));
    Log::SetQuiet(false);
    EXPECT_FALSE(BuildSettings::HasScene("Levels"));
}

TEST_F(BuildSettingsTest, UnsafeSceneNamesAreRefusedWithALogLine) {
    Read(R"({"scenes": ["A"]})");
    LogCapture log;
    // The capture still counts lines while the log is quiet, as the count of 2 below shows.
    Log::SetQuiet(true);
    EXPECT_FALSE(BuildSettings::HasScene("../A"));
    EXPECT_FALSE(BuildSettings::ResolveScene("/A"));
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count("refused scene name"), 2);
}

TEST_F(BuildSettingsTest, BadMembersAreReportedAndSkipped) {
    // Issues follow the order of the members: the number 3, the path-like "../B", the second A,
    // the unlisted first scene Z, the unlisted alias target Nope and the unknown member. What
    // remains is scenes A and C, alias Y, and A as first scene because Z was dropped.
    auto issues = Read(R"({"scenes": ["A", 3, "../B", "A", "C"], "firstScene": "Z",
                           "aliases": {"X": "Nope", "Y": "C"}, "extra": 1})");
    ASSERT_EQ(issues.size(), 6u);
    EXPECT_EQ(issues[0].where, "/scenes/1");
    EXPECT_EQ(issues[1].where, "/scenes/2");
    EXPECT_NE(issues[2].message.find("listed twice"), std::string::npos);
    EXPECT_EQ(issues[3].where, "/firstScene");
    EXPECT_EQ(issues[4].where, "/aliases/X");
    EXPECT_EQ(issues[5].where, "/extra");
    EXPECT_EQ(BuildSettings::Scenes(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(BuildSettings::FirstScene(), "A");
    EXPECT_EQ(BuildSettings::ResolveScene("Y"), "C");
}

TEST_F(BuildSettingsTest, AnIdentifierSettingNamesTheApplication) {
    EXPECT_TRUE(Read(R"({"scenes": ["A"], "identifier": "com.example.rooms"})").empty());
    EXPECT_EQ(Application::Identifier(), "com.example.rooms");
    // The values are raw JSON, so the quotes belong to them and the bare 3 is a number. A rejected
    // value leaves the identifier set above in force.
    for (const char* bad : {R"("../x")", R"("a/b")", R"("")", R"(".a")", "3"}) {
        auto issues =
            Read((std::string(R"({"scenes": ["A"], "identifier": )") + bad + "}").c_str());
        ASSERT_EQ(issues.size(), 1u) << bad;
        EXPECT_EQ(issues[0].where, "/identifier");
        EXPECT_EQ(Application::Identifier(), "com.example.rooms") << bad;
    }
    // The identifier is held by Application and was changed by the first Read, so it is set again
    // here for tests that run later.
    Application::Identifier("com.vela.escape");
}

}  // namespace
}  // namespace engine
