/*
 * Answers questions about the running program and its device from one shared state object, where a
 * value set by the caller wins over the environment and the platform. Setters only store; getters
 * that have a fallback work it out again on each call, so a changed setting shows at once.
 * Language lookup runs from a locale string through lowercase subtags to an enum value. A quit
 * counts as requested when either the flag kept here or the current App says so.
 */
#include "engine/app/application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/signal.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace engine {
namespace {

// An empty string or empty function means "not set" and sends the matching getter to its fallback.
struct State {
    std::string identifier = "com.vela.escape";
    std::string dataDir;
    std::string locale;
    std::function<NetworkReachability()> probe;
    std::function<bool(const std::string&)> opener;
    bool quitRequested = false;
    Signal<bool> focusChanged;
    Signal<bool> pauseChanged;
    Signal<> quitting;
};

// Built on the first call, so code that runs during static initialisation elsewhere can already
// use it. References handed out to its signals stay valid until the process exits.
State& S() {
    static State state;
    return state;
}

// The environment variables and the working directory are tried only when SDL returns null. The
// caller creates the folder.
std::string PlatformDataDir(const std::string& identifier) {
    if (char* pref = SDL_GetPrefPath("", identifier.c_str())) {
        std::string dir = pref;
        SDL_free(pref);
        // SDL ends the path with a separator; it is stripped so that callers can append "/name".
        // The size test keeps a bare "/" from becoming empty.
        while (dir.size() > 1 && dir.back() == '/')
            dir.pop_back();
        return dir;
    }
    // A variable set to nothing counts as unset; otherwise the result would be "/" plus the
    // identifier, a folder at the root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/" + identifier;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/" + identifier;
    }
    return "./" + identifier;
}

// Joins the most preferred language and its country: "zh" and "CN" give "zh-CN", "ja" alone gives
// "ja". Empty when SDL knows no locale.
std::string PlatformLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    // SDL ends the array with an entry whose language is null, so this also catches a list with no
    // entries.
    if (locales && locales[0].language) {
        code = locales[0].language;
        if (locales[0].country)
            code += std::string("-") + locales[0].country;
    }
    // One call releases the array and its strings, which were copied above; null is accepted.
    SDL_free(locales);
    return code;
}

NetworkReachability PlatformReachability() {
#if defined(__linux__) && !defined(__ANDROID__)
    // Any running interface other than loopback with an address counts as a network.
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An entry may come without an address, hence the null test. IFF_UP only says the
        // interface is enabled; IFF_RUNNING says it is operational as well.
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
             !(a->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork
              : NetworkReachability::NotReachable;
#else
    return NetworkReachability::ReachableViaLocalAreaNetwork;
#endif
}

// "scheme:rest" with a scheme as URLs define it, and nothing a handler could
// take for another argument or a line break.
bool IsOpenableUrl(std::string_view url) {
    size_t colon = url.find(':');
    // An empty URL has no colon and leaves here, so url[0] below is always in range.
    if (colon == std::string_view::npos || colon == 0)
        return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    // "mailto:" is refused because nothing follows the colon. Bytes from 0x80 up pass, so
    // unescaped UTF-8 is accepted.
    return colon + 1 < url.size() && std::none_of(url.begin(), url.end(), [](char c) {
               auto u = static_cast<unsigned char>(c);
               return u <= 0x20 || u == 0x7f;
           });
}

// "zh_Hant-TW" becomes "zh", "hant", "tw". The result holds at least one tag, empty for empty
// input, so front() is valid.
std::vector<std::string> LowerSubtags(std::string_view code) {
    code = code.substr(0, code.find_first_of(".@"));  // "zh_CN.UTF-8", "de_DE@euro"
    std::vector<std::string> tags(1);
    for (char c : code) {
        if (c == '-' || c == '_') {
            tags.emplace_back();
        } else {
            tags.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return tags;
}

}  // namespace

const std::string& Application::Identifier() {
    return S().identifier;
}
void Application::Identifier(std::string id) {
    S().identifier = std::move(id);
}

std::string Application::PersistentDataPath() {
    std::string dir = S().dataDir;
    if (dir.empty()) {
        if (const char* env = std::getenv("ESCAPE_DATA_DIR"); env && *env) {
            dir = env;
        } else {
            dir = PlatformDataDir(Identifier());
        }
    }
    // With an error_code the call reports instead of throwing, and an existing folder is no error.
    // After a failure the path is still returned, so the caller meets the problem when it writes.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
        Log::Error("cannot create the data folder " + dir + ": " + ec.message());
    return dir;
}

void Application::PersistentDataPath(std::string dir) {
    S().dataDir = std::move(dir);
}

std::string Application::SystemLocale() {
    std::string code = S().locale.empty() ? PlatformLocale() : S().locale;
    // These names stand for the neutral locale and carry no language.
    if (code.empty() || code == "C" || code == "POSIX")
        return "en";
    return code;
}

void Application::SystemLocale(std::string code) {
    S().locale = std::move(code);
}

Language Application::SystemLanguage() {
    return LanguageOf(SystemLocale());
}

Language Application::LanguageOf(std::string_view code) {
    std::vector<std::string> tags = LowerSubtags(code);
    const std::string& primary = tags.front();
    if (primary == "zh") {
        // The first tag that decides wins. A script comes before a region, so "zh-Hans-HK" is
        // simplified although "hk" alone would mean traditional.
        for (size_t i = 1; i < tags.size(); ++i) {
            const std::string& t = tags[i];
            if (t == "hans" || t == "cn" || t == "sg" || t == "chs") {
                return Language::ChineseSimplified;
            }
            if (t == "hant" || t == "tw" || t == "hk" || t == "mo" || t == "cht") {
                return Language::ChineseTraditional;
            }
        }
        return Language::Chinese;
    }
    static const std::pair<const char*, Language> kPrimary[] = {
        {"en", Language::English}, {"ja", Language::Japanese},   {"jp", Language::Japanese},
        {"ko", Language::Korean},  {"fr", Language::French},     {"de", Language::German},
        {"es", Language::Spanish}, {"pt", Language::Portuguese}, {"it", Language::Italian},
        {"ru", Language::Russian},
    };
    for (const auto& [tag, language] : kPrimary) {
        if (primary == tag)
            return language;
    }
    return Language::Unknown;
}

NetworkReachability Application::InternetReachability() {
    return S().probe ? S().probe() : PlatformReachability();
}

void Application::ReachabilityProbe(std::function<NetworkReachability()> probe) {
    S().probe = std::move(probe);
}

bool Application::OpenURL(std::string_view url) {
    // Checked before the opener is chosen, so a replacement opener also receives only URLs that
    // pass.
    if (!IsOpenableUrl(url)) {
        Log::Error("refused to open \"" + std::string(url) + "\": not an absolute URL");
        return false;
    }
    // A string_view need not end in a null character, which SDL_OpenURL requires.
    std::string text(url);
    if (S().opener)
        return S().opener(text);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warning("cannot open " + text + ": " + SDL_GetError());
        return false;
    }
    return true;
}

void Application::UrlOpener(std::function<bool(const std::string& url)> opener) {
    S().opener = std::move(opener);
}

Signal<bool>& Application::FocusChanged() {
    return S().focusChanged;
}
Signal<bool>& Application::PauseChanged() {
    return S().pauseChanged;
}
Signal<>& Application::Quitting() {
    return S().quitting;
}

void Application::Quit() {
    // Kept even when there is no App, so a request made before one exists is not lost.
    S().quitRequested = true;
    if (App* app = App::Current())
        app->Quit();
}

bool Application::QuitRequested() {
    App* app = App::Current();
    return S().quitRequested || (app && app->QuitRequested());
}

// Resets only the flag kept here; QuitRequested() stays true while the current App still reports
// its own request.
void Application::ClearQuitRequest() {
    S().quitRequested = false;
}

}  // namespace engine
