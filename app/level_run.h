#pragma once

// Playing a level from a solution script, headless: what `escape --expect`
// and `escape --play-all` run, and what the level checker builds on.

#include <memory>
#include <string>
#include <utility>

#include "engine/events/interaction.h"

namespace engine {
class App;
class Platform;
struct InputScript;
}  // namespace engine

namespace Vela {
class VLEventArgs;
}

namespace escape {

/// The end panel a level reached.
enum class LevelEnd { None, Won, Lost };

/// Hears the win and lose panels being asked for on the event bus, from its
/// creation until it goes. Needs the director's event manager.
class LevelEndWatch {
public:
    LevelEndWatch();
    ~LevelEndWatch();
    LevelEndWatch(const LevelEndWatch&) = delete;
    LevelEndWatch& operator=(const LevelEndWatch&) = delete;

    /// The first end panel shown since creation or the last Reset.
    LevelEnd End() const { return end_; }
    /// Whether the first-level guide came up since the last call.
    bool TakeGuideShown() { return std::exchange(guideShown_, false); }
    void Reset() { end_ = LevelEnd::None; }

private:
    void onShow(const std::string& tag, const Vela::VLEventArgs& args);
    LevelEnd end_ = LevelEnd::None;
    bool guideShown_ = false;
};

/// Game seconds a run goes on after its script has played out, waiting for the
/// end panel (a door's animation, a delayed win).
inline constexpr double kGraceSeconds = 10;

/// One level played from a script towards an expected end. Create it when the
/// level has been started; call Step() after every frame. The guide that the
/// first level ever entered shows is closed as it comes up (as the player's
/// first tap would), so a solution plays the same in a fresh data folder and
/// in the middle of a run.
class LevelRun {
public:
    enum class State { Running, Reached, Missed };

    LevelRun(engine::App& app, std::string levelId, engine::InputScript script, LevelEnd expect);
    ~LevelRun();

    /// Counts the frame just made and judges it.
    State Step(double frameSeconds);
    State Current() const { return state_; }
    int Frames() const { return frames_; }
    /// One line: "L3 won in 812 frames (13.5 s)", or why the run missed.
    std::string Describe() const;

private:
    std::string levelId_;
    LevelEnd expect_;
    LevelEndWatch watch_;
    engine::PlayedScript script_;
    State state_ = State::Running;
    int frames_ = 0;
    double seconds_ = 0;
    double afterScript_ = 0;
    std::string why_;
};

/// Closes the end panels, so the next level starts on a clear screen (what a
/// player's tap on the panel's button does before the next level).
void CloseEndPanels();
/// Closes the guide panel, as its close button does.
void CloseGuide();

/// For automated play on the desktop: the stand-in plug-in shows no
/// interstitials (they hold the game for a stretch of real time, which no two
/// runs share) and closes other full-screen ads by itself. Call before the
/// game starts.
void QuickDesktopAds();

/// Runs frames on `platform` until `run` is decided (or the program is asked
/// to quit, or `maxFrames` >= 0 frames have run), then a few more so the
/// level's deferred save and clearing happen. Answers the run's state.
LevelRun::State PlayOut(engine::Platform& platform, LevelRun& run, int maxFrames = -1);

/// Plays every level of the level table in order, each from DIR/ID.win.input,
/// carrying progress on as a player would; prints one line a level with a
/// running count ("4/10 L4 won in 655 frames (10.9 s)"). Answers whether
/// every level was won.
bool PlayAllLevels(engine::App& app, engine::Platform& platform, const std::string& dir);

/// Plays every level `rounds` times in this process, printing one line a round
/// with its wins, the live counts and the resident memory (and a line for each
/// level not won). Answers whether every run won, no live count after a round
/// beyond the fifth exceeded its largest value over the first five, and the
/// peak resident memory of the last round stayed within 5 % of its value at
/// round 100.
bool SoakAllLevels(engine::App& app, engine::Platform& platform, const std::string& dir,
                   int rounds);

}  // namespace escape
