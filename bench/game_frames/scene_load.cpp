// Loading Main with the busiest shipped level: the scene's build, the level
// built from its file, and the frames until the level stands.
#include <benchmark/benchmark.h>

#include "content/scenes/SceneNames.h"
#include "game_frames/GameBoot.h"
#include "platform/core/SceneManager.h"
#include "run/level/LevelManager.h"
#include "support/AllocationCount.h"

namespace {

// Level 38 has the most objects of the forty.
constexpr int kBusiestLevel = 38;

void BM_SceneLoad(benchmark::State& state) {
    billfold_bench::GameBoot game;
    if (!game.Boot()) return state.SkipWithError("Main did not load");
    game.LoadLevel(kBusiestLevel);  // the level file is read once, as on a phone after the first load
    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) {
        game.LoadLevel(kBusiestLevel);
    }
    const long allocations = billfold_bench::AllocationCount() - before;
    state.counters["allocs_per_load"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    LevelManager* manager = LevelManager::Instance();
    if (manager == nullptr || manager->finishLine.Get() == nullptr) state.SkipWithError("the level did not stand");
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

// Steady frames of the running busiest level, before its first gate: the
// scene at its fullest, nothing but the run moving.
void BM_LevelFrame(benchmark::State& state) {
    billfold_bench::GameBoot game;
    if (!game.Boot()) return state.SkipWithError("Main did not load");
    game.LoadLevel(kBusiestLevel);
    if (!game.StartRun()) return state.SkipWithError("the run did not start");
    game.Step(10);
    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) game.Step();
    const long allocations = billfold_bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelFrame)->Iterations(30)->Unit(benchmark::kMicrosecond);

}  // namespace
