// The tween step against a peer library doing the same work in the same
// binary: N float tweens from 0 to 1 over 1 s with OutQuad, each writing its
// value into its own slot of one float array, all stepped by one 1/60 s
// frame per iteration. Our side steps them through Engine::Tick, so the
// frame's other phases (empty here) are included in its time. Before the
// tweens would finish, the batch is made afresh outside the timed region
// and stepped once untimed, so every timed frame is a frame of running
// tweens that have already read their start values. The allocation counter
// covers only the timed frames.
#include <benchmark/benchmark.h>

#include "support/CountingNew.inl"

#include <tweeny/tweeny.h>

#include <cstddef>
#include <vector>

#include "platform/Prelude.h"
#include "platform/tween/Tween.h"

namespace {

namespace Tween = engine::Tween;

constexpr float kFrame = 1.0f / 60.0f;
// Frames of a batch before it is made anew: well inside the 60 of a 1 s tween.
constexpr int kFramesPerBatch = 50;

void Report(benchmark::State& state, long allocations, const std::vector<float>& values) {
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["tweens"] = static_cast<double>(values.size());
    // The values must have moved, or the step did not do the work.
    double sum = 0.0;
    for (const float v : values) sum += v;
    state.counters["mean_value"] = sum / static_cast<double>(values.size());
}

void BM_TweenStep_Billfold(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    std::vector<float> values(count, 0.0f);

    auto makeBatch = [&] {
        Tween::KillAll();
        for (std::size_t i = 0; i < count; ++i) {
            float* slot = &values[i];
            *slot = 0.0f;
            Tween::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f, 1.0f);
        }
        engine.Tick(kFrame);  // the start values are read on this first step
    };
    makeBatch();

    long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        if (++frames == kFramesPerBatch) {
            state.PauseTiming();
            makeBatch();
            frames = 1;
            state.ResumeTiming();
        }
        const long before = billfold_bench::AllocationCount();
        engine.Tick(kFrame);
        allocations += billfold_bench::AllocationCount() - before;
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, allocations, values);
    state.counters["running"] = static_cast<double>(Tween::PlayingCount());
}
BENCHMARK(BM_TweenStep_Billfold)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenStep_Tweeny(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(count);

    auto makeBatch = [&] {
        tweens.clear();
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = 0.0f;
            tweens.push_back(
                tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticOut));
        }
        // Durations are in milliseconds; a frame is a sixtieth of the whole.
        for (std::size_t i = 0; i < count; ++i) values[i] = tweens[i].step(kFrame);
    };
    makeBatch();

    long allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        if (++frames == kFramesPerBatch) {
            state.PauseTiming();
            makeBatch();
            frames = 1;
            state.ResumeTiming();
        }
        const long before = billfold_bench::AllocationCount();
        for (std::size_t i = 0; i < count; ++i) values[i] = tweens[i].step(kFrame);
        allocations += billfold_bench::AllocationCount() - before;
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, allocations, values);
}
BENCHMARK(BM_TweenStep_Tweeny)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
