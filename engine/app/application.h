#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

template <class... Args>
class Signal;

/// A device language the engine can tell apart; the game maps these to its own codes.
enum class Language {
    Unknown,
    English,
    Chinese,  // no script or region given
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Korean,
    French,
    German,
    Spanish,
    Portuguese,
    Italian,
    Russian,
};

/// How the device reaches the internet, as far as the platform can tell.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

/// Facts about the running application. Settings made at start-up (from the
/// command line or the environment) override the platform's answers. Main
/// thread only.
struct Application {
    /// The package identifier ("com.vela.escape" unless set).
    static const std::string& Identifier();
    static void Identifier(std::string id);

    /// The private, writable folder kept across runs, created on first use:
    /// the folder set here (--data-dir), else ESCAPE_DATA_DIR, else the
    /// platform's folder for this identifier under the user's data directory.
    static std::string PersistentDataPath();
    /// Sets the folder; empty goes back to the environment and the platform.
    static void PersistentDataPath(std::string dir);

    /// The device's locale as a language tag ("zh-CN", "en-US", "ja"): the one
    /// set here (--lang), else the user's preferred locale; "en" when unknown.
    static std::string SystemLocale();
    /// Sets the locale; empty goes back to the platform's.
    static void SystemLocale(std::string code);
    /// The language of SystemLocale().
    static Language SystemLanguage();
    /// The language a tag names: "zh-CN", "zh_Hant_TW", "ja", "jp", "ko-KR", ...
    static Language LanguageOf(std::string_view code);

    /// Whether and how the internet can be reached now.
    static NetworkReachability InternetReachability();
    /// Replaces the platform's answer (tests, or a back-end that knows better);
    /// an empty function restores it.
    static void ReachabilityProbe(std::function<NetworkReachability()> probe);

    /// Opens `url` in the platform's browser or handler. The URL is handed over
    /// as one argument, never through a shell; anything that is not an
    /// absolute URL ("scheme:...") with no control characters or spaces is
    /// refused with a log line. False when refused or the platform failed.
    static bool OpenURL(std::string_view url);
    /// Replaces how URLs are opened (tests capture them); an empty function
    /// restores the platform's.
    static void UrlOpener(std::function<bool(const std::string& url)> opener);

    /// Raised by the frame loop when the application gains (true) or loses focus.
    static Signal<bool>& FocusChanged();
    /// Raised by the frame loop when the application is paused (true) or resumed.
    static Signal<bool>& PauseChanged();
    /// Raised once by the frame loop when the application is about to quit.
    static Signal<>& Quitting();

    /// Asks the frame loop to end the program after the current frame.
    static void Quit();
    /// Whether a quit was asked for, here or on the frame loop.
    static bool QuitRequested();
    /// Forgets a quit request (a test, or a new run in the same process).
    static void ClearQuitRequest();
};

}  // namespace engine
