/*
 * Checks the process-wide settings of Application: language, data folder, opening of URLs, network
 * state and the quit request. All of them are static and outlive a test, so the tests put back or
 * clear most of what they set. Where the platform would answer, a test sets a value or hands in a
 * function of its own. The folder test also changes environment variables and restores them at its
 * end.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "temp_folder.h"

namespace engine {
namespace {

TEST(Application, LanguageOfLocaleTags) {
    // The tags come in several forms: hyphen or underscore, any letter case, and an optional
    // suffix such as ".UTF-8" or "@euro". Plain "zh" stays apart from the simplified and
    // traditional forms, and a language outside the list gives Unknown.
    const std::pair<const char*, Language> cases[] = {
        {"zh", Language::Chinese},
        {"zh-CN", Language::ChineseSimplified},
        {"zh_CN.UTF-8", Language::ChineseSimplified},
        {"zh-Hans", Language::ChineseSimplified},
        {"zh-SG", Language::ChineseSimplified},
        {"zh-TW", Language::ChineseTraditional},
        {"zh-HK", Language::ChineseTraditional},
        {"zh_Hant_CN", Language::ChineseTraditional},  // the script decides before the region
        {"ja", Language::Japanese},
        {"jp", Language::Japanese},
        {"ja_JP", Language::Japanese},
        {"ko-KR", Language::Korean},
        {"EN-us", Language::English},
        {"de_DE@euro", Language::German},
        {"sv-SE", Language::Unknown},
        {"", Language::Unknown},
    };
    for (const auto& [code, language] : cases) {
        EXPECT_EQ(Application::LanguageOf(code), language) << code;
    }
}

TEST(Application, LangSettingOverridesThePlatformLocale) {
    Application::SystemLocale("zh-TW");
    EXPECT_EQ(Application::SystemLocale(), "zh-TW");
    EXPECT_EQ(Application::SystemLanguage(), Language::ChineseTraditional);
    // An empty string removes the override. The locale then comes from the platform again and must
    // still not be empty.
    Application::SystemLocale("");
    EXPECT_FALSE(Application::SystemLocale().empty());
}

TEST(Application, DataFolderComesFromTheSettingThenTheEnvironment) {
    testing_io::TempFolder folder;
    std::string fromEnv = folder / "env/data";
    const char* old = std::getenv("ESCAPE_DATA_DIR");
    // The value is copied because setenv may make the pointer from getenv invalid. The old pointer
    // is used later only to tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("ESCAPE_DATA_DIR", fromEnv.c_str(), 1);

    Application::PersistentDataPath(folder / "option");
    EXPECT_EQ(Application::PersistentDataPath(), folder / "option");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "option"));  // created on use
    // With the setting cleared, the environment variable is next in line.
    Application::PersistentDataPath("");
    EXPECT_EQ(Application::PersistentDataPath(), fromEnv);
    EXPECT_TRUE(std::filesystem::is_directory(fromEnv));

    // With this variable gone too, the folder is built from XDG_DATA_HOME and the application's
    // identifier.
    unsetenv("ESCAPE_DATA_DIR");
    std::string home = folder / "home";
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    Application::Identifier("com.example.test");
    EXPECT_EQ(Application::PersistentDataPath(), home + "/com.example.test");
    Application::Identifier("com.vela.escape");
    if (oldXdg) {
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    } else {
        // A variable that was not set before is removed rather than set to an empty string, as the
        // two are different states.
        unsetenv("XDG_DATA_HOME");
    }
    if (old)
        setenv("ESCAPE_DATA_DIR", saved.c_str(), 1);
}

TEST(Application, OpenUrlHandsTheUrlToTheOpenerAndRefusesNonUrls) {
    std::vector<std::string> opened;
    // The opener only records, so no browser starts. The first URL holds characters special to a
    // shell, and they must arrive unchanged.
    Application::UrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("https://example.com/a?b=c&d=$(id);x|y`z`"));
    EXPECT_TRUE(Application::OpenURL("market://details?id=com.vela.escape"));
    Log::SetQuiet(true);
    LogCapture log;
    // These lack a scheme, start with a dash or a digit, have nothing after the colon, or contain
    // a space or line break. None may reach the opener, and each of the nine is logged once.
    for (const char* bad : {"", "example.com", "--help", "-x:y", "1http://x",
                            "http:", "https://a b", "https://a\nb", "ht tp://x"}) {
        EXPECT_FALSE(Application::OpenURL(bad)) << bad;
    }
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count("refused to open"), 9);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a?b=c&d=$(id);x|y`z`",
                                                "market://details?id=com.vela.escape"}));
    // The opener refers to the local list, so it must be removed before the list goes out of
    // scope.
    Application::UrlOpener(nullptr);
}

TEST(Application, ReachabilityProbeAndQuitRequest) {
    Application::ReachabilityProbe([] { return NetworkReachability::NotReachable; });
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);
    Application::ReachabilityProbe(nullptr);

    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    // Without this the request would stay set for whatever runs later in the process.
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
}  // namespace engine
