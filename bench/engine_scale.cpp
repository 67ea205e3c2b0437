// Costs of the engine's everyday paths against the size of the scene: a scene
// singleton read with many objects around it, a frame over behaviours that
// override none of the per-frame callbacks, and resolving a handle. Other files
// of this program (bench/engine_scale/*.cpp) add the run's own paths.
#include <benchmark/benchmark.h>

#include "support/CountingNew.inl"

#include <vector>

#include "common/modules/Singleton.h"
#include "platform/Prelude.h"

namespace {

// A behaviour with none of the per-frame callbacks: only lifecycle hooks.
class IdleProp : public Behaviour {
public:
    void Awake() override { ++awakened; }
    int awakened = 0;
};

// A scene singleton as the run has them.
class ScaleDirector : public Singleton<ScaleDirector> {
public:
    int reads = 0;
};

// `count` objects, each a child of a small root (so activity checks walk a
// parent chain) and carrying an idle behaviour.
void FillScene(int count) {
    Transform* root = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 8 == 0) root = &GameObject::Create("Group")->transform();
        GameObject* go = GameObject::Create("Prop", root);
        go->AddComponent<IdleProp>();
    }
}

void BM_SingletonInstance(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    FillScene(static_cast<int>(state.range(0)));
    // Made last, as a level's managers come after its props when a scene grows.
    GameObject::Create("Director")->AddComponent<ScaleDirector>();
    engine.Tick(1.0f / 60.0f);
    benchmark::DoNotOptimize(ScaleDirector::Instance());  // the first read may set up lookup state

    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) {
        ScaleDirector* director = ScaleDirector::Instance();
        benchmark::DoNotOptimize(director);
    }
    const long allocations = billfold_bench::AllocationCount() - before;
    state.counters["allocs_per_call"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(engine.objects().size());
    if (ScaleDirector::Instance() == nullptr) state.SkipWithError("the director was not found");
}
BENCHMARK(BM_SingletonInstance)->Arg(200)->Arg(2000)->Arg(8000);

void BM_FrameIdleBehaviours(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    FillScene(static_cast<int>(state.range(0)));
    engine.Tick(1.0f / 60.0f);

    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
    const long allocations = billfold_bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["behaviours"] = static_cast<double>(engine.behaviourCount());
}
BENCHMARK(BM_FrameIdleBehaviours)->Arg(8000)->Unit(benchmark::kMicrosecond);

// Resolving a batch of handles, a fifth of them stale, as a hand of bills does.
void BM_RefGet(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    std::vector<engine::Ref<GameObject>> refs;
    for (int i = 0; i < 1024; ++i) refs.emplace_back(GameObject::Create("Bill"));
    for (std::size_t i = 0; i < refs.size(); i += 5) Object::Destroy(refs[i].Get());
    engine.Tick(1.0f / 60.0f);

    long live = 0;
    for (auto _ : state) {
        for (const auto& ref : refs) live += ref.Get() != nullptr ? 1 : 0;
        benchmark::DoNotOptimize(live);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(refs.size()));
    state.counters["live"] = static_cast<double>(live) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RefGet);

}  // namespace

BENCHMARK_MAIN();
