/*
 * Simulates a phone's ad, analytics, store and dialog plug-ins on a desktop. The plug-in objects
 * share one State with the system; a call is recorded there, changes the state under its lock, and
 * has its callbacks posted to the Worker, whose thread delivers them in due order. A full-screen
 * ad passes through Load, Show and Close, with Complete in between when its countdown ends first.
 * State's lock is not recursive: helpers ending in Locked expect it held, while Record, Show,
 * Close and Answer take it themselves. InitADS, InitAnalysis and InitOtherSDK must run before the
 * matching getters return an object.
 */
#include "plugin/desktop/desktop_system.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/app/application.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "framework/plugin_sdk/ivl_ads_listener.h"
#include "framework/plugin_sdk/vl_dialog_manager.h"
#include "framework/plugin_sdk/vl_dialog_plugin.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "plugin/desktop/desktop_overlay.h"
#include "plugin/desktop/desktop_state.h"

namespace Vela::Desktop {

using VLPluginSDK::IVLADSListener;
using VLPluginSDK::VLPluginSDKMgr;

namespace {

// Guards the settings that SetDesktopSettings leaves for CreatePlatformSystem.
std::mutex g_DefaultLock;
struct Defaults {
    // Tells settings that were given from default-constructed ones, which would otherwise look the
    // same.
    bool set = false;
    DesktopSettings settings;
};
Defaults& DefaultSettings() {
    // Allocated once and never freed, so it stays valid while other static objects are destroyed
    // at exit. Callers hold g_DefaultLock.
    static auto* defaults = new Defaults;
    return *defaults;
}

// Shortens the six decimals of std::to_string for the call log: 1.5 goes from "1.500000" to "1.5",
// and 100 from "100.000000" through "100." to "100". The zeros stop at the point, so those of a
// whole number survive. Values that round to zero at six decimals come out as "0".
std::string Number(double v) {
    std::string text = std::to_string(v);
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace

// Reads the kind from a case-sensitive substring of the id. The order decides when an id holds
// several: one with both "rewardedvideo" and "rect" is Rewarded. An id with none of them counts as
// a banner.
AdKind KindOf(const std::string& id) {
    if (id.find("rewardedvideo") != std::string::npos)
        return AdKind::Rewarded;
    if (id.find("interstitial") != std::string::npos)
        return AdKind::Interstitial;
    if (id.find("rect") != std::string::npos)
        return AdKind::Rect;
    return AdKind::Banner;
}

// ---- the worker

Worker::Worker() : start_(std::chrono::steady_clock::now()), thread_([this] { Run(); }) {}

// Lets a task that is already running finish, then joins. Tasks still queued are dropped without
// being run.
Worker::~Worker() {
    {
        std::lock_guard lock(lock_);
        // Set under the lock so that Run cannot miss it between testing stop_ and starting to
        // wait.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

// Callable from any thread, including from inside a task. A negative delay counts as 0, and seq_
// keeps tasks with the same due time in the order they were posted.
void Worker::Post(float delay, std::function<void()> task) {
    {
        std::lock_guard lock(lock_);
        tasks_.push({NowLocked() + std::max(0.0f, delay), seq_++, std::move(task)});
    }
    // Run may be asleep until a later task is due, so it has to look at the queue again.
    wake_.notify_all();
}

// Moves the clock forward, never back. A task posted at clock 2 with a delay of 8 is due at 10, so
// Advance(8) makes it due at once. This does not wait for the task to run; WaitIdle does.
void Worker::Advance(float seconds) {
    {
        std::lock_guard lock(lock_);
        offset_ += std::max(0.0f, seconds);
    }
    wake_.notify_all();
}

// Tasks due in the future do not hold this up. It must not be called from a task: running_ stays
// true until that task returns, so the wait would not end.
void Worker::WaitIdle() {
    std::unique_lock lock(lock_);
    idle_.wait(lock,
               [&] { return !running_ && (tasks_.empty() || tasks_.top().due > NowLocked()); });
}

// The caller holds lock_, which guards offset_.
double Worker::NowLocked() const {
    std::chrono::duration<double> real = std::chrono::steady_clock::now() - start_;
    return real.count() + offset_;
}

void Worker::Run() {
    std::unique_lock lock(lock_);
    while (!stop_) {
        if (tasks_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        // With the top task due at 10.5 and the clock at 8 this is 2.5 seconds. A Post or Advance
        // ends the wait early, and the loop then works it out afresh.
        double wait = tasks_.top().due - NowLocked();
        if (wait > 0) {
            idle_.notify_all();
            wake_.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        // A copy, because top() gives a const reference that pop() makes invalid.
        Task task = tasks_.top();
        tasks_.pop();
        // The task has left the queue but is not finished; this flag keeps WaitIdle waiting for it
        // and for any zero-delay follow-up it posts.
        running_ = true;
        // Tasks run unlocked because they may post more: the timed Close from Show queues its
        // listener calls from here.
        lock.unlock();
        task.run();
        lock.lock();
        running_ = false;
    }
    idle_.notify_all();
}

// ---- the shared state

void DesktopSystem::State::Record(std::string method, std::vector<std::string> args) {
    // Takes the lock itself, so callers must not hold it yet.
    std::lock_guard guard(lock);
    AddCallLocked({std::move(method), std::move(args)});
}

// The caller holds lock. With 4096 calls stored, the oldest 2048 are erased and the new one makes
// 2049.
void DesktopSystem::State::AddCallLocked(DesktopCall call) {
    // The older half goes at once, so the log stays bounded at little cost per call.
    if (calls.size() >= kMaxCalls)
        calls.erase(calls.begin(), calls.begin() + kMaxCalls / 2);
    calls.push_back(std::move(call));
}

// The caller holds lock. Uses find, so asking about an unlisted id adds no entry to the
// placements.
AdBehaviour DesktopSystem::State::BehaviourLocked(const std::string& id) const {
    auto it = settings.placements.find(id);
    return it == settings.placements.end() ? AdBehaviour::Normal : it->second;
}

// The listener is looked up when the task runs, not when it is posted; if there is none by then,
// the call is dropped.
void DesktopSystem::State::ToListener(std::function<void(IVLADSListener&)> call, float delay) {
    worker.Post(delay, [call = std::move(call)] {
        if (IVLADSListener* l = VLPluginSDKMgr::ADSListener())
            call(*l);
    });
}

// Starts a simulated load. Delay and outcome are fixed here, so a later SetBehaviour does not
// change a load under way. With the default settings a Slow ad reports after 8 seconds, the others
// after 0.5.
void DesktopSystem::State::Load(const std::string& id) {
    float delay;
    bool fails;
    {
        std::lock_guard guard(lock);
        AdBehaviour b = BehaviourLocked(id);
        delay = b == AdBehaviour::Slow ? settings.slowLoadDelay : settings.loadDelay;
        fails = b == AdBehaviour::Fail;
        // Cleared at once, so AdsIsReady answers false while a reload is pending.
        ads[id].loaded = false;
    }
    // The raw this stays valid: worker is the last member of State, so its thread is joined before
    // the other members go.
    worker.Post(delay, [this, id, fails] {
        if (!fails) {
            // The guard ends with this block, so the listener is called without the lock and may
            // call back into the plug-in.
            std::lock_guard guard(lock);
            if (!ads[id].created)
                return;  // destroyed meanwhile
            ads[id].loaded = true;
        }
        if (IVLADSListener* l = VLPluginSDKMgr::ADSListener()) {
            if (fails)
                l->onAdFailedToLoad(id, "desktop: this placement is set to fail");
            else
                l->onAdLoaded(id);
        }
    });
}

// Banners and rects are just marked visible, loaded or not, with no callback. A full-screen ad
// opens if it is loaded and no other is open, and its callbacks go out through the worker.
void DesktopSystem::State::Show(const std::string& id) {
    AdKind kind = KindOf(id);
    float duration;
    {
        std::lock_guard guard(lock);
        Ad& ad = ads[id];
        if (kind == AdKind::Banner || kind == AdKind::Rect) {
            ad.visible = true;
            return;
        }
        bool permitted = BehaviourLocked(id) != AdBehaviour::NoPermission;
        // A refused show ends in silence: no listener call tells the game. Permission matters for
        // rewarded videos alone, so an interstitial set to NoPermission still opens.
        if (!ad.loaded || ad.open || !openAd.empty() || (kind == AdKind::Rewarded && !permitted)) {
            return;
        }
        // Showing uses up the load; the ad needs another LoadAds before it can open again.
        ad.loaded = false;
        ad.open = true;
        ad.completed = false;
        ad.remaining = std::max(0.0f, settings.countdown);
        openAd = id;
        // On the overlay the player closes it; off it, it closes by itself.
        duration = overlayUp ? 0 : settings.showDuration;
    }
    engine::Log::Info("desktop plug-in: " + id + " opened");
    // Posted ahead of onAdOpened, and the worker keeps that order.
    if (kind == AdKind::Rewarded)
        ToListener([id](IVLADSListener& l) { l.onAdStarted(id); });
    ToListener([id](IVLADSListener& l) { l.onAdOpened(id); });
    if (duration > 0) {
        // Counts as watched to the end: with showDuration at 1.5, a rewarded video off the overlay
        // completes, rewards unless silent, and closes 1.5 seconds after opening.
        worker.Post(duration, [this, id] { Close(id, true); });
    }
}

// Marks the ad completed but leaves it open. Close then finds completed set and sends just
// onAdClosed, so the reward is not given twice. Repeated calls, and calls for an ad that is not
// open, do nothing.
void DesktopSystem::State::Complete(const std::string& id) {
    bool silent;
    {
        std::lock_guard guard(lock);
        auto it = ads.find(id);
        if (it == ads.end() || !it->second.open || it->second.completed)
            return;
        it->second.completed = true;
        it->second.remaining = 0;
        silent = settings.silent;
    }
    engine::Log::Info("desktop plug-in: " + id + " watched to the end");
    ToListener([id, silent](IVLADSListener& l) {
        l.onAdCompleted(id);
        if (!silent)
            l.onAdRewarded(id, "complete", 1.0f);
    });
}

// For a rewarded video not yet completed, watched sends onAdCompleted, a "complete" reward of 1
// and onAdClosed; skipped sends a "skipped" reward of 0 and onAdClosed. With silent set the reward
// call is left out of both. Other ads send onAdClosed alone.
void DesktopSystem::State::Close(const std::string& id, bool watched) {
    bool rewardDue;
    bool silent;
    {
        std::lock_guard guard(lock);
        auto it = ads.find(id);
        // Closing an ad that is already closed stops here, so one opening does not report two
        // closes.
        if (it == ads.end() || !it->second.open)
            return;
        // Must be read before completed is reset two lines down.
        rewardDue = !it->second.completed;
        it->second.open = false;
        it->second.completed = false;
        openAd.clear();
        silent = settings.silent;
    }
    engine::Log::Info("desktop plug-in: " + id + " closed");
    if (KindOf(id) == AdKind::Rewarded && rewardDue) {
        ToListener([id, watched, silent](IVLADSListener& l) {
            if (watched)
                l.onAdCompleted(id);
            if (!silent)
                l.onAdRewarded(id, watched ? "complete" : "skipped", watched ? 1.0f : 0.0f);
        });
    }
    ToListener([id](IVLADSListener& l) { l.onAdClosed(id); });
}

int DesktopSystem::State::AddDialog(DesktopDialog dialog) {
    std::lock_guard guard(lock);
    // Replaces whatever id the caller passed. Ids start at 1, which leaves 0 free to mean "no
    // dialog" in EscapeTopmost.
    dialog.id = nextDialogId++;
    dialogs.push_back(std::move(dialog));
    return dialogs.back().id;
}

// Finding and erasing happen under one lock, so of two answers to the same dialog the second gets
// false and sends no reply.
bool DesktopSystem::State::Answer(int id, bool submit) {
    {
        std::lock_guard guard(lock);
        auto it = std::find_if(dialogs.begin(), dialogs.end(),
                               [id](const DesktopDialog& d) { return d.id == id; });
        if (it == dialogs.end())
            return false;
        dialogs.erase(it);
        // Record would lock the mutex a second time, so the entry is added directly.
        AddCallLocked({submit ? "dialog.Submit" : "dialog.Cancel", {std::to_string(id)}});
    }
    engine::Log::Info("desktop plug-in: dialog " + std::to_string(id) +
                      (submit ? " confirmed" : " cancelled"));
    // The phone's dialog answers from a thread of its own; so does this one.
    worker.Post(0, [id, submit] {
        VLDialogManager::PostReply(submit ? "OnSubmit" : "OnCancel", std::to_string(id));
    });
    return true;
}

// Removes the dialog without posting a reply; false when the id is not open.
bool DesktopSystem::State::Dismiss(int id) {
    std::lock_guard guard(lock);
    auto it = std::find_if(dialogs.begin(), dialogs.end(),
                           [id](const DesktopDialog& d) { return d.id == id; });
    if (it == dialogs.end())
        return false;
    dialogs.erase(it);
    return true;
}

// Chooses the target under the lock but acts after releasing it, because Answer and Close lock for
// themselves.
bool DesktopSystem::State::EscapeTopmost() {
    int dialog = 0;
    std::string ad;
    bool completed = false;
    {
        std::lock_guard guard(lock);
        // Without the overlay an open ad is not touched here, and ExiteGame goes on to its own
        // checks.
        if (!overlayUp)
            return false;
        if (!dialogs.empty()) {
            // The newest dialog is last in the list and counts as topmost; dialogs come before any
            // open ad.
            dialog = dialogs.back().id;
        } else if (!openAd.empty()) {
            ad = openAd;
            completed = ads[ad].completed;
        } else {
            return false;
        }
    }
    if (dialog != 0)
        return Answer(dialog, false);
    // A video still counting down is skipped; anything else is closed.
    Close(ad, KindOf(ad) != AdKind::Rewarded || completed);
    return true;
}

// ---- the three plug-in objects

namespace {

// The ad calls of the game. Each changing call is recorded before the lock is taken, since Record
// locks too; the two queries leave no record.
class Ads final : public VLPluginSDK::VLADSPlugin {
public:
    explicit Ads(std::shared_ptr<DesktopSystem::State> s) : s_(std::move(s)) {}

    void Create(const std::string& name) override {
        s_->Record("ads.Create", {name});
        std::lock_guard guard(s_->lock);
        // Adds the ad or marks an existing entry. Without this flag a load that would succeed ends
        // without a callback.
        s_->ads[name].created = true;
    }
    void LoadAds(const std::string& name) override {
        s_->Record("ads.LoadAds", {name});
        s_->Load(name);
    }
    void ShowAds(const std::string& name) override {
        s_->Record("ads.ShowAds", {name});
        // Comes before Show, which reads overlayUp to choose between waiting for the player and
        // closing by timer.
        EnsureOverlay(s_);
        s_->Show(name);
    }
    void HideAds(const std::string& name) override {
        s_->Record("ads.HideAds", {name});
        std::lock_guard guard(s_->lock);
        // Affects banners and rects; an open full-screen ad is not closed by this.
        s_->ads[name].visible = false;
    }
    bool AdsIsReady(const std::string& name) override {
        std::lock_guard guard(s_->lock);
        // find rather than [], so a query about an unknown id does not create an ad.
        auto it = s_->ads.find(name);
        return it != s_->ads.end() && it->second.loaded;
    }
    void ForceUpdatePosition(const std::string& name, int x, int y) override {
        s_->Record("ads.ForceUpdatePosition", {name, std::to_string(x), std::to_string(y)});
        std::lock_guard guard(s_->lock);
        s_->ads[name].x = x;
        s_->ads[name].y = y;
    }
    void Destory(const std::string& name) override {
        s_->Record("ads.Destory", {name});
        std::lock_guard guard(s_->lock);
        // A successful load still pending then finds created false and reports nothing.
        s_->ads.erase(name);
    }
    bool IsPermission(const std::string& name) override {
        std::lock_guard guard(s_->lock);
        // Reads the current setting, so a change through SetBehaviour shows here at once, not at
        // the next load.
        return s_->BehaviourLocked(name) != AdBehaviour::NoPermission;
    }

private:
    std::shared_ptr<DesktopSystem::State> s_;
};

// Writes analytics events as JSON lines to a local file and also records them in the call log.
class Analysis final : public VLPluginSDK::VLAnalysisPlugin {
public:
    explicit Analysis(std::shared_ptr<DesktopSystem::State> s) : s_(std::move(s)) {}

    void CustomEvent(const std::string& eventID,
                     const VLPluginSDK::VLAnalysisParams& parameters) override {
        // Built in two forms: params goes to the file, args to the call log. A key "level" holding
        // the number 3 becomes 3.0 in the JSON and "level=3" in the log. A value that is neither
        // string nor double becomes null. The ordered type keeps keys in the order they are added.
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        std::vector<std::string> args{eventID};
        for (const auto& [key, value] : parameters) {
            if (const auto* text = std::get_if<std::string>(&value)) {
                params[key] = *text;
                args.push_back(key + "=" + *text);
            } else if (const auto* number = std::get_if<double>(&value)) {
                params[key] = *number;
                args.push_back(key + "=" + Number(*number));
            } else {
                params[key] = nullptr;
                args.push_back(key + "=null");
            }
        }
        s_->Record("analytics.CustomEvent", args);
        // The JSON library turns a list made up of pairs that start with a string into an object,
        // not an array.
        Write({{"event", "CustomEvent"}, {"eventID", eventID}, {"parameters", params}});
    }
    void onBegin(const std::string& missionID) override {
        s_->Record("analytics.onBegin", {missionID});
        Write({{"event", "onBegin"}, {"missionID", missionID}});
    }
    void onCompleted(const std::string& missionID) override {
        s_->Record("analytics.onCompleted", {missionID});
        Write({{"event", "onCompleted"}, {"missionID", missionID}});
    }
    void onFaild(const std::string& missionID, const std::string& failedCause) override {
        s_->Record("analytics.onFaild", {missionID, failedCause});
        Write({{"event", "onFaild"}, {"missionID", missionID}, {"failedCause", failedCause}});
    }

private:
    // Appends one event as one line, with the time put first. A failure is logged and the event is
    // lost; the game carries on.
    void Write(nlohmann::ordered_json line) {
        std::string file;
        {
            // Held just long enough to copy the name, so the disk write does not block the worker
            // or the overlay.
            std::lock_guard guard(s_->lock);
            file = s_->settings.analyticsFile;
        }
        auto now = std::chrono::system_clock::now().time_since_epoch();
        nlohmann::ordered_json out;
        // Seconds since the clock's epoch with a millisecond fraction: 1500 ms becomes 1.5.
        out["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 1000.0;
        for (auto& [k, v] : line.items())
            out[k] = v;
        std::string path = engine::Application::PersistentDataPath() + "/" + file;
        // Opened anew for each event and closed on return, so the line does not sit in a buffer.
        // Binary mode keeps the newline a single byte on Windows.
        std::ofstream stream(path, std::ios::app | std::ios::binary);
        // Invalid UTF-8 in a mission id is replaced, never thrown.
        stream << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // A failed open also ends up here, because writing to a stream that did not open leaves it
        // in the failed state.
        if (!stream)
            engine::Log::Warning("desktop analytics: cannot write " + path);
    }

    std::shared_ptr<DesktopSystem::State> s_;
};

// Carries out no store action: a call is logged and recorded, and no callback follows.
class Store final : public VLPluginSDK::VLOtherSDKPlugin {
public:
    explicit Store(std::shared_ptr<DesktopSystem::State> s) : s_(std::move(s)) {}

    void CustomMethod(const std::string& sdkName, const std::string& methodName,
                      const std::vector<std::string>& methodData) override {
        // The recorded arguments are the SDK name, the method name, then the data in order.
        std::vector<std::string> args{sdkName, methodName};
        args.insert(args.end(), methodData.begin(), methodData.end());
        std::string line = "desktop store: " + sdkName + "." + methodName + "(";
        for (size_t i = 0; i < methodData.size(); ++i)
            line += (i ? ", " : "") + methodData[i];
        engine::Log::Info(line + ")");
        s_->Record("store.CustomMethod", std::move(args));
    }

private:
    std::shared_ptr<DesktopSystem::State> s_;
};

// Shows the three dialog forms through Add. The leading 0 in each initialiser is a placeholder id
// that AddDialog replaces; the last two strings are the OK and close texts, empty where the form
// has none.
class Dialogs final : public VLPluginSDK::VLDialogPlugin {
public:
    explicit Dialogs(std::shared_ptr<DesktopSystem::State> s) : s_(std::move(s)) {}

    int VLShowDialog(const std::string& title, const std::string& message) override {
        s_->Record("dialog.VLShowDialog", {title, message});
        return Add({0, DesktopDialog::Form::NoButton, title, message, "", ""});
    }
    int VLShowDialogClose(const std::string& title, const std::string& message,
                          const std::string& close) override {
        s_->Record("dialog.VLShowDialogClose", {title, message, close});
        return Add({0, DesktopDialog::Form::Close, title, message, "", close});
    }
    int VLShowDialogOK(const std::string& title, const std::string& message, const std::string& ok,
                       const std::string& close) override {
        s_->Record("dialog.VLShowDialogOK", {title, message, ok, close});
        return Add({0, DesktopDialog::Form::OK, title, message, ok, close});
    }
    void VLDissmissDialog(int id) override {
        s_->Record("dialog.VLDissmissDialog", {std::to_string(id)});
        s_->Dismiss(id);  // no reply: the game closed it itself
    }

private:
    int Add(DesktopDialog dialog) {
        EnsureOverlay(s_);
        // Built before the dialog is moved into the state, which may leave its strings empty.
        std::string line =
            dialog.title.empty() ? dialog.message : dialog.title + ": " + dialog.message;
        int id = s_->AddDialog(std::move(dialog));
        engine::Log::Info("desktop plug-in: dialog " + std::to_string(id) + " \"" + line + "\"");
        return id;
    }

    std::shared_ptr<DesktopSystem::State> s_;
};

}  // namespace

// ---- the system

DesktopSystem::DesktopSystem(DesktopSettings settings)
    : m_State(std::make_shared<State>(std::move(settings))),
      m_Dialogs(std::make_shared<Dialogs>(m_State)) {}

// The guard unlocks at the end of this body, before the members, m_State among them, are released.
DesktopSystem::~DesktopSystem() {
    // The overlay keeps the state alive; it simply stops drawing this system's ads.
    std::lock_guard guard(m_State->lock);
    m_State->overlayUp = false;
}

// Creates the ad object; until then VLADSPlugin returns null. A second call makes a new object
// over the same state, so known ads are kept.
void DesktopSystem::InitADS(const std::string& adsCfg, float scaleFactor) {
    m_State->Record("InitAds", {adsCfg, Number(scaleFactor)});
    {
        std::lock_guard guard(m_State->lock);
        // Zero and negative factors become 1, because 0 in the state means InitAds has not been
        // called. The call log keeps the value as given.
        m_State->scaleFactor = scaleFactor > 0 ? scaleFactor : 1;
    }
    m_Ads = std::make_shared<Ads>(m_State);
    Desktop::EnsureOverlay(m_State);
}

void DesktopSystem::InitAnalysis(const std::string& analysisCfg) {
    m_State->Record("InitAnalysis", {analysisCfg});
    m_Analysis = std::make_shared<Analysis>(m_State);
}

void DesktopSystem::InitOtherSDK(const std::string& otherSDKCfg) {
    m_State->Record("InitOtherSDK", {otherSDKCfg});
    m_Store = std::make_shared<Store>(m_State);
}

void DesktopSystem::InitVLPluginListener() {
    m_State->Record("InitVLPluginListener", {});
}

// Acts on changes of m_Holding, so repeated calls with the same value do not pause or resume
// twice. Turning the hold off also carries out a quit that ExiteGame put off.
void DesktopSystem::SetAppPauseOnBackground(bool pause) {
    m_State->Record("SetAppPauseOnBackground", {pause ? "true" : "false"});
    // Game time and sounds stand still under a full-screen ad, as on a phone where the
    // ad's activity covers the game.
    if (pause && !m_Holding) {
        m_Holding = true;
        // Saved on the first true alone. From a scale of 0.5, a second true would otherwise save
        // 0, and the game would stay frozen after the ad.
        m_SavedTimeScale = engine::Time::TimeScale();
        engine::Time::TimeScale(0);
        engine::Audio::PauseAll();
    } else if (!pause && m_Holding) {
        m_Holding = false;
        engine::Time::TimeScale(m_SavedTimeScale);
        engine::Audio::ResumeAll();
    }
    bool quitNow = false;
    {
        std::lock_guard guard(m_State->lock);
        m_State->pauseOnBackground = pause;
        // Cleared as it is taken, so the delayed quit happens once. Quit runs after the block
        // because it takes the same lock.
        quitNow = !pause && m_State->quitPending;
        if (quitNow)
            m_State->quitPending = false;
    }
    if (quitNow)
        Quit();
}

// Tries in order: a back key the overlay has already used this frame, the topmost dialog or ad, a
// hold by a full-screen ad, then leaving. The call is recorded whichever of these applies.
void DesktopSystem::ExiteGame() {
    m_State->Record("ExiteGame", {});
    {
        std::lock_guard guard(m_State->lock);
        if (m_State->overlayUp && m_State->escapeFrame == engine::Time::FrameCount())
            return;  // the overlay used this frame's back key already
    }
    // Takes the lock itself, which is why the checks around it sit in separate blocks.
    if (m_State->EscapeTopmost())
        return;
    {
        std::lock_guard guard(m_State->lock);
        if (m_State->pauseOnBackground) {
            // A full-screen ad holds the app: leave once it has closed.
            m_State->quitPending = true;
            return;
        }
    }
    Quit();
}

// The quit function is copied out and called without the lock, so it may query this system, for
// example through QuitRequested.
void DesktopSystem::Quit() {
    std::function<void()> quit;
    {
        std::lock_guard guard(m_State->lock);
        m_State->quitRequested = true;
        quit = m_State->settings.quit;
    }
    engine::Log::Info("desktop plug-in: leaving the game");
    if (quit)
        quit();
    else
        engine::Application::Quit();  // the frame loop ends after this frame
}

void DesktopSystem::AgreeUserAgreement() {
    m_State->Record("AgreeUserAgreement", {});
}

std::string DesktopSystem::ChannelName() {
    std::lock_guard guard(m_State->lock);
    return m_State->settings.channelName;
}

// Null until InitADS has run; the analytics and store getters below depend on their own Init calls
// in the same way.
std::shared_ptr<VLPluginSDK::VLADSPlugin> DesktopSystem::VLADSPlugin() {
    return m_Ads;
}

std::shared_ptr<VLPluginSDK::VLAnalysisPlugin> DesktopSystem::VLAnalysisPlugin() {
    return m_Analysis;
}

std::shared_ptr<VLPluginSDK::VLOtherSDKPlugin> DesktopSystem::VLOtherSDKPlugin() {
    return m_Store;
}

// Made in the constructor, so dialogs work before any Init call.
std::shared_ptr<VLPluginSDK::VLDialogPlugin> DesktopSystem::DialogPlugin() {
    return m_Dialogs;
}

void DesktopSystem::SetBehaviour(const std::string& adsID, AdBehaviour behaviour) {
    std::lock_guard guard(m_State->lock);
    m_State->settings.placements[adsID] = behaviour;
}

// Returns a copy, so calls recorded afterwards do not change it.
std::vector<DesktopCall> DesktopSystem::Calls() const {
    std::lock_guard guard(m_State->lock);
    return m_State->calls;
}

void DesktopSystem::ClearCalls() {
    std::lock_guard guard(m_State->lock);
    m_State->calls.clear();
}

void DesktopSystem::FireAds(std::function<void(IVLADSListener&)> callback) {
    m_State->ToListener(std::move(callback));
}

// The strings are copied into the task, and the listener is looked up at delivery; without one the
// event is dropped.
void DesktopSystem::FireEvent(const std::string& tag, const std::string& data) {
    m_State->worker.Post(0, [tag, data] {
        if (auto listener = VLPluginSDKMgr::VLPluginListener())
            listener->onCallFunc(tag, data);
    });
}

void DesktopSystem::CloseAd(const std::string& adsID, bool watchedToTheEnd) {
    m_State->Close(adsID, watchedToTheEnd);
}

bool DesktopSystem::Submit(int id) {
    return m_State->Answer(id, true);
}

bool DesktopSystem::Cancel(int id) {
    return m_State->Answer(id, false);
}

std::vector<DesktopDialog> DesktopSystem::OpenDialogs() const {
    std::lock_guard guard(m_State->lock);
    return m_State->dialogs;
}

float DesktopSystem::RewardCountdown() const {
    std::lock_guard guard(m_State->lock);
    // The kind has to be tested because Show fills in remaining for interstitials too, which would
    // otherwise report a countdown.
    if (m_State->openAd.empty() || KindOf(m_State->openAd) != AdKind::Rewarded)
        return 0;
    return m_State->ads[m_State->openAd].remaining;
}

bool DesktopSystem::OverlayUp() const {
    std::lock_guard guard(m_State->lock);
    return m_State->overlayUp;
}

// Wakes the worker and returns at once. Follow it with WaitIdle before checking what the callbacks
// did.
void DesktopSystem::Advance(float seconds) {
    m_State->worker.Advance(seconds);
}

void DesktopSystem::WaitIdle() {
    m_State->worker.WaitIdle();
}

bool DesktopSystem::BannerVisible(const std::string& adsID) const {
    std::lock_guard guard(m_State->lock);
    auto it = m_State->ads.find(adsID);
    return it != m_State->ads.end() && it->second.visible;
}

std::string DesktopSystem::OpenAd() const {
    std::lock_guard guard(m_State->lock);
    return m_State->openAd;
}

// Becomes true in Quit, so a quit still waiting for an ad to close does not count yet.
bool DesktopSystem::QuitRequested() const {
    std::lock_guard guard(m_State->lock);
    return m_State->quitRequested;
}

// Read when CreatePlatformSystem runs; a system that already exists keeps its own copy.
void SetDesktopSettings(DesktopSettings settings) {
    std::lock_guard guard(g_DefaultLock);
    DefaultSettings().set = true;
    DefaultSettings().settings = std::move(settings);
}

void ClearDesktopSettings() {
    std::lock_guard guard(g_DefaultLock);
    DefaultSettings() = Defaults{};
}

}  // namespace Vela::Desktop

namespace Vela::VLPluginSDK {

// Given settings replace the asset completely: it is not read, and overlay stays off unless they
// turn it on.
std::shared_ptr<VLSystem> CreatePlatformSystem() {
    std::optional<Desktop::DesktopSettings> given;
    {
        // Covers just the copy, so the lock is not held while the asset loads or the system is
        // built.
        std::lock_guard guard(Desktop::g_DefaultLock);
        if (Desktop::DefaultSettings().set)
            given = Desktop::DefaultSettings().settings;
    }
    return std::make_shared<Desktop::DesktopSystem>(given ? std::move(*given)
                                                          : Desktop::DesktopSettingsFromAsset());
}

}  // namespace Vela::VLPluginSDK
