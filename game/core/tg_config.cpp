/*
 * Loads one shared configuration from a JSON asset on first use and keeps it for later calls. SP()
 * begins with a default object and replaces it only when Parse accepts the text as a JSON object.
 * Parse then judges each member by itself, so a bad value costs only its own setting and the
 * others still apply.
 */
#include "game/core/tg_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

std::unique_ptr<TGConfig> TGConfig::m_instance;

namespace {

constexpr std::string_view kAssetPath = "TGConfig";

void LogBadMember(const std::string& name, const char* expected) {
    engine::Log::Error("TGConfig: member \"" + name + "\" must be " + expected +
                       "; the default is kept");
}

}  // namespace

const TGConfig& TGConfig::SP() {
    if (!m_instance) {
        // The default object is stored before the asset is read, so a missing or rejected asset is
        // not tried again on later calls.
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

// The previous configuration is destroyed here, so a reference obtained from SP() earlier must not
// be used after this call.
void TGConfig::SP(std::unique_ptr<TGConfig> config) {
    m_instance = std::move(config);
}

std::optional<TGConfig> TGConfig::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, bad text yields a discarded value instead of a throw; the last
    // argument lets the asset contain comments.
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
            if (value.is_number_integer() && (value.get<int>() == 0 || value.get<int>() == 1)) {
                config.m_Type = static_cast<TGLevelAddType>(value.get<int>());
            } else if (value == "NextLevel") {
                config.m_Type = TGLevelAddType::NextLevel;
            } else if (value == "FixedNum") {
                config.m_Type = TGLevelAddType::FixedNum;
            } else {
                // Comparing a JSON value of another kind with a string is simply false, so 2, true
                // and "nextlevel" all end here.
                LogBadMember(name, "0, 1, \"NextLevel\" or \"FixedNum\"");
            }
        } else if (name == "m_OpenLevelNum") {
            // A number written as 3.0 is a floating-point value in JSON terms and is refused,
            // while 3 is accepted.
            if (value.is_number_integer()) {
                config.m_OpenLevelNum = value.get<int>();
            } else {
                LogBadMember(name, "an integer");
            }
        } else if (name == "m_TGStageTransitionInterval") {
            // Whole numbers pass this test too, so 8 is read as 8.0.
            if (value.is_number()) {
                config.m_TGStageTransitionInterval = value.get<float>();
            } else {
                LogBadMember(name, "a number");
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
