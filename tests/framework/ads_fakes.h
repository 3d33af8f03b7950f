#pragma once

// A scripted ad plug-in and a main loop for the ad manager's tests.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/event_manager.h"
#include "framework/plugin_sdk/loom.h"
#include "framework/plugin_sdk/vl_ads_manager.h"
#include "framework/plugin_sdk/vl_plugin_sdk_mgr.h"
#include "framework/plugin_sdk/vl_system.h"
#include "framework/schedule.h"

// Records "Method id" per call; readiness and permission are set per id.
class FakeAds : public Vela::VLPluginSDK::VLADSPlugin {
public:
    std::vector<std::string> calls;
    std::map<std::string, bool> ready;
    std::map<std::string, bool> permission;

    void Create(const std::string& n) override { calls.push_back("Create " + n); }
    void LoadAds(const std::string& n) override { calls.push_back("LoadAds " + n); }
    void ShowAds(const std::string& n) override { calls.push_back("ShowAds " + n); }
    void HideAds(const std::string& n) override { calls.push_back("HideAds " + n); }
    bool AdsIsReady(const std::string& n) override { return ready[n]; }
    void ForceUpdatePosition(const std::string& n, int x, int y) override {
        calls.push_back("ForceUpdatePosition " + n + " " + std::to_string(x) + " " +
                        std::to_string(y));
    }
    void Destory(const std::string& n) override { calls.push_back("Destory " + n); }
    bool IsPermission(const std::string& n) override {
        auto it = permission.find(n);
        return it == permission.end() || it->second;
    }

    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

class FakeSystem : public Vela::VLPluginSDK::VLSystem {
public:
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::vector<std::string> calls;

    void InitADS(const std::string& cfg, float scale) override {
        calls.push_back("InitADS " + cfg + " " + std::to_string(scale));
        adsUp = true;
    }
    void InitAnalysis(const std::string&) override {}
    void InitOtherSDK(const std::string&) override {}
    void InitVLPluginListener() override {}
    void SetAppPauseOnBackground(bool pause) override {
        calls.push_back(pause ? "Pause true" : "Pause false");
    }
    std::string ChannelName() override { return "test"; }
    std::shared_ptr<Vela::VLPluginSDK::VLADSPlugin> VLADSPlugin() override {
        return adsUp ? ads : nullptr;
    }
    std::shared_ptr<Vela::VLPluginSDK::VLAnalysisPlugin> VLAnalysisPlugin() override {
        return nullptr;
    }
    std::shared_ptr<Vela::VLPluginSDK::VLOtherSDKPlugin> VLOtherSDKPlugin() override {
        return nullptr;
    }

private:
    bool adsUp = false;
};

// An event bus, a scheduler, a fake plug-in and a fresh ad manager; Frame() runs one
// frame in the game's order: the main-thread queue, then the scheduler and the bus.
class AdsHarness {
public:
    AdsHarness() {
        Vela::VLEventManager::SP(&events);
        Vela::VLSchedule::SP(&schedule);
        Vela::VLPluginSDK::VLPluginSDKMgr::Init(system);
        manager = std::make_unique<Vela::VLAdsManager>();
        Frame(0);  // anything an earlier test left queued goes now
    }
    ~AdsHarness() {
        manager.reset();
        Frame(0);
        Vela::VLEventManager::SP(nullptr);
        Vela::VLSchedule::SP(nullptr);
    }

    void Frame(float dt) {
        time += dt;
        Vela::Loom::RunQueued(time);
        schedule.Update(dt);
        events.Update();
    }
    // Runs frames of `dt` until `seconds` have passed.
    void Run(float seconds, float dt = 0.5f) {
        for (float t = 0; t + dt / 2 < seconds; t += dt)
            Frame(dt);
    }

    Vela::VLEventManager events;
    Vela::VLSchedule schedule;
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    FakeAds& ads = *system->ads;
    std::unique_ptr<Vela::VLAdsManager> manager;
    double time = 1000;  // game time does not start at 0 in a running game
};
