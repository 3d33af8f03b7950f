/*
 * Checks three pieces of game code against inputs with known results: the number read from a level
 * id, the language code chosen for a device locale, and the configuration read from JSON. The
 * configuration is tested through Parse on given text and through the shared instance, which SP()
 * loads from an asset and keeps until SP(nullptr) drops it. That instance, the log's quiet flag
 * and the resource root are global, so what a test changes there is put back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/temp_folder.h"
#include "game/core/level_to_int.h"
#include "game/core/tg_config.h"
#include "game/core/tg_help_utils.h"

namespace {

TEST(LevelToInt, ReadsTheNumberAfterTheFirstCharacter) {
    struct Case {
        const char* id;
        int number;
    };
    // The first character is not checked, so "D365" reads as 365. The rest has to be digits to the
    // end, hence 0 for "L1x" and for both signs, and it has to fit: 99999999999 is too large for a
    // 32-bit int and gives 0 too.
    const Case cases[] = {
        {"L7", 7},
        {"L12", 12},
        {"D365", 365},
        {"L01", 1},
        // Ids that carry no number read as 0, which no level has.
        {"L", 0},
        {"", 0},
        {"Lx", 0},
        {"L1x", 0},
        {"L-3", 0},
        {"L+3", 0},
        {"L99999999999", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelToInt::onLevelToInt(c.id), c.number) << "id \"" << c.id << "\"";
    }
}

TEST(TGHelpUtils, SystemLanguageMapsTheDeviceLocaleToATableLanguageCode) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // For Chinese the part after the hyphen decides: TW, HK and Hant give "zh-hk", the other rows
    // "zh-cn". Japanese becomes "jp", not the ISO code "ja", and French and Russian fall back to
    // "en".
    const Case cases[] = {
        {"zh", "zh-cn"},    {"zh-CN", "zh-cn"},   {"zh-Hans", "zh-cn"}, {"zh-TW", "zh-hk"},
        {"zh-HK", "zh-hk"}, {"zh-Hant", "zh-hk"}, {"ja-JP", "jp"},      {"ko-KR", "ko"},
        {"en-US", "en"},    {"fr-FR", "en"},      {"ru", "en"},
    };
    for (const Case& c : cases) {
        engine::Application::SystemLocale(c.locale);
        EXPECT_EQ(TGHelpUtils::SystemLanguage(), c.code) << "locale \"" << c.locale << "\"";
    }
    engine::Application::SystemLocale("");
}

class TGConfigTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override {
        TGConfig::SP(nullptr);
        engine::Log::SetQuiet(false);
    }
};

TEST_F(TGConfigTest, AFreshConfigurationHasTheConstructorDefaults) {
    const TGConfig config;
    EXPECT_EQ(config.Type(), TGLevelAddType::NextLevel);
    EXPECT_EQ(config.OpenLevelNum(), 3);
    EXPECT_FLOAT_EQ(config.TGStageTransitionInterval(), 8.55f);
    EXPECT_EQ(config.SDKConfigKey(), "");
}

TEST_F(TGConfigTest, ParseReadsMembersAndKeepsDefaultsForMissingOrBadOnes) {
    engine::LogCapture log;
    std::string error;
    auto config = TGConfig::Parse(R"({"m_Type": "FixedNum", "m_OpenLevelNum": "five",
                                      "m_AudioRootPath": "Sfx/", "m_Unknown": 1})",
                                  error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->Type(), TGLevelAddType::FixedNum);
    EXPECT_EQ(config->OpenLevelNum(), 3) << "a bad member keeps its default";
    EXPECT_FLOAT_EQ(config->TGStageTransitionInterval(), 8.55f);
    EXPECT_TRUE(log.Contains("m_OpenLevelNum"));

    auto byValue = TGConfig::Parse(R"({"m_Type": 1, "m_OpenLevelNum": 5})", error);
    ASSERT_TRUE(byValue);
    EXPECT_EQ(byValue->Type(), TGLevelAddType::FixedNum);
    EXPECT_EQ(byValue->OpenLevelNum(), 5);

    // Broken JSON or a top level that is no object yields no configuration at all, unlike a bad
    // member, which costs just its own value.
    EXPECT_FALSE(TGConfig::Parse("[1, 2]", error));
    EXPECT_FALSE(TGConfig::Parse("{", error));
}

// Numbers beyond what the member holds are refused, never wrapped into range.
TEST_F(TGConfigTest, NumbersBeyondTheirRangeKeepTheDefault) {
    // 2147483648 and -2147483649 miss a 32-bit int by one, 18446744073709551615 would wrap to -1,
    // and 1e300 is far above the largest float, about 3.4e38. The texts are valid JSON, so Parse
    // still succeeds.
    const char* cases[] = {
        R"({"m_OpenLevelNum": 2147483648})",           R"({"m_OpenLevelNum": -2147483649})",
        R"({"m_OpenLevelNum": 18446744073709551615})", R"({"m_Type": 4294967296})",
        R"({"m_TGStageTransitionInterval": 1e300})",
    };
    for (const char* text : cases) {
        engine::LogCapture log;
        std::string error;
        auto config = TGConfig::Parse(text, error);
        ASSERT_TRUE(config) << text;
        EXPECT_EQ(config->OpenLevelNum(), 3) << text;
        EXPECT_EQ(config->Type(), TGLevelAddType::NextLevel) << text;
        EXPECT_FLOAT_EQ(config->TGStageTransitionInterval(), 8.55f) << text;
        EXPECT_TRUE(log.Contains("the default is kept")) << text;
    }
    std::string error;
    auto edge = TGConfig::Parse(R"({"m_OpenLevelNum": 2147483647})", error);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->OpenLevelNum(), 2147483647);
}

TEST_F(TGConfigTest, AnAbsentOrUnreadableAssetGivesTheConstructorDefaults) {
    struct Case {
        const char* what;
        const char* asset;  // none: no asset at all
        int errors;
    };
    const Case cases[] = {
        {"no asset", nullptr, 0},
        {"not JSON", "{\"m_Type\": 1,", 1},
        {"not an object", "[1]", 1},
    };
    // Restores the root in its destructor, so this also happens when the ASSERT_TRUE in the loop
    // returns from the test early.
    struct KeepShippedAssets {
        std::string root = engine::Resources::Root();
        ~KeepShippedAssets() { engine::Resources::SetRoot(root); }
    } shipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::testing_io::TempFolder assets;
        if (c.asset) {
            assets.Write("TGConfig.json", c.asset);
        }
        ASSERT_TRUE(engine::Resources::SetRoot(assets.Path()));
        // SP() would otherwise hand back the instance from an earlier round, and the new folder
        // would not be read.
        TGConfig::SP(nullptr);
        engine::LogCapture log;
        const TGConfig& config = TGConfig::SP();
        EXPECT_EQ(config.Type(), TGLevelAddType::NextLevel);
        EXPECT_EQ(config.OpenLevelNum(), 3);
        EXPECT_FLOAT_EQ(config.TGStageTransitionInterval(), 8.55f);
        EXPECT_EQ(TGConfig::AudioRootPath(), "Audio/");
        EXPECT_EQ(config.SDKConfigKey(), "");
        // A missing asset counts as a normal case and logs no error; one that exists but holds no
        // JSON object logs a single line.
        EXPECT_EQ(log.Count("TGConfig:"), c.errors);
    }
}

TEST_F(TGConfigTest, TheShippedAssetCarriesTheSdkConfigurationKey) {
    TGConfig::SP(nullptr);
    const TGConfig& config = TGConfig::SP();
    EXPECT_EQ(config.SDKConfigKey(), "tile09doorknob");
    EXPECT_EQ(TGConfig::AudioRootPath(), "Audio/");
    EXPECT_EQ(&TGConfig::SP(), &config) << "the asset is read once and kept";
}

}  // namespace
