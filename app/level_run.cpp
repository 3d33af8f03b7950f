/*
 * Plays levels from input scripts and judges how they end. PlayOut runs a frame, then has
 * LevelRun::Step weigh the script's failures against the end panel that LevelEndWatch heard on the
 * event bus. PlayRound does this for the whole level table; PlayAllLevels runs it once, while
 * SoakAllLevels repeats it and compares live counts and peak memory between rounds. The order
 * matters: old end panels are closed and the level is opened before its LevelRun exists, because
 * the watch hears from construction on and the script starts there too.
 */
#include "app/level_run.h"

#include "app/live_counts.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/app/backend/platform.h"
#include "engine/core/time.h"
#include "engine/input/input_script.h"
#include "framework/core/event_args.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_event.h"
#include "game/core/launch.h"
#include "game/core/level_vo.h"
#include "game/core/tg_ui_config.h"
#include "plugin/desktop/desktop_system.h"

namespace escape {
namespace {

// LevelEnd::None also reads as "won", so pass an end that was really expected or reached.
const char* EndWord(LevelEnd end) {
    return end == LevelEnd::Lost ? "lost" : "won";
}

// Frames run after a level is decided: the deferred save happens at the next
// tick and the level's scene is cleared one frame after it ends.
constexpr int kSettleFrames = 3;

// 812 frames and 13.5 seconds give "812 frames (13.5 s)". snprintf cuts off whatever would not fit
// the buffer.
std::string Timing(int frames, double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%d frames (%.1f s)", frames, seconds);
    return text;
}

}  // namespace

// Without an event manager nothing is registered and End() stays None, so a run waiting for a win
// or loss can then only miss.
LevelEndWatch::LevelEndWatch() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        // The handler refers to this object without owning it. That is why the destructor must
        // take it off the bus and why the class cannot be copied.
        events->AddEvent(Vela::VLUIEvent::UIShow,
                         Vela::VLEventHandler::BindUnowned(this, &LevelEndWatch::onShow),
                         Vela::VLObjectRef::Unowned(this));
    }
}

LevelEndWatch::~LevelEndWatch() {
    // The manager is asked for again, not kept from the constructor, since it may be gone by now.
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveAllEvent(Vela::VLObjectRef::Unowned(this));
}

void LevelEndWatch::onShow(const std::string&, const Vela::VLEventArgs& args) {
    const auto id = args.GetInt(0);
    // Noted ahead of the early return below, so a guide that comes up after the end panel is still
    // reported.
    if (id == TGUIConfig::GuidePanel)
        guideShown_ = true;
    if (end_ != LevelEnd::None)
        return;  // the first end counts
    if (id == TGUIConfig::GameWinPanel)
        end_ = LevelEnd::Won;
    else if (id == TGUIConfig::GameLosePanel)
        end_ = LevelEnd::Lost;
}

// Members are built in declaration order, so watch_ is already listening when PlayInputScript
// starts the script.
LevelRun::LevelRun(engine::App& app, std::string levelId, engine::InputScript script,
                   LevelEnd expect)
    : levelId_(std::move(levelId)),
      expect_(expect),
      script_(engine::PlayInputScript(app, std::move(script))) {}

// Covers a run given up while still Running, by a quit request or a frame limit. A decided run was
// already stopped in Step, so Stop can be called twice.
LevelRun::~LevelRun() {
    script_.Stop();
}

LevelRun::State LevelRun::Step(double frameSeconds) {
    // A decision is final: later calls change neither the state nor the frame and second counts
    // that Describe reports.
    if (state_ != State::Running)
        return state_;
    ++frames_;
    seconds_ += frameSeconds;
    // onShow merely sets a flag; the guide is hidden here, after the frame, and not from inside
    // the UIShow dispatch.
    if (watch_.TakeGuideShown())
        CloseGuide();
    // Tested before the end panel, so an action that found no object makes the run a miss even if
    // the expected panel has come up as well.
    if (script_.Failures() > 0) {
        // A solution that taps at nothing no longer matches its level.
        why_ = std::to_string(script_.Failures()) + " script action(s) found no object";
        state_ = State::Missed;
    } else if (watch_.End() == expect_) {
        state_ = State::Reached;
    } else if (watch_.End() != LevelEnd::None) {
        why_ = std::string("the ") + (watch_.End() == LevelEnd::Won ? "win" : "lose") +
               " panel came up instead";
        state_ = State::Missed;
    } else if (script_.Finished()) {
        // Time counts from the first step that finds the script finished. With frames of 1/60 s
        // the 10 seconds of grace last about 600 steps.
        afterScript_ += frameSeconds;
        if (afterScript_ >= kGraceSeconds) {
            why_ = "the script ended without it";
            state_ = State::Missed;
        }
    }
    // Keeps leftover input from reaching the game during the settling frames that PlayOut runs
    // next.
    if (state_ != State::Running)
        script_.Stop();
    return state_;
}

// A miss reads like "L3 not won after 900 frames (15.0 s): the lose panel came up instead". The
// reason in why_ is filled in by Step on the way to Missed, so the other two forms leave it out.
std::string LevelRun::Describe() const {
    const std::string timing = Timing(frames_, seconds_);
    if (state_ == State::Reached)
        return levelId_ + " " + EndWord(expect_) + " in " + timing;
    if (state_ == State::Running)
        return levelId_ + " still running after " + timing;
    return levelId_ + " not " + EndWord(expect_) + " after " + timing + ": " + why_;
}

void QuickDesktopAds() {
    // Starting from the asset's settings keeps the configured behaviour of the placements not
    // touched below.
    Vela::Desktop::DesktopSettings settings = Vela::Desktop::DesktopSettingsFromAsset();
    settings.overlay = false;
    settings.showDuration = 0.05f;
    // A full-screen ad holds the game for a stretch of real time, which no two
    // runs share: automated play goes without them.
    settings.placements["interstitial"] = Vela::Desktop::AdBehaviour::Fail;
    // Ads answer their loads at once, so a failed placement's reload timer is
    // there from the first level on, in every run alike, whatever the machine's speed.
    settings.loadDelay = 0;
    Vela::Desktop::SetDesktopSettings(settings);
}

void CloseGuide() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->ExecuteEvent(Vela::VLUIEvent::UIHide, {TGUIConfig::GuidePanel});
}

// Asks for both panels to go without checking which one is up, so it can be called before any
// level, the first included.
void CloseEndPanels() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        events->ExecuteEvent(Vela::VLUIEvent::UIDestory, {TGUIConfig::GameWinPanel});
        events->ExecuteEvent(Vela::VLUIEvent::UIDestory, {TGUIConfig::GameLosePanel});
    }
}

LevelRun::State PlayOut(engine::Platform& platform, LevelRun& run, int maxFrames) {
    engine::App* app = engine::App::Current();
    // Quitting can be asked of the app or of the application as a whole, and either one ends the
    // run. The app may be null here.
    auto quitting = [app] {
        return (app && app->QuitRequested()) || engine::Application::QuitRequested();
    };
    for (int i = 0; run.Current() == LevelRun::State::Running && !quitting(); ++i) {
        // A negative limit means no limit, and 0 skips the loop without playing a frame.
        if (maxFrames >= 0 && i >= maxFrames)
            break;
        // The frame has to come first: Step judges the frame just made and is given that frame's
        // duration.
        platform.Run(1);
        run.Step(engine::Time::UnscaledDeltaTime());
    }
    // Also runs when the frame limit was hit, so a limit of 100 can be followed by 3 more frames.
    // They bypass Step and do not show in the run's frame count.
    if (!quitting())
        platform.Run(kSettleFrames);
    return run.Current();
}

namespace {

// One round of every level; prints each level's line when `verbose`, else only
// the levels not won. Answers how many were won.
std::size_t PlayRound(engine::App& app, engine::Platform& platform, const std::string& dir,
                      bool verbose, const std::string& round) {
    const auto& levels = LevelVoCfgMgr::SP().LevelVoLists();
    const std::size_t count = levels.size();
    std::size_t won = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& id = levels[i]->ID;
        // In a soak, the fourth of ten levels in round 2 of 100 gets "round 2/100: 4/10 " as its
        // prefix.
        const std::string prefix =
            round + std::to_string(i + 1) + "/" + std::to_string(count) + " ";
        const std::string file = (std::filesystem::path(dir) / (id + ".win.input")).string();
        // Loaded before the level is opened, so a level without a usable script is passed over
        // with the current scene left alone. It still counts as not won.
        std::optional<engine::InputScript> script = engine::InputScript::Load(file);
        if (!script) {
            std::printf("%s%s not won: no solution script %s\n", prefix.c_str(), id.c_str(),
                        file.c_str());
            std::fflush(stdout);
            continue;
        }
        CloseEndPanels();
        std::string error;
        if (!Launch::OpenLevel(id, error)) {
            std::printf("%s%s not won: %s\n", prefix.c_str(), id.c_str(), error.c_str());
            std::fflush(stdout);
            continue;
        }
        // Lives for one pass of the loop. Its watch starts without the previous level's end, and
        // its registration is gone before the next level opens or the soak takes its counts.
        LevelRun run(app, id, std::move(*script), LevelEnd::Won);
        const bool reached = PlayOut(platform, run) == LevelRun::State::Reached;
        if (reached)
            ++won;
        if (verbose || !reached) {
            std::printf("%s%s\n", prefix.c_str(), run.Describe().c_str());
            std::fflush(stdout);
        }
        // The levels left over are not tried, so they are missing from the count of wins returned.
        if (app.QuitRequested() || engine::Application::QuitRequested())
            break;
    }
    return won;
}

double MiB(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

// The round whose peak resident memory the last round's is held to.
constexpr int kSoakReferenceRound = 100;
// A fraction, compared with the growth as it is and multiplied by 100 for printing.
constexpr double kSoakPeakGrowth = 0.05;
constexpr int kSoakWarmUpRounds = 5;

}  // namespace

bool PlayAllLevels(engine::App& app, engine::Platform& platform, const std::string& dir) {
    const std::size_t count = LevelVoCfgMgr::SP().LevelVoLists().size();
    // An empty table must fail here, or zero wins out of zero levels would pass as success.
    if (count == 0) {
        std::fprintf(stderr, "escape: the level table lists no level to play\n");
        return false;
    }
    const std::size_t won = PlayRound(app, platform, dir, true, "");
    if (won != count)
        std::fprintf(stderr, "escape: %zu of %zu levels not won\n", count - won, count);
    return won == count;
}

bool SoakAllLevels(engine::App& app, engine::Platform& platform, const std::string& dir,
                   int rounds) {
    const std::size_t count = LevelVoCfgMgr::SP().LevelVoLists().size();
    if (count == 0) {
        std::fprintf(stderr, "escape: the level table lists no level to play\n");
        return false;
    }
    // Once false it stays false, but the soak goes on, so the later rounds still print their
    // figures.
    bool ok = true;
    LiveCounts settled;
    long referencePeak = 0;
    for (int round = 1; round <= rounds; ++round) {
        const std::string name = std::to_string(round) + "/" + std::to_string(rounds);
        const std::size_t won = PlayRound(app, platform, dir, false, "round " + name + ": ");
        // Tested before the counts are taken, since a round cut short says nothing about leaks.
        if (app.QuitRequested() || engine::Application::QuitRequested()) {
            std::fprintf(stderr, "escape: the soak was stopped at round %d\n", round);
            return false;
        }
        const LiveCounts counts = CountLive();
        const Resident resident = ResidentNow();
        std::printf("soak %s: %zu/%zu won; %s; resident %.1f MiB, peak %.1f MiB\n", name.c_str(),
                    won, count, Describe(counts).c_str(), MiB(resident.currentKiB),
                    MiB(resident.peakKiB));
        std::fflush(stdout);
        if (won != count)
            ok = false;
        // The first rounds load what stays loaded (an ad's reload timer starts
        // at its first failure); no later round may hold more.
        if (round <= kSoakWarmUpRounds) {
            // Keeps the highest value of every count over the warm-up. If objects reach 210, 214,
            // 212, 213 and 211 in rounds 1 to 5, the limit is 214 and 215 in round 6 fails.
            settled = Largest(settled, counts);
        } else if (const std::string grown = Grown(settled, counts); !grown.empty()) {
            std::fprintf(stderr,
                         "escape: after round %d more is alive than after the first %d: %s\n",
                         round, kSoakWarmUpRounds, grown.c_str());
            ok = false;
        }
        if (round == kSoakReferenceRound)
            referencePeak = resident.peakKiB;
        // In a soak of fewer than 100 rounds referencePeak is still 0, which skips this check and
        // avoids dividing by zero.
        if (round == rounds && referencePeak > 0) {
            const double growth =
                static_cast<double>(resident.peakKiB - referencePeak) / referencePeak;
            std::printf(
                "soak: peak resident %.1f MiB at round %d, %.1f MiB at round %d (%+.1f %%)\n",
                MiB(referencePeak), kSoakReferenceRound, MiB(resident.peakKiB), rounds,
                growth * 100);
            // From 200 MiB at the reference round, a last peak of 208 MiB is 4 % growth and
            // passes; 212 MiB is 6 % and fails.
            if (growth > kSoakPeakGrowth) {
                std::fprintf(stderr, "escape: the peak resident memory grew by more than %.0f %%\n",
                             kSoakPeakGrowth * 100);
                ok = false;
            }
        }
    }
    return ok;
}

}  // namespace escape
