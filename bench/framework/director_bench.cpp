/*
 * Times the director's late step while nothing new happens: the schedule calls its entries and
 * looping sounds go on playing in a silent mixer. The mixer and the registered types come first,
 * then an App whose startup has to leave the director and schedule reachable through SP(). The
 * schedule and the audio manager are given raw pointers to tickers and clips owned by the
 * benchmark. The director is therefore released while those owners are still in scope, and the
 * mixer is taken out only after the App is gone.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/presentation.h"
#include "engine/render/screen.h"
#include "engine/scene/type_registry.h"
#include "engine/ui/ui.h"
#include "framework/audio/audio_manager.h"
#include "framework/director/director.h"
#include "framework/director/framework_setup.h"
#include "framework/schedule.h"

namespace {

// Derives from the engine's Object so that it can be both the target and the owner of a schedule
// entry.
struct Ticker : engine::Object {
    int ticks = 0;
    void Tick(float) { ++ticks; }
};

// The director's late step on an idle frame: no events, 50 schedule entries
// and 10 looping sounds that stay playing.
void BM_DirectorLateStepIdle(benchmark::State& state) {
    engine::Audio::Install(engine::CreateSilentMixer());
    engine::TypeRegistry& types = engine::TypeRegistry::Main();
    engine::RegisterEngineTypes(types);
    engine::RegisterPresentationTypes(types);
    engine::RegisterUITypes(types);
    Vela::RegisterFrameworkTypes(types);
    engine::Screen::Size(720, 1280);
    {
        engine::App app;
        Vela::InstallDirector(app);
        app.RunStartup();
        Vela::VLDirector* director = Vela::VLDirector::SP();
        if (director == nullptr || Vela::VLSchedule::SP() == nullptr) {
            state.SkipWithError("the director did not start (assets not found?)");
            return;
        }
        std::vector<std::unique_ptr<Ticker>> tickers;
        for (int i = 0; i < 50; ++i) {
            tickers.push_back(std::make_unique<Ticker>());
            Ticker* t = tickers.back().get();
            // The last argument is (i % 7) * 100, so the 50 entries share the seven values 0 to
            // 600 and are added out of order.
            Vela::VLSchedule::SP()->AddScheduleEntry(Vela::VLLoopHandler::Bind(t, &Ticker::Tick), t,
                                                     i % 7 * 100);
        }
        // Ten clips of their own, so that each looping sound has its own name.
        std::vector<std::unique_ptr<engine::AudioClip>> clips;
        // If the clip cannot be loaded the benchmark still runs, only without sounds; the "sounds"
        // counter tells the two cases apart.
        if (auto chime = engine::AudioClip::Load("Audio/Sandbox/chime")) {
            for (int i = 0; i < 10; ++i) {
                clips.push_back(
                    engine::AudioClip::FromBytes("chime" + std::to_string(i), chime->Bytes()));
                Vela::VLAudioManager::SP()->PlaySound(clips.back().get(), true);
            }
        }
        // Untimed, so that the sort after adding entries is not counted as part of an idle frame.
        director->LateStep(1.0f / 60.0f);  // the first step sorts the schedule
        for (auto _ : state)
            director->LateStep(1.0f / 60.0f);
        state.counters["sounds"] = static_cast<double>(Vela::VLAudioManager::SP()->LoopingCount());
        Vela::VLDirector::Release();
    }
    // Placed after the inner block so that the App has been destroyed by the time the mixer is
    // removed.
    engine::Audio::Install(nullptr);
}
BENCHMARK(BM_DirectorLateStepIdle);

}  // namespace
