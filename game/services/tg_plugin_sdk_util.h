#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Routine;
}
namespace Vela::VLPluginSDK {
class VLSystem;
}

/// Brings the native plug-in up at start-up: the bridge at once, then the store
/// services (and the back key's exit) and analytics from their encrypted
/// configuration assets, and the ads 0.1 s of game time later on a director
/// routine. A missing, damaged or undecipherable asset disables only its own
/// service (logged). Main thread only.
struct TGPluginSDKUtil {
    static constexpr std::string_view kOtherSDKCfg = "VLOtherSDKCfg";
    static constexpr std::string_view kAnalyticsCfg = "VLAnalyticsCfg";
    static constexpr std::string_view kADSCfg = "VLADSCfg";
    /// Game seconds between start-up and the ads' set-up.
    static constexpr float kAdsDelay = 0.1f;

    /// Start-up with the platform's own system (the desktop simulation, or the
    /// phone's bridge). `key` deciphers the configuration assets; without one
    /// the bridge starts and the three configurations are skipped (logged).
    static void Init(const std::string& key);
    /// The same with a system of the caller's (tests, the JNI bridge check).
    static void Init(const std::string& key, std::shared_ptr<Vela::VLPluginSDK::VLSystem> system);

    /// The deciphered text of a configuration asset; none (logged) when the
    /// asset is missing or does not decipher with the key.
    static std::optional<std::string> ReadConfig(std::string_view asset);

    /// The key's bytes (UTF-8).
    static std::vector<std::uint8_t> m_Key;

private:
    static void _initOtherSDKCfg();
    static void _initAnalytics();
    /// Waits kAdsDelay game seconds, then sets the ads up (on the director).
    static engine::Routine delayInitADS();
};
