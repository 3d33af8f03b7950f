/*
 * Turns the JSON settings asset of the desktop plug-in into a DesktopSettings value.
 * ReadDesktopSettings takes a base by value and overwrites just the members that parse and pass
 * their checks, so the base supplies every default. The small readers share one rule: a missing
 * member is skipped in silence, a bad one is logged through Bad and leaves its output untouched.
 * DesktopSettingsFromAsset supplies the base a game starts from.
 */
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "plugin/desktop/desktop_system.h"

namespace Vela::Desktop {
namespace {

constexpr const char* kAsset = "Settings/DesktopPlugin";

void Bad(const std::string& member, const std::string& what) {
    engine::Log::Warning(std::string(kAsset) + ": \"" + member + "\" " + what +
                         "; the default is kept");
}

// Seconds: a finite number from 0 to an hour.
void ReadSeconds(const nlohmann::json& doc, const char* name, float& out) {
    auto it = doc.find(name);
    if (it == doc.end())
        return;
    // The type test comes first because get<double> throws on a non-number. Both ends are allowed:
    // 0 and 3600 pass, 3600.5 is refused.
    if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 3600) {
        Bad(name, "must be a number of seconds from 0 to 3600");
        return;
    }
    out = it->get<float>();
}

void ReadBool(const nlohmann::json& doc, const char* name, bool& out) {
    auto it = doc.find(name);
    if (it == doc.end())
        return;
    if (!it->is_boolean()) {
        Bad(name, "must be true or false");
        return;
    }
    out = it->get<bool>();
}

// Matches exactly, case included: "slow" is found, "Slow" is not. On false, out is left unwritten.
bool BehaviourOf(const std::string& text, AdBehaviour& out) {
    static const std::pair<const char*, AdBehaviour> kNames[] = {
        {"normal", AdBehaviour::Normal},
        {"fail", AdBehaviour::Fail},
        {"noPermission", AdBehaviour::NoPermission},
        {"slow", AdBehaviour::Slow}};
    for (const auto& [name, behaviour] : kNames) {
        if (text == name) {
            out = behaviour;
            return true;
        }
    }
    return false;
}

}  // namespace

DesktopSettings ReadDesktopSettings(std::string_view text, DesktopSettings base) {
    // The last two arguments turn exceptions off and let comments in the text be skipped;
    // malformed text then gives a discarded value, tested below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning(std::string(kAsset) +
                             ": not a JSON object; the desktop plug-in keeps its defaults");
        return base;
    }
    if (auto it = doc.find("channel"); it != doc.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
            base.channelName = it->get<std::string>();
        else
            Bad("channel", "must be a channel name");
    }
    ReadSeconds(doc, "loadDelay", base.loadDelay);
    ReadSeconds(doc, "slowLoadDelay", base.slowLoadDelay);
    ReadSeconds(doc, "showDuration", base.showDuration);
    ReadSeconds(doc, "countdown", base.countdown);
    ReadBool(doc, "silent", base.silent);
    ReadBool(doc, "overlay", base.overlay);
    if (auto it = doc.find("placements"); it != doc.end()) {
        if (!it->is_object()) {
            Bad("placements", "must be an object of ad id to behaviour");
        } else {
            for (const auto& [id, value] : it->items()) {
                // Uninitialised until BehaviourOf returns true, so it must not be read on the
                // other branch.
                AdBehaviour behaviour;
                if (value.is_string() && BehaviourOf(value.get<std::string>(), behaviour))
                    base.placements[id] = behaviour;
                else
                    Bad("placements/" + id,
                        "must be \"normal\", \"fail\", \"noPermission\" or \"slow\"");
            }
        }
    }
    return base;
}

DesktopSettings DesktopSettingsFromAsset() {
    DesktopSettings settings;
    // Set before the asset is read, so "overlay": false in the asset still wins, while a missing
    // asset leaves it on.
    settings.overlay = true;  // a game shows its ads and dialogs
    if (auto text = engine::Resources::LoadText(kAsset))
        settings = ReadDesktopSettings(*text, std::move(settings));
    return settings;
}

}  // namespace Vela::Desktop
