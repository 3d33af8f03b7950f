#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class TypeRegistry;
}
namespace Vela {
class VLButtonToggle;
}

/// The device's user id, kept in the preference "UserUUID".
struct UserUUID {
    static constexpr const char* kPrefKey = "UserUUID";
    using Bytes = std::array<std::uint8_t, 16>;
    /// Where the 16 random bytes of a new id come from.
    using Source = std::function<Bytes()>;

    /// A new version-4 GUID, 36 lower-case characters 8-4-4-4-12.
    static std::string NewGuid();
    /// The GUID text of 16 bytes, with the version and variant bits set.
    static std::string Format(Bytes bytes);
    /// Replaces the random source (tests); an empty source restores the system's.
    static void SetSource(Source source);
};

/// The title screen: start, the alternative start into "Level0", the sound
/// switch and the more-games button. The first welcome screen of a process
/// makes sure the device has a user id and asks the plug-in to check the
/// real-name registration of it; a "ChangeUserUUID" from the plug-in (any
/// thread, any time) is served by the active or next welcome screen.
class Welcome : public engine::Behaviour {
public:
    engine::Ref<Vela::VLButtonToggle> m_SoundToggle;
    /// True at process start: the next welcome screen is the first.
    static inline bool firstOpen = true;
    /// The plug-in asked for a new id; set from the plug-in's thread.
    static bool changeUserUUID();
    bool isTest = false;

    void ClickStart();
    void ClickStartAnim();
    void ClickOppoMore();
    /// The sound switch: `b` true turns sound off.
    void onClickSound(bool b);
    /// The plug-in's "ChangeUserUUID": only raises the process-wide flag.
    static void onChangeUserUUID(const std::string& data);

    /// Registers the process-wide "ChangeUserUUID" handler with the plug-in's
    /// current event table, once per table.
    static void ListenForUserUUIDChanges();

    static void RegisterType(engine::TypeRegistry& registry);

protected:
    void Start() override;
    void Update() override;

private:
    void ensureAchievementCard();
    static void checkRealName(const std::string& id);
};
