#pragma once

// A running game for the in-level panels: the director with its canvas, the
// panel controllers registered as at start-up, the shipped panel templates
// and art, and a small level table: two levels of one scene each ("L1" with
// a tip and three answer pages, "L2" with one page), three bag items (a key
// that piles up to 3, a box and a lamp made by combining them) and a target.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/temp_folder.h"
#include "framework/core/event_args.h"
#include "game/services/i_ads_adapter.h"
#include "support/app_fixture.h"

namespace engine {
class GameObject;
}

namespace panels_test {

/// Item ids of the fixture's bag table.
struct Items {
    static constexpr int Key = 101;   ///< piles up to 3
    static constexpr int Box = 102;   ///< single
    static constexpr int Lamp = 103;  ///< made from one box and two keys
    static constexpr int Gem = 104;   ///< combinable, but its recipe is missing
};

/// The ad back end of the tests: records every call in order ("hide:rect",
/// "show:rect", "video") and plays a rewarded video's end when told to.
class RecordingAds : public IADSAdapter {
public:
    std::vector<std::string> calls;
    /// How a video requested from now on ends: watched (true), closed early
    /// (false), or not yet (none: the test calls Reward itself).
    std::optional<bool> autoReward = true;
    bool ready = true;

    /// Ends the video under way, as the plug-in would.
    static void Reward(bool watched);

    void ShowBanner(const std::string& adsID) override;
    void ShowBanner(const std::string& adsID, engine::Vector2 pos,
                    const engine::Camera* camera) override;
    void HideBanner(const std::string& adsID) override;
    void ForceUpdatePosition(const std::string&, int, int) override {}
    void PreLoadInterstitial() override {}
    void PreLoadRewardedVideo() override {}
    int ShowInterstitial() override;
    int ShowRewardedVideo() override;
    bool AdsIsPermission(const std::string&) override { return true; }
    bool AdsIsReady(const std::string&) override { return ready; }
    /// The calls naming the rectangle ad, in order.
    std::vector<std::string> RectCalls() const;
};

/// Every event raised with one of the given tags, in order.
struct EventLog {
    std::vector<std::string> tags;
    std::vector<Vela::VLEventArgs> args;
    int Count(const std::string& tag) const;
};

class PanelFixture : public engine::testing::AppFixture {
public:
    void SetUp() override;
    void TearDown() override;

    /// Starts the director and the game's managers, with the language tag
    /// `lang` ("en", "zh-CN").
    void StartGame(const std::string& lang = "en");
    /// Starts level `id` ("L1", "L2") and shows its HUD, as the level scene does.
    void EnterLevel(const std::string& id);
    /// Loads a scene by name that is not a level ("Level0", "StageScene").
    void EnterScene(const std::string& name);
    /// Progress: marks the level's tip / answer as bought before the HUD is built.
    void OwnTip(const std::string& id);
    void OwnAnswer(const std::string& id);

    /// Executes a game or UI event.
    void Raise(const std::string& tag, const Vela::VLEventArgs& args = {});
    /// Records the events of these tags from now on.
    void Listen(std::initializer_list<std::string> tags);

    /// The first active object with this name or path; null when none.
    static engine::GameObject* Find(const std::string& nameOrPath);
    /// Whether an active object of this name exists.
    static bool Shown(const std::string& nameOrPath);
    /// Presses and releases over the named object with the mouse, as a player
    /// would, then lets `after` frames pass.
    void Tap(const std::string& name, int after = 2);
    /// Plays an input script written as its text form, to its end.
    void Play(const std::string& script);

    std::shared_ptr<RecordingAds> ads;
    EventLog events;
    engine::testing_io::TempFolder assets;
    engine::testing_io::TempFolder data;

private:
    void Record(const std::string& tag, const Vela::VLEventArgs& args);

    std::string savedRoot_;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

/// The fixture's level tables and atlas written into an assets folder; the
/// shipped assets are linked beside them. Shared by the benchmarks.
void WriteFixtureAssets(const engine::testing_io::TempFolder& assets);
/// The scene of a fixture level (a camera and a plain ground), by name.
std::optional<std::string> FixtureScene(const std::string& name);

}  // namespace panels_test
