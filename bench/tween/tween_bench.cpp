// Frame cost of many running tweens.

#include <benchmark/benchmark.h>

#include <vector>

#include "tween/tween.h"

namespace {

void BM_FrameOf500FloatTweens(benchmark::State& state) {
    std::vector<float> values(500, 0.0f);
    for (auto _ : state) {
        // Creating the tweens is not timed; each measured Update is the first 0.016 s of 500 fresh
        // tweens.
        state.PauseTiming();
        tween::Tweens::KillAll();
        for (float& v : values) {
            tween::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1000.0f)
                .Easing(tween::Ease::OutBack);
        }
        state.ResumeTiming();
        tween::Tweens::Update(0.016f);
    }
    // The tweens hold references into `values`, so they must go before the vector does.
    tween::Tweens::KillAll();
}
BENCHMARK(BM_FrameOf500FloatTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
