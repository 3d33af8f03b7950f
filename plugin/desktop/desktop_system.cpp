/*
 * Simulates the plug-in's ads, analytics, store calls and quitting on a desktop. DesktopSystem
 * hands out three small objects that share one State with it; their calls are recorded there and
 * then change the ad table, append a JSON line to a file or write to the log. Ad results are not
 * reported from inside the call: State posts them to its Worker, whose thread passes them to the
 * listener. InitADS, InitAnalysis and InitOtherSDK create the objects, so each accessor returns
 * null until its own Init has run. State's mutex is released before a listener or the quit
 * function is called.
 */
#include "plugin/desktop/desktop_system.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <queue>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "framework/plugin_sdk/ivl_ads_listener.h"
#include "framework/plugin_sdk/vl_plugin_listener.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"

namespace Vela::Desktop {

using VLPluginSDK::IVLADSListener;
using VLPluginSDK::VLPluginSDKMgr;

namespace {

// Held while the whole settings object is replaced or copied, so a reader gets one complete set.
std::mutex g_DefaultLock;
DesktopSettings& DefaultSettings() {
    // Created on first use and never deleted, so it stays valid while other static objects are
    // destroyed at exit.
    static auto* settings = new DesktopSettings;
    return *settings;
}

enum class AdKind { Banner, Interstitial, Rewarded };

// Sorts by a word inside the id. The rewarded test comes first, so an id holding both words is a
// rewarded video; an id with neither, even an empty one, is a banner.
AdKind KindOf(const std::string& id) {
    if (id.find("rewardedvideo") != std::string::npos)
        return AdKind::Rewarded;
    if (id.find("interstitial") != std::string::npos)
        return AdKind::Interstitial;
    return AdKind::Banner;
}

// Delivers callbacks in due order on its own thread. Its clock is real time plus
// whatever tests moved it on by.
class Worker {
public:
    Worker() : start_(std::chrono::steady_clock::now()), thread_([this] { Run(); }) {}

    ~Worker() {
        {
            std::lock_guard lock(lock_);
            // Set under the lock so that the worker cannot miss it between testing stop_ and going
            // to sleep. A task already running is finished before the join returns; tasks still
            // queued are discarded.
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // Turns the delay into a fixed due time: 0.5 posted at time 2.0 is due at 2.5, and a negative
    // delay counts as 0. The worker is woken because the new task may be due before the one it
    // sleeps for.
    void Post(float delay, std::function<void()> task) {
        {
            std::lock_guard lock(lock_);
            tasks_.push({NowLocked() + std::max(0.0f, delay), seq_++, std::move(task)});
        }
        wake_.notify_all();
    }

    void Advance(float seconds) {
        {
            std::lock_guard lock(lock_);
            // The offset only grows, so the clock never runs backwards. The worker must be woken
            // as its sleep was worked out with the old offset: at time 1.0 a task due at 8.0 means
            // 7 seconds of sleep, yet after Advance(7) it is due at once.
            offset_ += std::max(0.0f, seconds);
        }
        wake_.notify_all();
    }

    void WaitIdle() {
        std::unique_lock lock(lock_);
        // running_ is needed because a task leaves the queue before it runs, so an empty queue
        // alone does not mean its callback has returned. Tasks due later do not hold up the
        // caller. Calling this from inside a task would wait for that same task forever.
        idle_.wait(lock,
                   [&] { return !running_ && (tasks_.empty() || tasks_.top().due > NowLocked()); });
    }

private:
    struct Task {
        double due;
        unsigned long seq;
        std::function<void()> run;
        // With std::greater the queue keeps the earliest task on top. Equal due times fall back to
        // posting order, so of two tasks due at 2.5 the one with seq 4 runs before seq 5;
        // listeners rely on this to get callbacks in sequence.
        bool operator>(const Task& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };

    // The simulated time; lock_ must be held.
    double NowLocked() const {
        std::chrono::duration<double> real = std::chrono::steady_clock::now() - start_;
        return real.count() + offset_;
    }

    // Holds the lock except while sleeping or running a task. Each pass looks at the queue afresh,
    // so new tasks, a moved clock and stopping are all noticed after a wake-up.
    void Run() {
        std::unique_lock lock(lock_);
        while (!stop_) {
            if (tasks_.empty()) {
                idle_.notify_all();
                wake_.wait(lock);
                continue;
            }
            double wait = tasks_.top().due - NowLocked();
            if (wait > 0) {
                idle_.notify_all();
                // May end early through Post, Advance or a spurious wake-up, so nothing is run
                // here; the loop works out the wait again for whatever task is then on top.
                wake_.wait_for(lock, std::chrono::duration<double>(wait));
                continue;
            }
            // Copied and popped before the lock is released, since another thread may then push a
            // task and reorder the queue.
            Task task = tasks_.top();
            tasks_.pop();
            running_ = true;
            // The task may itself call Post, as Close does from the worker; with this
            // non-recursive mutex still held that would deadlock.
            lock.unlock();
            task.run();
            lock.lock();
            running_ = false;
        }
        idle_.notify_all();
    }

    std::chrono::steady_clock::time_point start_;
    double offset_ = 0;  // guarded by lock_
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::priority_queue<Task, std::vector<Task>, std::greater<>> tasks_;
    unsigned long seq_ = 0;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

// Shortens the six decimals of std::to_string: 1.5 goes from "1.500000" to "1.5", and 100 from
// "100.000000" to "100." and then "100". The zeros before the point survive because stripping
// stops at the point. Values under half a millionth come out as zero.
std::string Number(double v) {
    std::string text = std::to_string(v);
    while (text.size() > 1 && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

}  // namespace

struct DesktopSystem::State {
    explicit State(DesktopSettings s) : settings(std::move(s)) {}

    struct Ad {
        bool created = false;
        bool loaded = false;
        bool visible = false;
        bool open = false;
        int x = 0, y = 0;
    };

    mutable std::mutex lock;  // everything below; never held while a callback runs
    DesktopSettings settings;
    std::vector<DesktopCall> calls;
    std::map<std::string, Ad> ads;
    // Set by Show and cleared by Close; while it holds an id, Show opens no other full-screen ad.
    std::string openAd;
    bool pauseOnBackground = false;
    // Set when ExiteGame is called during a pause, and used up by the
    // SetAppPauseOnBackground(false) that follows.
    bool quitPending = false;
    bool quitRequested = false;
    Worker worker;  // last: stops (joining its thread) before the state goes

    // Takes the lock itself, so it must be called before the caller locks; the plug-in methods
    // below keep to that order.
    void Record(std::string method, std::vector<std::string> args) {
        std::lock_guard guard(lock);
        calls.push_back({std::move(method), std::move(args)});
    }

    // The caller must hold lock.
    AdBehaviour BehaviourLocked(const std::string& id) const {
        auto it = settings.placements.find(id);
        return it == settings.placements.end() ? AdBehaviour::Normal : it->second;
    }

    // The listener is looked up when the task runs, not when it is posted, so one installed in
    // between receives the callback. With no listener the callback is dropped.
    void ToListener(std::function<void(IVLADSListener&)> call, float delay = 0) {
        worker.Post(delay, [call = std::move(call)] {
            if (IVLADSListener* l = VLPluginSDKMgr::ADSListener())
                call(*l);
        });
    }

    // Delay and outcome are fixed here and travel with the task, so a later SetBehaviour leaves a
    // load under way unchanged. With the default settings a Slow placement answers after 8
    // seconds, and a Fail one after 0.5.
    void Load(const std::string& id) {
        float delay;
        bool fails;
        {
            std::lock_guard guard(lock);
            AdBehaviour b = BehaviourLocked(id);
            delay = b == AdBehaviour::Slow ? settings.slowLoadDelay : settings.loadDelay;
            fails = b == AdBehaviour::Fail;
            // A new load withdraws the earlier one, so AdsIsReady answers false until this load
            // succeeds.
            ads[id].loaded = false;
        }
        // The bare this pointer is valid for as long as the task can run, because State's
        // destructor joins the worker before its other members go.
        worker.Post(delay, [this, id, fails] {
            if (!fails) {
                // Guards this block only. The listener called below may come straight back with
                // AdsIsReady or ShowAds, which take the same lock.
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

    void Show(const std::string& id) {
        AdKind kind = KindOf(id);
        float duration;
        {
            std::lock_guard guard(lock);
            Ad& ad = ads[id];
            // A banner needs no load and no permission, and showing it sends no callback.
            if (kind == AdKind::Banner) {
                ad.visible = true;
                return;
            }
            bool permitted = BehaviourLocked(id) != AdBehaviour::NoPermission;
            // A refused show is silent: no callback tells the caller. NoPermission blocks rewarded
            // videos only; an interstitial with that behaviour still opens.
            if (!ad.loaded || ad.open || !openAd.empty() ||
                (kind == AdKind::Rewarded && !permitted)) {
                return;
            }
            // One load pays for one showing; the placement needs another LoadAds before it can
            // open again.
            ad.loaded = false;
            ad.open = true;
            openAd = id;
            duration = settings.showDuration;
        }
        // A rewarded video reports onAdStarted and then onAdOpened, while an interstitial reports
        // just the second.
        if (kind == AdKind::Rewarded)
            ToListener([id](IVLADSListener& l) { l.onAdStarted(id); });
        ToListener([id](IVLADSListener& l) { l.onAdOpened(id); });
        if (duration > 0) {
            worker.Post(duration, [this, id] { Close(id, true); });
        }
    }

    // Runs on the worker or on the caller's thread; callbacks go out through the worker.
    void Close(const std::string& id, bool watched) {
        {
            std::lock_guard guard(lock);
            auto it = ads.find(id);
            // Makes closing harmless when the ad is unknown or already closed: a second Close for
            // one showing sends nothing, so a reward is not given twice.
            if (it == ads.end() || !it->second.open)
                return;
            it->second.open = false;
            openAd.clear();
        }
        if (KindOf(id) == AdKind::Rewarded) {
            // Watched to the end gives onAdCompleted, onAdRewarded with "complete" and 1.0, then
            // onAdClosed. Closed early gives onAdRewarded with "skipped" and 0.0, then onAdClosed.
            // A listener must therefore check the arguments and not take onAdRewarded itself as a
            // reward.
            ToListener([id, watched](IVLADSListener& l) {
                if (watched)
                    l.onAdCompleted(id);
                l.onAdRewarded(id, watched ? "complete" : "skipped", watched ? 1.0f : 0.0f);
            });
        }
        ToListener([id](IVLADSListener& l) { l.onAdClosed(id); });
    }
};

// ---- the three plug-in objects

namespace {

// Shares ownership of the state, so the object remains usable if a caller keeps it longer than the
// DesktopSystem.
class Ads final : public VLPluginSDK::VLADSPlugin {
public:
    explicit Ads(std::shared_ptr<DesktopSystem::State> s) : s_(std::move(s)) {}

    void Create(const std::string& name) override {
        s_->Record("ads.Create", {name});
        std::lock_guard guard(s_->lock);
        // A successful load checks this flag when it finishes, so a placement that was never
        // created gets no onAdLoaded.
        s_->ads[name].created = true;
    }
    void LoadAds(const std::string& name) override {
        s_->Record("ads.LoadAds", {name});
        s_->Load(name);
    }
    void ShowAds(const std::string& name) override {
        s_->Record("ads.ShowAds", {name});
        s_->Show(name);
    }
    void HideAds(const std::string& name) override {
        s_->Record("ads.HideAds", {name});
        std::lock_guard guard(s_->lock);
        s_->ads[name].visible = false;
    }
    bool AdsIsReady(const std::string& name) override {
        std::lock_guard guard(s_->lock);
        // Uses find so that asking about an unknown id does not add it to the table.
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
        s_->ads.erase(name);
    }
    bool IsPermission(const std::string& name) override {
        std::lock_guard guard(s_->lock);
        // Reads the current settings, so SetBehaviour shows here at once, and an id that was never
        // created is answered too.
        return s_->BehaviourLocked(name) != AdBehaviour::NoPermission;
    }

private:
    std::shared_ptr<DesktopSystem::State> s_;
};

// Keeps each report twice: as text in the recorded calls and as a JSON line in the analytics file.
class Analysis final : public VLPluginSDK::VLAnalysisPlugin {
public:
    explicit Analysis(std::shared_ptr<DesktopSystem::State> s) : s_(std::move(s)) {}

    void CustomEvent(const std::string& eventID,
                     const VLPluginSDK::VLAnalysisParams& parameters) override {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        std::vector<std::string> args{eventID};
        // A string or a double keeps its type in the JSON, and any other alternative becomes null.
        // A "level" of 3 is recorded as "level=3" and written to the file as the number 3.0.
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
    // Builds a new object so that "time" comes first; ordered_json keeps the order of insertion.
    // The file is opened for appending and closed again for each line, so a finished report does
    // not wait in a buffer for the next one.
    void Write(nlohmann::ordered_json line) {
        std::string file;
        {
            std::lock_guard guard(s_->lock);
            file = s_->settings.analyticsFile;
        }
        auto now = std::chrono::system_clock::now().time_since_epoch();
        nlohmann::ordered_json out;
        // Seconds since the system clock's epoch with millisecond steps: 1500 ms gives 1.5.
        out["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() / 1000.0;
        for (auto& [k, v] : line.items())
            out[k] = v;
        std::string path = engine::Application::PersistentDataPath() + "/" + file;
        std::ofstream stream(path, std::ios::app | std::ios::binary);
        // Invalid UTF-8 in a mission id is replaced, never thrown.
        stream << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Also catches a file that could not be opened, as a failed open leaves the stream in a
        // failed state. The report is then missing from the file but still among the recorded
        // calls.
        if (!stream)
            engine::Log::Warning("desktop analytics: cannot write " + path);
    }

    std::shared_ptr<DesktopSystem::State> s_;
};

class Store final : public VLPluginSDK::VLOtherSDKPlugin {
public:
    explicit Store(std::shared_ptr<DesktopSystem::State> s) : s_(std::move(s)) {}

    // Logs and records the request without sending any answer. For sdk "a", method "b" and data
    // "1", "2" the log shows a.b(1, 2), and the recorded arguments are a, b, 1, 2.
    void CustomMethod(const std::string& sdkName, const std::string& methodName,
                      const std::vector<std::string>& methodData) override {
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

}  // namespace

// ---- the system

DesktopSystem::DesktopSystem(DesktopSettings settings)
    : m_State(std::make_shared<State>(std::move(settings))) {}

DesktopSystem::~DesktopSystem() = default;

// Calling it again makes a new object on the same state, so placements and their loads carry over.
void DesktopSystem::InitADS(const std::string& adsCfg, float scaleFactor) {
    m_State->Record("InitAds", {adsCfg, Number(scaleFactor)});
    m_Ads = std::make_shared<Ads>(m_State);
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

// Ending the pause carries out a quit that was held back. The flag is cleared in the same locked
// step, so one request leads to one quit.
void DesktopSystem::SetAppPauseOnBackground(bool pause) {
    m_State->Record("SetAppPauseOnBackground", {pause ? "true" : "false"});
    bool quitNow = false;
    {
        std::lock_guard guard(m_State->lock);
        m_State->pauseOnBackground = pause;
        quitNow = !pause && m_State->quitPending;
        if (quitNow)
            m_State->quitPending = false;
    }
    // Called after the guard has gone, since Quit locks the same mutex.
    if (quitNow)
        Quit();
}

void DesktopSystem::ExiteGame() {
    m_State->Record("ExiteGame", {});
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

// Copies the quit function out and runs it unlocked, so that function may call back into this
// object. quitRequested is already true by then.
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

std::shared_ptr<VLPluginSDK::VLADSPlugin> DesktopSystem::VLADSPlugin() {
    return m_Ads;
}

std::shared_ptr<VLPluginSDK::VLAnalysisPlugin> DesktopSystem::VLAnalysisPlugin() {
    return m_Analysis;
}

std::shared_ptr<VLPluginSDK::VLOtherSDKPlugin> DesktopSystem::VLOtherSDKPlugin() {
    return m_Store;
}

void DesktopSystem::SetBehaviour(const std::string& adsID, AdBehaviour behaviour) {
    std::lock_guard guard(m_State->lock);
    m_State->settings.placements[adsID] = behaviour;
}

// Returns a copy, which later calls and ClearCalls do not change.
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

void DesktopSystem::FireEvent(const std::string& tag, const std::string& data) {
    // The strings are captured by value because the task runs after FireEvent may have returned.
    // Without a listener the event is dropped.
    m_State->worker.Post(0, [tag, data] {
        if (auto listener = VLPluginSDKMgr::VLPluginListener())
            listener->onCallFunc(tag, data);
    });
}

void DesktopSystem::CloseAd(const std::string& adsID, bool watchedToTheEnd) {
    m_State->Close(adsID, watchedToTheEnd);
}

// Returns without waiting for the callbacks it makes due; call WaitIdle next to see their effects.
// After LoadAds with a delay of 0.5, Advance(0.5) and then WaitIdle deliver the result without the
// real wait.
void DesktopSystem::Advance(float seconds) {
    m_State->worker.Advance(seconds);
}

void DesktopSystem::WaitIdle() {
    m_State->worker.WaitIdle();
}

bool DesktopSystem::BannerVisible(const std::string& adsID) const {
    std::lock_guard guard(m_State->lock);
    auto it = m_State->ads.find(adsID);
    // True after ShowAds even if the banner never loaded.
    return it != m_State->ads.end() && it->second.visible;
}

std::string DesktopSystem::OpenAd() const {
    std::lock_guard guard(m_State->lock);
    return m_State->openAd;
}

bool DesktopSystem::QuitRequested() const {
    std::lock_guard guard(m_State->lock);
    return m_State->quitRequested;
}

void SetDesktopSettings(DesktopSettings settings) {
    std::lock_guard guard(g_DefaultLock);
    DefaultSettings() = std::move(settings);
}

}  // namespace Vela::Desktop

namespace Vela::VLPluginSDK {

// Works on a copy, so a later SetDesktopSettings affects only systems created after it.
std::shared_ptr<VLSystem> CreatePlatformSystem() {
    Desktop::DesktopSettings settings;
    {
        std::lock_guard guard(Desktop::g_DefaultLock);
        settings = Desktop::DefaultSettings();
    }
    return std::make_shared<Desktop::DesktopSystem>(std::move(settings));
}

}  // namespace Vela::VLPluginSDK
