#pragma once

// A running game for the in-level panels: the director with its canvas, the
// panel controllers registered as at start-up, the shipped panel templates
// and art, and a small level table: two levels of one scene each ("L1" with
// a tip and three answer pages, "L2" with one page), bag items (a key that
// piles up to 3, a box, a lamp made by combining them, a gem whose recipe is
// missing) and a drop target. "L3" reuses the first scene and has neither tip
// nor answer; "L30", "L31" and "L0" reuse it for their numbers.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/temp_folder.h"
#include "framework/core/event_args.h"
#include "game/services/analysis.h"
#include "game/services/i_ads_adapter.h"
#include "support/app_fixture.h"

namespace engine {
class GameObject;
}
namespace Vela {
class VLUIBaseCtrl;
}

namespace panels_test {

/// Item ids of the fixture's bag table.
struct Items {
    static constexpr int Key = 101;   ///< piles up to 3
    static constexpr int Box = 102;   ///< single
    static constexpr int Lamp = 103;  ///< made from one box and two keys
    static constexpr int Gem = 104;   ///< combinable, but its recipe is missing
    static constexpr int Coin = 105;  ///< its recipe lists two items and one count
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

/// The analytics of the tests: "completed:ID" and "failed:ID:cause".
class RecordingAnalysis : public IAnalysisAdapter {
public:
    std::vector<std::string> calls;
    void CustomEvent(const std::string&, const Vela::VLPluginSDK::VLAnalysisParams&) override {}
    void onBegin(const std::string&) override {}
    void onCompleted(const std::string& missionID) override;
    void onFaild(const std::string& missionID, const std::string& cause) override;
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

    /// Runs the game's start-up (the launch class), with the language tag
    /// `lang` ("en", "zh-CN"), and puts the recording ads and analytics in.
    void StartGame(const std::string& lang = "en");
    /// Starts level `id` ("L1", "L2"); its level scene brings the HUD up.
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

    /// The controller registered for a panel id, as its type.
    template <class C>
    static C& Ctrl(int id) {
        return *static_cast<C*>(CtrlOf(id));
    }
    static Vela::VLUIBaseCtrl* CtrlOf(int id);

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
    std::shared_ptr<RecordingAnalysis> analysis;
    EventLog events;
    /// Called as each recorded event arrives (to look at the screen at that moment).
    std::function<void(const std::string& tag)> onEvent;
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
