/*
 * Builds the game's configuration from a JSON asset on first use and keeps it for later calls.
 * Parse starts from a default object and overwrites one member at a time, so a bad member costs
 * only its own value. Text that is not a JSON object yields no configuration at all, and SP then
 * stays on the defaults.
 */
#include "game/core/tg_config.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

std::unique_ptr<TGConfig> TGConfig::m_instance;

namespace {

constexpr std::string_view kAssetPath = "TGConfig";

// A JSON integer that fits an int; beyond that it is refused, never wrapped.
std::optional<int> IntOf(const nlohmann::json& value) {
    // The parser stores non-negative integers as unsigned, so this branch must come first:
    // 3000000000 is refused here, and -5 reaches the signed branch. A value written as 3.0 is a
    // float and matches neither.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(u);
    } else if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
    }
    return std::nullopt;
}

void LogBadMember(const std::string& name, const char* expected) {
    engine::Log::Error("TGConfig: member \"" + name + "\" must be " + expected +
                       "; the default is kept");
}

}  // namespace

const TGConfig& TGConfig::SP() {
    if (!m_instance) {
        // The default object is in place before the asset is read, so a missing or broken asset is
        // not tried again on later calls. A missing asset adds no log line here.
        m_instance = std::make_unique<TGConfig>();
        if (auto text = engine::Resources::LoadText(kAssetPath)) {
            std::string error;
            if (auto parsed = Parse(*text, error)) {
                *m_instance = std::move(*parsed);
            } else {
                engine::Log::Error("TGConfig: " + error + "; using the defaults");
            }
        }
    }
    return *m_instance;
}

void TGConfig::SP(std::unique_ptr<TGConfig> config) {
    // This frees the previous object, so references obtained earlier from SP() dangle afterwards.
    m_instance = std::move(config);
}

std::optional<TGConfig> TGConfig::Parse(std::string_view text, std::string& error) {
    // The last two arguments turn off exceptions, giving a discarded value on bad syntax, and let
    // the asset contain comments.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false, true);
    if (json.is_discarded()) {
        error = "the asset is not valid JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "the asset is not a JSON object";
        return std::nullopt;
    }
    TGConfig config;
    for (const auto& [name, value] : json.items()) {
        if (name == "m_Type") {
            // The rule may be written by value or by name.
            if (const auto n = IntOf(value); n && (*n == 0 || *n == 1)) {
                config.m_Type = static_cast<TGLevelAddType>(*n);
            } else if (value == "NextLevel") {
                config.m_Type = TGLevelAddType::NextLevel;
            } else if (value == "FixedNum") {
                config.m_Type = TGLevelAddType::FixedNum;
            } else {
                LogBadMember(name, "0, 1, \"NextLevel\" or \"FixedNum\"");
            }
        } else if (name == "m_OpenLevelNum") {
            if (const auto n = IntOf(value)) {
                config.m_OpenLevelNum = *n;
            } else {
                LogBadMember(name, "an integer within int range");
            }
        } else if (name == "m_TGStageTransitionInterval") {
            // NaN stands in for a value that is not a number, so the one finite check below
            // rejects both cases. The limit applies to the magnitude, so negative values pass too.
            const double seconds = value.is_number() ? value.get<double>() : NAN;
            if (std::isfinite(seconds) && std::fabs(seconds) <= 1e6) {
                config.m_TGStageTransitionInterval = static_cast<float>(seconds);
            } else {
                LogBadMember(name, "a number of seconds");
            }
        } else if (name == "m_AudioRootPath") {
            if (value.is_string()) {
                config.m_AudioRootPath = value.get<std::string>();
            } else {
                LogBadMember(name, "a string");
            }
        } else if (name == "m_SDKConfigKey") {
            if (value.is_string()) {
                config.m_SDKConfigKey = value.get<std::string>();
            } else {
                LogBadMember(name, "a string");
            }
        }
    }
    return config;
}
