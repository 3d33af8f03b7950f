/*
 * Stores ad plug-in callbacks as text for tests to check. Each override builds one line from its
 * arguments and hands it to Add, which also notes the calling thread. Lines and Threads return
 * copies made under the same mutex, so a test may read while callbacks arrive on other threads.
 */
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/plugin_sdk/ivl_ads_listener.h"

// Records each ad callback as "method id [extra]" with the thread it arrived on.
class RecordingAdsListener : public Vela::VLPluginSDK::IVLADSListener {
public:
    std::vector<std::string> Lines() {
        std::lock_guard lock(lock_);
        return lines_;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(lock_);
        return threads_;
    }

    void onAdLoaded(const std::string& id) override { Add("onAdLoaded " + id); }
    void onAdFailedToLoad(const std::string& id, const std::string&) override {
        Add("onAdFailedToLoad " + id);
    }
    void onAdStarted(const std::string& id) override { Add("onAdStarted " + id); }
    void onAdOpened(const std::string& id) override { Add("onAdOpened " + id); }
    void onAdClosed(const std::string& id) override { Add("onAdClosed " + id); }
    void onAdLeftApplication(const std::string& id) override { Add("onAdLeftApplication " + id); }
    // The float is dropped; id "a" with type "coin" gives "onAdRewarded a coin".
    void onAdRewarded(const std::string& id, const std::string& type, float) override {
        Add("onAdRewarded " + id + " " + type);
    }
    void onAdCompleted(const std::string& id) override { Add("onAdCompleted " + id); }
    void onAdClicked(const std::string& id) override { Add("onAdClicked " + id); }

private:
    // Both vectors grow under one lock, so entry i of threads_ is the thread that delivered entry
    // i of lines_.
    void Add(std::string line) {
        std::lock_guard lock(lock_);
        lines_.push_back(std::move(line));
        threads_.push_back(std::this_thread::get_id());
    }
    std::mutex lock_;
    std::vector<std::string> lines_;
    std::vector<std::thread::id> threads_;
};
