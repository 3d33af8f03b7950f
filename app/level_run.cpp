#include "app/level_run.h"

#include <cstdio>
#include <utility>

#include "engine/input/input_script.h"
#include "framework/core/event_args.h"
#include "framework/event_manager.h"
#include "framework/ui/ui_event.h"
#include "game/core/tg_ui_config.h"

namespace escape {
namespace {

const char* EndWord(LevelEnd end) {
    return end == LevelEnd::Lost ? "lost" : "won";
}

std::string Timing(int frames, double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%d frames (%.1f s)", frames, seconds);
    return text;
}

}  // namespace

LevelEndWatch::LevelEndWatch() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        events->AddEvent(Vela::VLUIEvent::UIShow,
                         Vela::VLEventHandler::BindUnowned(this, &LevelEndWatch::onShow),
                         Vela::VLObjectRef::Unowned(this));
    }
}

LevelEndWatch::~LevelEndWatch() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP())
        events->RemoveAllEvent(Vela::VLObjectRef::Unowned(this));
}

void LevelEndWatch::onShow(const std::string&, const Vela::VLEventArgs& args) {
    if (end_ != LevelEnd::None)
        return;  // the first end counts
    const auto id = args.GetInt(0);
    if (id == TGUIConfig::GameWinPanel)
        end_ = LevelEnd::Won;
    else if (id == TGUIConfig::GameLosePanel)
        end_ = LevelEnd::Lost;
}

LevelRun::LevelRun(engine::App& app, std::string levelId, engine::InputScript script,
                   LevelEnd expect)
    : levelId_(std::move(levelId)),
      expect_(expect),
      script_(engine::PlayInputScript(app, std::move(script))) {}

LevelRun::~LevelRun() {
    script_.Stop();
}

LevelRun::State LevelRun::Step(double frameSeconds) {
    if (state_ != State::Running)
        return state_;
    ++frames_;
    seconds_ += frameSeconds;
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
        afterScript_ += frameSeconds;
        if (afterScript_ >= kGraceSeconds) {
            why_ = "the script ended without it";
            state_ = State::Missed;
        }
    }
    if (state_ != State::Running)
        script_.Stop();
    return state_;
}

std::string LevelRun::Describe() const {
    const std::string timing = Timing(frames_, seconds_);
    if (state_ == State::Reached)
        return levelId_ + " " + EndWord(expect_) + " in " + timing;
    if (state_ == State::Running)
        return levelId_ + " still running after " + timing;
    return levelId_ + " not " + EndWord(expect_) + " after " + timing + ": " + why_;
}

void CloseEndPanels() {
    if (Vela::VLEventManager* events = Vela::VLEventManager::SP()) {
        events->ExecuteEvent(Vela::VLUIEvent::UIDestory, {TGUIConfig::GameWinPanel});
        events->ExecuteEvent(Vela::VLUIEvent::UIDestory, {TGUIConfig::GameLosePanel});
    }
}

}  // namespace escape
