#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// How a won level unlocks further levels.
enum class TGLevelAddType : int {
    /// Winning a level unlocks the level named by its NextID.
    NextLevel = 0,
    /// OpenLevelNum levels are open at first; each first win opens the next
    /// still-locked ordinary level in level order.
    FixedNum = 1,
};

/// The game's configuration asset, read from the resource path "TGConfig" (a
/// JSON object whose members are named like the fields below). Members the
/// asset lacks, or the whole asset when it is absent, keep the constructor
/// defaults. Main thread only.
class TGConfig {
public:
    /// The loaded configuration; the asset is read on the first call and kept.
    static const TGConfig& SP();
    /// Replaces the kept configuration (tests, tools); none makes the next SP()
    /// read the asset again.
    static void SP(std::unique_ptr<TGConfig> config);

    /// Reads a configuration from the asset's JSON text. Members of the wrong
    /// kind are logged and keep their defaults; unknown members are ignored.
    /// None, with `error` set, when the text is not a JSON object.
    static std::optional<TGConfig> Parse(std::string_view text, std::string& error);

    TGConfig() = default;

    TGLevelAddType Type() const { return m_Type; }
    int OpenLevelNum() const { return m_OpenLevelNum; }
    /// Horizontal world distance between two neighbouring stages of a level, in world units.
    float TGStageTransitionInterval() const { return m_TGStageTransitionInterval; }
    /// Resource folder prefixed to audio clip names ("Audio/").
    static const std::string& AudioRootPath() { return SP().m_AudioRootPath; }
    /// Key text that deciphers the encrypted SDK configuration assets; shipped
    /// in the asset, never built into the program (empty without the asset).
    const std::string& SDKConfigKey() const { return m_SDKConfigKey; }

    /// Kept for callers that initialise every configuration; there is nothing to do.
    void Init() {}

private:
    static std::unique_ptr<TGConfig> m_instance;

    TGLevelAddType m_Type = TGLevelAddType::NextLevel;
    int m_OpenLevelNum = 3;
    float m_TGStageTransitionInterval = 8.55f;
    std::string m_AudioRootPath = "Audio/";
    std::string m_SDKConfigKey;
};
