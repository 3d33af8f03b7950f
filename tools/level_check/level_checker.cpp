#include "tools/level_check/level_checker.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "app/level_run.h"
#include "engine/animation/animator.h"
#include "engine/app/backend/platform.h"
#include "engine/app/random.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/events/interaction.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/input/ivl_raycast_filter.h"
#include "framework/schedule.h"
#include "framework/ui/ui_manager.h"
#include "fsm/fsm_globals.h"
#include "fsm/state_machine.h"
#include "game/core/launch.h"
#include "game/core/level_scene.h"
#include "game/core/tg_ui_config.h"
#include "game/core/user_data_manager.h"
#include "game/hints/level_moves.h"
#include "game/levels/move_to_target_by_curve.h"
#include "game/levels/pw_tiny_game_lv14.h"
#include "game/panels/bag_item.h"
#include "game/panels/bag_panel_ctrl.h"
#include "tween/tween.h"

namespace level_check {
namespace {

using engine::GameObject;
using engine::InputAction;
using Clock = std::chrono::steady_clock;

// Game seconds a move may take to play out before the level counts as settled.
constexpr double kMaxSettleSeconds = 3.0;
// Frames a move's script may take to play before it is given up.
constexpr int kMaxScriptFrames = 120;
// How high up the screen a dragged bag item is taken on its way: high (below
// the HUD), or low (just above the bag strip).
constexpr float kLiftHigh = 0.78f;
constexpr float kLiftLow = 0.236f;
constexpr int kProgressEvery = 1000;

// LEVEL_CHECK_DEBUG=1 logs each state's moves and every replay that differs;
// =2 also each state's full text.
int DebugLevel() {
    static const int level = [] {
        const char* value = std::getenv("LEVEL_CHECK_DEBUG");
        return value ? std::atoi(value) : 0;
    }();
    return level;
}
// Frames a move gets to play out while a level script runs on the clock.
constexpr int kClockSettleFrames = 30;

using Visit = std::function<void(GameObject*)>;

// Every object below `object` and itself, parents first, active or not.
void Walk(GameObject* object, const Visit& visit) {
    visit(object);
    engine::Transform* t = object->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        Walk(t->GetChild(i)->GetGameObject(), visit);
}

void WalkScene(const Visit& visit) {
    for (GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        Walk(root, visit);
}

void WalkKept(const Visit& visit) {
    for (GameObject* root : engine::World::Get().Roots(engine::World::kKeptScene))
        Walk(root, visit);
}

std::string PathOf(const GameObject* object) {
    std::string path = object->Name();
    for (engine::Transform* p = object->GetTransform()->Parent(); p; p = p->Parent())
        path = p->GetGameObject()->Name() + "/" + path;
    return path;
}

// How a script names `object`: its name when that finds it, else its path.
std::optional<std::string> Address(const GameObject* object) {
    if (GameObject::Find(object->Name()) == object)
        return object->Name();
    const std::string path = PathOf(object);
    if (GameObject::Find(path) == object)
        return path;
    return std::nullopt;
}

std::string VariableText(const fsm::FsmVariable& v) {
    switch (v.Type()) {
        case fsm::VariableType::Vector3:
            return "";  // positions of moving things are not the puzzle's
        case fsm::VariableType::Float: {
            char text[32];
            std::snprintf(text, sizeof text, "%.2f", v.Float());
            return text;
        }
        case fsm::VariableType::Object:
        case fsm::VariableType::SceneObject: {
            engine::Ref<engine::Object> o = v.ObjectValue();
            return o ? o->Name() : "none";
        }
        default:
            return v.Text();
    }
}

// Everything the player changes, as text: equal texts are equal states.
std::string CaptureState(escape::LevelEnd end) {
    std::ostringstream out;
    out << "end " << static_cast<int>(end) << "\n";
    for (const fsm::StateMachine* m : fsm::StateMachine::All()) {
        const engine::Object* owner = m->Owner();
        if (const auto* go = dynamic_cast<const GameObject*>(owner))
            out << PathOf(go);
        out << "#" << m->Name() << "=" << m->ActiveStateName() << "{";
        for (const auto& v : m->Variables().All())
            out << v->Name() << ":" << VariableText(*v) << ";";
        out << "}\n";
    }
    out << "globals{";
    for (const auto& v : fsm::FsmGlobals::Variables().All())
        out << v->Name() << ":" << VariableText(*v) << ";";
    out << "}\nscene ";
    WalkScene([&](GameObject* o) {
        out << (o->ActiveSelf() ? '1' : '0');
        for (auto* filter : o->GetComponents<Vela::IVLRaycastFilter>())
            out << (filter->IsRaycastValid() ? '+' : '-');
        if (auto* level = o->GetComponent<LevelScene>())
            out << "[stage " << level->m_CurStage << "]";
        // What level scripts show (a code typed on a pad, a counter) lives in
        // their sprites and texts.
        if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) {
            engine::Ref<engine::Sprite> shown = sprite->GetSprite();
            out << "<" << (shown ? shown->Name() : "") << ">";
        }
        if (auto* text = o->GetComponent<engine::TextRenderer>())
            out << "'" << text->Text() << "'";
        // The dodging game is won by doing the right thing at the right
        // moment: its clock, to the second, is part of where the player is.
        if (auto* dodge = o->GetComponent<PWTinyGameLV14>(); dodge && dodge->isgo)
            out << "[dodge " << dodge->index << " "
                << static_cast<int>(engine::Time::GameTime() - dodge->timee) << "]";
    });
    out << "\nbag";
    WalkKept([&](GameObject* o) {
        if (auto* cell = o->GetComponent<BagItem>(); cell && o->ActiveInHierarchy())
            out << " " << cell->ID() << "x" << cell->PileNum() << "/" << cell->State();
    });
    if (auto* bag =
            dynamic_cast<BagPanelCtrl*>(Vela::VLUIMananger::SP().GetUICtrl(TGUIConfig::BagPanel)))
        out << " queue " << bag->QueueCount() << (bag->IsShowing() ? " showing" : "");
    out << "\n";
    return out.str();
}

// Work still under way that will change the level without input.
bool Pending() {
    const engine::World& world = engine::World::Get();
    if (tween::Tweens::ActiveCount() > 0 || world.RoutineCount() > 0 ||
        world.PendingDestroyCount() > 0)
        return true;
    for (const fsm::StateMachine* m : fsm::StateMachine::All()) {
        if (m->WaitingOnTime())
            return true;
    }
    // A timer that fires a set number of times and has some left; one that
    // fires for ever is the level's clock, not work under way.
    if (const Vela::VLSchedule* schedule = Vela::VLSchedule::SP()) {
        for (const auto& entry : schedule->Lists()) {
            const auto* timer = dynamic_cast<const Vela::VLScheduleTimer*>(entry.get());
            if (timer && !timer->pasued() && timer->repeat() > 0 &&
                timer->timerExecuted() < timer->repeat())
                return true;
        }
    }
    bool playing = false;
    auto check = [&](GameObject* o) {
        if (playing || !o->ActiveInHierarchy())
            return;
        // A curve flight ends in a state change of its own.
        for (auto* flight : o->GetComponents<MoveToTargetByCurve>()) {
            if (flight->IsActiveAndEnabled() && flight->isRun)
                playing = true;
        }
        for (auto* animator : o->GetComponents<engine::Animator>()) {
            if (!animator->IsActiveAndEnabled() || !animator->CurrentClip())
                continue;
            engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
            if (!info.loop && info.normalizedTime < 1 && animator->Speed() != 0)
                playing = true;
        }
    };
    WalkScene(check);
    if (!playing)
        WalkKept(check);
    return playing;
}

struct Node {
    std::string key;
    int parent = -1;
    int depth = 0;
    escape::LevelEnd end = escape::LevelEnd::None;
    std::string via;                   // the move from the parent
    std::vector<InputAction> actions;  // the move as played
    double seconds = 0;                // game time the move took, settling included
    double settled = 0;                // of which settling
    bool expanded = false;
    bool cut = false;  // some of its moves were left unexplored
    std::vector<int> children;
};

class Explorer {
public:
    Explorer(engine::App& app, engine::Platform& platform, std::string levelId, Bounds bounds)
        : app_(app), platform_(platform), levelId_(std::move(levelId)), bounds_(bounds) {}

    LevelReport Run();

private:
    // Frames until nothing is pending (at least two), at most kMaxSettleSeconds.
    // Frames until nothing is pending and a further frame changes nothing
    // (an object switched on starts its machine a frame later), at most
    // kMaxSettleSeconds.
    double Settle() {
        double seconds = 0;
        // On the clock, waiting for quiet never ends the same way twice: a
        // fixed stretch keeps replays alike.
        if (LevelRunsOnTheClock()) {
            for (int frame = 0; frame < kClockSettleFrames; ++frame) {
                Frame();
                seconds += engine::Time::UnscaledDeltaTime();
            }
            return seconds;
        }
        std::string quiet;  // the state when nothing was pending
        for (int frame = 0; seconds < kMaxSettleSeconds; ++frame) {
            Frame();
            seconds += engine::Time::UnscaledDeltaTime();
            if (frame < 1 || Pending()) {
                quiet.clear();
                continue;
            }
            std::string now = Capture();
            if (now == quiet)
                break;
            quiet = std::move(now);
        }
        return seconds;
    }
    void Frame() {
        platform_.Run(1);
        if (watch_->TakeGuideShown())
            escape::CloseGuide();
    }
    bool Reload(std::string& error) {
        watch_ = std::make_unique<escape::LevelEndWatch>();
        // Every replay draws the same numbers: a level that still differs
        // depends on something unseeded.
        engine::Random::Seed(bounds_.seed);
        escape::CloseEndPanels();
        if (!Launch::OpenLevel(levelId_, error))
            return false;
        Settle();
        if (!engine::SceneManager::GetActiveScene().IsValid()) {
            error = "the level's scene did not load";
            return false;
        }
        bool hasLevel = false;
        WalkScene([&](GameObject* o) {
            hasLevel = hasLevel || o->GetComponent<LevelScene>() != nullptr;
        });
        if (!hasLevel) {
            error = "the level's scene has no LevelScene";
            return false;
        }
        return true;
    }
    // Plays actions as an input script would, then lets the level settle.
    // False when an action found no object.
    bool Play(const std::vector<InputAction>& actions, double& seconds) {
        engine::InputScript script;
        script.mode = engine::InputScript::Mode::Mouse;
        script.actions = actions;
        engine::PlayedScript played = engine::PlayInputScript(app_, std::move(script));
        // Until every action has been played and the script's waits have passed.
        double waits = 0;
        for (const InputAction& a : actions)
            waits += a.kind == InputAction::Kind::Wait ? a.seconds : 0;
        double scripted = 0;
        for (int i = 0; i < kMaxScriptFrames && (!played.Finished() || scripted + 1e-6 < waits);
             ++i) {
            Frame();
            scripted += engine::Time::UnscaledDeltaTime();
        }
        played.Stop();
        const bool ok = played.Failures() == 0;
        settled_ = Settle();
        seconds = scripted + settled_;
        return ok;
    }
    std::string Capture() const { return CaptureState(watch_->End()); }

    // The level in the state of node `n`: reloaded and its moves replayed,
    // each checked against the state it reached when first explored.
    bool Reach(int n, std::string& error);
    /// The ways to play a move as input, to be tried in turn; none when its
    /// objects cannot be named.
    std::optional<std::vector<std::vector<InputAction>>> ActionsFor(const LevelMove& move) const;
    int Add(Node node);
    void Finish(LevelReport& report) const;

    engine::App& app_;
    engine::Platform& platform_;
    std::string levelId_;
    Bounds bounds_;
    std::unique_ptr<escape::LevelEndWatch> watch_;
    std::vector<Node> nodes_;
    std::unordered_map<std::string, int> index_;  // full state text -> node
    int movesPlayed_ = 0;
    bool nondeterministic_ = false;
    double settled_ = 0;  // game seconds the last move took to settle
    double reloadSeconds_ = 0;
    double replaySeconds_ = 0;
};

std::optional<std::vector<std::vector<InputAction>>> Explorer::ActionsFor(
    const LevelMove& move) const {
    auto at = [](InputAction::Kind kind, std::string object) {
        InputAction a;
        a.kind = kind;
        a.object = std::move(object);
        return a;
    };
    auto wait = [](double seconds) {
        InputAction a;
        a.kind = InputAction::Kind::Wait;
        a.seconds = seconds;
        return a;
    };
    using K = InputAction::Kind;
    using Ways = std::vector<std::vector<InputAction>>;
    if (move.kind == LevelMove::Kind::Wait)
        return Ways{{wait(1.0)}};
    std::optional<std::string> target = move.target ? Address(move.target.Get()) : std::nullopt;
    if (!target)
        return std::nullopt;
    if (move.kind == LevelMove::Kind::Click)
        return Ways{{at(K::Press, *target), wait(0.05), at(K::Release, *target)}};
    std::optional<std::string> source = move.source ? Address(move.source.Get()) : std::nullopt;
    std::optional<engine::Vector2> from = ScreenPointOf(move.source.Get());
    if (!source || !from)
        return std::nullopt;
    auto via = [](engine::Vector2 point) {
        InputAction a;
        a.kind = InputAction::Kind::Move;
        a.point = point;
        return a;
    };
    if (move.kind == LevelMove::Kind::BagDrop) {
        // As a player drags out of the strip: towards the target, up out of
        // the way (high, else low: rooms differ in what lies on the way), and
        // back down onto the target.
        Ways ways;
        for (float height : {kLiftHigh, kLiftLow}) {
            const engine::Vector2 lift(engine::Screen::Width() * 0.5f,
                                       engine::Screen::Height() * height);
            ways.push_back({at(K::Press, *source), wait(0.2), at(K::Move, *target), wait(0.2),
                            via(lift), wait(0.2), at(K::Move, *target), wait(0.3),
                            at(K::Release, *target)});
        }
        return ways;
    }
    // A scene sprite only has to start moving.
    return Ways{{at(K::Press, *source), wait(0.1), via(*from + engine::Vector2(0, 30)), wait(0.1),
                 at(K::Move, *target), wait(0.1), at(K::Move, *target), wait(0.2),
                 at(K::Release, *target)}};
}

int Explorer::Add(Node node) {
    const int id = static_cast<int>(nodes_.size());
    index_.emplace(node.key, id);
    nodes_.push_back(std::move(node));
    if (nodes_.size() % kProgressEvery == 0) {
        std::fprintf(stderr, "level-check: %s: %zu states, %d moves so far\n", levelId_.c_str(),
                     nodes_.size(), movesPlayed_);
    }
    return id;
}

bool Explorer::Reach(int n, std::string& error) {
    if (DebugLevel() > 1)
        std::fprintf(stderr, "reach %d\n", n);
    std::vector<int> path;
    for (int i = n; i > 0; i = nodes_[i].parent)
        path.push_back(i);
    const auto started = Clock::now();
    const bool reloaded = Reload(error);
    const auto reloadedAt = Clock::now();
    reloadSeconds_ += std::chrono::duration<double>(reloadedAt - started).count();
    struct ReplayTime {
        std::chrono::steady_clock::time_point from;
        double& total;
        ~ReplayTime() {
            total += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        }
    } replayTime{reloadedAt, replaySeconds_};
    if (!reloaded)
        return false;
    if (Capture() != nodes_[0].key) {
        nondeterministic_ = true;
        error = "nondeterministic: the level does not start the same way twice";
        return false;
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const Node& step = nodes_[*it];
        double seconds = 0;
        ++movesPlayed_;
        if (!Play(step.actions, seconds) || Capture() != step.key) {
            if (DebugLevel() > 0)
                std::fprintf(stderr, "--- before:\n%s--- now:\n%s", step.key.c_str(),
                             Capture().c_str());
            nondeterministic_ = true;
            error = "nondeterministic: replaying '" + step.via + "' (move " +
                    std::to_string(step.depth) + ") reached another state than before";
            return false;
        }
    }
    return true;
}

LevelReport Explorer::Run() {
    const auto started = Clock::now();
    struct Elapsed {
        std::chrono::steady_clock::time_point from;
        LevelReport* report = nullptr;
        const double* reload;
        const double* replay;
        ~Elapsed() {
            if (!report)
                return;
            report->seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
            report->reloadSeconds = *reload;
            report->replaySeconds = *replay;
        }
    };
    LevelReport report;
    report.levelId = levelId_;
    // The first-level guide shows once per data folder: seen before the start,
    // every reload of the level begins alike.
    TGUserDataManager::SP().IsGuide(true);
    Elapsed elapsed{started, &report, &reloadSeconds_, &replaySeconds_};
    std::string error;
    if (!Reload(error)) {
        report.failed = true;
        report.error = error;
        return report;
    }
    Node start;
    start.key = Capture();
    start.end = watch_->End();
    Add(std::move(start));
    bool atNode = true;  // the level stands in the state of the node being expanded

    std::deque<int> queue{0};
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        if (nodes_[n].end != escape::LevelEnd::None)
            continue;  // an ending
        if (nodes_[n].depth >= bounds_.maxDepth) {
            nodes_[n].cut = true;
            continue;
        }
        if (!atNode && !Reach(n, error)) {
            report.failed = true;
            report.error = error;
            report.nondeterministic = nondeterministic_;
            return report;
        }
        atNode = false;
        // Moves are read in this state, then each is played from a fresh replay.
        std::vector<std::pair<std::string, std::vector<std::vector<InputAction>>>> moves;
        for (const LevelMove& move : ListLevelMoves()) {
            if (auto ways = ActionsFor(move))
                moves.emplace_back(move.Describe(), std::move(*ways));
        }
        if (DebugLevel() > 0) {
            if (DebugLevel() > 1)
                std::fprintf(stderr, "%s", nodes_[n].key.c_str());
            std::fprintf(stderr, "state %d (depth %d):", n, nodes_[n].depth);
            for (int i = n; i > 0; i = nodes_[i].parent)
                std::fprintf(stderr, " <%s", nodes_[i].via.c_str());
            std::fprintf(stderr, " ::");
            for (const auto& m : moves)
                std::fprintf(stderr, " [%s]", m.first.c_str());
            std::fprintf(stderr, "\n");
        }
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (i > 0 && !Reach(n, error)) {
                report.failed = true;
                report.error = error;
                report.nondeterministic = nondeterministic_;
                return report;
            }
            // The ways to make a move are tried in turn while the level stays as
            // it was (a drag let go of on its way, say).
            double seconds = 0;
            std::string key;
            const std::vector<InputAction>* played = nullptr;
            for (const std::vector<InputAction>& way : moves[i].second) {
                ++movesPlayed_;
                if (!Play(way, seconds))
                    break;  // the object went away before it could be touched
                key = Capture();
                played = &way;
                if (key != nodes_[n].key)
                    break;
            }
            if (!played)
                continue;
            auto found = index_.find(key);
            int child = found == index_.end() ? -1 : found->second;
            if (child < 0) {
                if (static_cast<int>(nodes_.size()) >= bounds_.maxStates) {
                    nodes_[n].cut = true;
                    continue;
                }
                Node node;
                node.key = std::move(key);
                node.parent = n;
                node.depth = nodes_[n].depth + 1;
                node.end = watch_->End();
                node.via = moves[i].first;
                node.actions = *played;
                node.seconds = seconds;
                node.settled = settled_;
                child = Add(std::move(node));
                queue.push_back(child);
            }
            nodes_[n].children.push_back(child);
        }
        nodes_[n].expanded = true;
    }
    Finish(report);
    return report;
}

void Explorer::Finish(LevelReport& report) const {
    const int count = static_cast<int>(nodes_.size());
    report.states = count;
    report.movesPlayed = movesPlayed_;
    std::vector<std::vector<int>> parents(count);
    for (int n = 0; n < count; ++n) {
        for (int c : nodes_[n].children)
            parents[c].push_back(n);
    }
    // Backwards from the won states (can still be won) and from the states
    // whose exploration was cut off (what lies below them is not known).
    auto backwards = [&](auto seed) {
        std::vector<char> mark(count, 0);
        std::deque<int> work;
        for (int n = 0; n < count; ++n) {
            if (seed(nodes_[n])) {
                mark[n] = 1;
                work.push_back(n);
            }
        }
        while (!work.empty()) {
            const int n = work.front();
            work.pop_front();
            for (int p : parents[n]) {
                if (!mark[p]) {
                    mark[p] = 1;
                    work.push_back(p);
                }
            }
        }
        return mark;
    };
    const auto winnable = backwards([](const Node& n) { return n.end == escape::LevelEnd::Won; });
    const auto incomplete = backwards(
        [](const Node& n) { return n.end == escape::LevelEnd::None && (!n.expanded || n.cut); });
    report.complete = !incomplete[0];

    auto pathTo = [&](int n) {
        MovePath path;
        std::vector<int> chain;
        for (int i = n; i > 0; i = nodes_[i].parent)
            chain.push_back(i);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            path.moves.push_back(nodes_[*it].via);
        return path;
    };
    // Breadth first: the first won state found is a shortest win.
    for (int n = 0; n < count; ++n) {
        if (nodes_[n].end != escape::LevelEnd::Won)
            continue;
        report.winnable = true;
        report.shortestWin = pathTo(n);
        std::vector<int> chain;
        for (int i = n; i > 0; i = nodes_[i].parent)
            chain.push_back(i);
        report.winScript.mode = engine::InputScript::Mode::Mouse;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const Node& step = nodes_[*it];
            report.winScript.actions.insert(report.winScript.actions.end(), step.actions.begin(),
                                            step.actions.end());
            InputAction wait;
            wait.kind = InputAction::Kind::Wait;
            // As long as the checker let it settle, and a little more.
            wait.seconds = std::ceil((step.settled + 0.1) * 10) / 10;
            report.winScript.actions.push_back(wait);
            report.winSeconds += step.seconds;
        }
        break;
    }
    for (int n = 0; n < count; ++n) {
        const Node& node = nodes_[n];
        if (winnable[n] || node.end != escape::LevelEnd::None)
            continue;
        if (incomplete[n]) {
            ++report.unresolved;
            continue;
        }
        // Name each soft-locked region once: by the move that entered it.
        // (The start itself is a level that cannot be won, not a soft-lock.)
        if (node.parent >= 0 && winnable[node.parent])
            report.softLocks.push_back(pathTo(n));
    }
}

}  // namespace

std::string MovePath::Text() const {
    std::string text;
    for (const std::string& m : moves)
        text += (text.empty() ? "" : ", ") + m;
    return text.empty() ? "(the start)" : text;
}

std::string LevelReport::Summary() const {
    if (failed)
        return levelId + ": " + error;
    const std::string counts =
        std::to_string(states) + " states, " + std::to_string(movesPlayed) + " moves";
    std::string line = levelId;
    if (winnable)
        line += " winnable in " + std::to_string(shortestWin.moves.size()) + " moves; " + counts;
    else
        line += " not winnable within the bounds; " + counts;
    if (!softLocks.empty())
        line += "; " + std::to_string(softLocks.size()) +
                (softLocks.size() == 1 ? " soft-lock" : " soft-locks");
    else if (complete)
        line += "; no soft-lock";
    else
        line += "; no soft-lock found (" + std::to_string(unresolved) +
                " states unresolved within the bounds)";
    return line;
}

LevelReport CheckLevel(engine::App& app, engine::Platform& platform, const std::string& levelId,
                       const Bounds& bounds) {
    Explorer explorer(app, platform, levelId, bounds);
    return explorer.Run();
}

}  // namespace level_check
