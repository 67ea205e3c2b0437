// Frames of the real game: the Main scene with its real components, booted
// headless over the shipped assets. Other files of this program
// (bench/game_frames/*.cpp) add the autoplay run and the scene load.
#include <benchmark/benchmark.h>

#include "support/CountingNew.inl"

#include <string>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelLayout.h"
#include "game_frames/GameBoot.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/VirtualInput.h"
#include "run/level/LevelDataContainer.h"
#include "run/stack/StackHandler.h"
#include "run/state/GameManager.h"

namespace {

using content::levels::LevelLayout;

constexpr const char* kStressLevel = "Bench/StressLevel";
// The run covers about 24 units a second: the measured frames stay on open
// track, so no gate or hazard changes the bills in play while they run.
constexpr float kOpenTrack = 2000.0f;
constexpr int kMeasuredFrames = 1800;

// A level for the benchmark: a long open track, then the busiest shipped
// level's gates and hazards standing in the scene ahead of the couple.
void RegisterStressLevel() {
    if (engine::Prefab::Find(kStressLevel) != nullptr) return;
    engine::Prefab::Register(kStressLevel, []() -> GameObject* {
        auto& assets = engine::AssetDatabase::Current();
        const auto* busiest = assets.Load<LevelLayout>("levels/Level38");
        if (busiest == nullptr) return nullptr;
        auto* layout = assets.CreateInstance<LevelLayout>();
        layout->length = kOpenTrack + busiest->length;
        layout->scenery = busiest->scenery;
        for (content::levels::LevelObject object : busiest->objects) {
            object.position.z += kOpenTrack;
            layout->objects.push_back(std::move(object));
        }
        return content::levels::BuildLevel(*layout);
    });
}

std::vector<LevelDataContainer*> StressLevels() {
    RegisterStressLevel();
    auto* container = engine::AssetDatabase::Current().CreateInstance<LevelDataContainer>();
    container->environmentTemplate = engine::Prefab::Find(kStressLevel);
    return {container};
}

// One frame of Main during a held swipe with `bills` bills in the hands. The
// finger stays down and turns every four seconds, so bills keep flying from
// one hand to the other for as long as the benchmark runs.
void BM_SwipeFrame(benchmark::State& state) {
    const int bills = static_cast<int>(state.range(0));
    billfold_bench::GameBoot game(StressLevels);
    if (!game.Boot()) return state.SkipWithError("Main did not load");
    game.LoadLevel(2);
    if (!game.StartRun()) return state.SkipWithError("the run did not start");
    GameManager* manager = GameManager::Instance();
    manager->CreateStacks(bills / 2, bills - bills / 2, true);
    game.Step(10);
    engine::VirtualInput& pointer = game.pointer();
    const Vector2 right{700.0f, 900.0f};
    const Vector2 left{380.0f, 900.0f};
    pointer.Press({540.0f, 900.0f});
    game.Step();
    pointer.Move(right);
    // Both directions once before counting: pools and lists reach their size.
    game.Step(240);
    pointer.Move(left);
    game.Step(240);
    pointer.Move(right);
    game.Step(2);

    const long before = billfold_bench::AllocationCount();
    long frame = 0;
    for (auto _ : state) {
        if (++frame % 240 == 0) pointer.Move((frame / 240) % 2 == 0 ? right : left);
        game.Step();
    }
    const long allocations = billfold_bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    const int inHands = static_cast<int>(StackHandler::leftHandStackList.size() + StackHandler::rightHandStackList.size());
    state.counters["bills"] = static_cast<double>(manager->totalCount);
    if (!manager->gameOn) state.SkipWithError("the run ended during the measured frames");
    if (manager->totalCount < bills || inHands < bills / 2) {
        const std::string why = "bills left play: " + std::to_string(manager->totalCount) + " counted, " +
                                std::to_string(inHands) + " in the hands";
        state.SkipWithError(why.c_str());
    }
    state.SetComplexityN(bills);
}
BENCHMARK(BM_SwipeFrame)
    ->Arg(200)->Arg(1000)->Arg(5000)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
