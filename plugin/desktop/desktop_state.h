#pragma once

// Inside of the desktop plug-in, shared by the system, its plug-in objects and the
// overlay that draws ads and dialogs. Not for use outside plugin/desktop/.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "plugin/desktop/desktop_system.h"

namespace Vela::VLPluginSDK {
class IVLADSListener;
}

namespace Vela::Desktop {

enum class AdKind { Banner, Rect, Interstitial, Rewarded };
AdKind KindOf(const std::string& id);

// Delivers callbacks in due order on its own thread. Its clock is real time plus
// whatever tests moved it on by.
class Worker {
public:
    Worker();
    ~Worker();
    void Post(float delay, std::function<void()> task);
    void Advance(float seconds);
    void WaitIdle();

private:
    struct Task {
        double due;
        unsigned long seq;
        std::function<void()> run;
        bool operator>(const Task& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    double NowLocked() const;
    void Run();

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

struct DesktopSystem::State {
    explicit State(DesktopSettings s) : settings(std::move(s)) {}

    struct Ad {
        bool created = false;
        bool loaded = false;
        bool visible = false;
        bool open = false;
        bool completed = false;  ///< a rewarded video watched to its end
        float remaining = 0;     ///< seconds of the countdown left (overlay)
        int x = 0, y = 0;
    };

    mutable std::mutex lock;  // everything below; never held while a callback runs
    DesktopSettings settings;
    // The most recent calls: a game left running must not grow it for ever.
    static constexpr std::size_t kMaxCalls = 4096;
    std::vector<DesktopCall> calls;
    void AddCallLocked(DesktopCall call);
    std::map<std::string, Ad> ads;
    std::string openAd;
    std::vector<DesktopDialog> dialogs;  // oldest first
    int nextDialogId = 1;
    float scaleFactor = 0;   // from InitAds; 0 until then
    bool overlayUp = false;  // the overlay object exists and draws
    bool pauseOnBackground = false;
    bool quitPending = false;
    bool quitRequested = false;
    long escapeFrame = -1;  // the frame whose Escape the overlay used
    Worker worker;          // last: stops (joining its thread) before the state goes

    void Record(std::string method, std::vector<std::string> args);
    AdBehaviour BehaviourLocked(const std::string& id) const;
    void ToListener(std::function<void(VLPluginSDK::IVLADSListener&)> call, float delay = 0);

    void Load(const std::string& id);
    void Show(const std::string& id);
    /// A rewarded video's countdown ran out: completed, rewarded (unless silent).
    void Complete(const std::string& id);
    /// Closes an open full-screen ad; a rewarded video not yet completed is completed
    /// first when `watched`, else skipped. Any thread; callbacks go out on the worker.
    void Close(const std::string& id, bool watched);

    int AddDialog(DesktopDialog dialog);
    /// Removes the dialog and replies from the worker (submit or cancel); false when
    /// it is not open.
    bool Answer(int id, bool submit);
    bool Dismiss(int id);

    /// What Escape does while something is up: the topmost dialog is cancelled, else
    /// the open full-screen ad skipped or closed. False when nothing is up.
    bool EscapeTopmost();
};

}  // namespace Vela::Desktop
