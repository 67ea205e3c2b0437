// One fixed physics step over a track-like scene: static gates and walls spread
// along z, and moving colliders (bills, runners) that sweep through them, so
// Enter and Exit callbacks fire during the run. The allocation counter shows
// that a steady-state step allocates nothing.
#include <benchmark/benchmark.h>

#include "support/CountingNew.inl"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/Prelude.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {


class CountingProbe : public engine::Behaviour {
public:
    long contacts = 0;
    void OnTriggerEnter(engine::Collider&) override { ++contacts; }
    void OnTriggerExit(engine::Collider&) override { ++contacts; }
};

struct Scene {
    std::vector<CountingProbe*> probes;
    std::vector<Transform*> movers;
    std::vector<Vector3> bases;
};

// n colliders: four in five static (every fourth of those a trigger gate), one
// in five moving; about two per unit of track.
Scene BuildTrack(int n) {
    Scene scene;
    const float length = static_cast<float>(n) * 0.5f;
    engine::BuildScope scope;
    for (int i = 0; i < n; ++i) {
        const float z = length * static_cast<float>(i) / static_cast<float>(n);
        const float x = static_cast<float>((i * 7) % 11) - 5.0f;
        GameObject* go = GameObject::Create("Collider");
        go->transform().SetPosition({x, 0.0f, z});
        if (i % 5 == 4) {
            auto* sphere = go->AddComponent<engine::SphereCollider>();
            sphere->radius = 0.2f;
            go->AddComponent<engine::Rigidbody>()->isKinematic = true;
            scene.probes.push_back(go->AddComponent<CountingProbe>());
            scene.movers.push_back(&go->transform());
            scene.bases.push_back({x, 0.0f, z});
        } else if (i % 4 == 0) {
            auto* gate = go->AddComponent<engine::BoxCollider>();
            gate->size = {3.0f, 3.0f, 0.2f};
            gate->isTrigger = true;
            scene.probes.push_back(go->AddComponent<CountingProbe>());
        } else if (i % 2 == 0) {
            go->AddComponent<engine::CapsuleCollider>();
        } else {
            go->AddComponent<engine::BoxCollider>()->size = {1.0f, 2.0f, 1.0f};
        }
    }
    return scene;
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    const int n = static_cast<int>(state.range(0));
    Scene scene = BuildTrack(n);
    auto& physics = engine.System<engine::PhysicsWorld>();

    int step = 0;
    auto moveAndStep = [&] {
        // Each mover swings 3 units back and forth along the track.
        const float offset = 3.0f * std::sin(static_cast<float>(step++) * 0.3f);
        for (std::size_t i = 0; i < scene.movers.size(); ++i) {
            scene.movers[i]->SetPosition(scene.bases[i] + Vector3{0.0f, 0.0f, offset});
        }
        physics.Step(0.02f);
    };
    for (int i = 0; i < 50; ++i) moveAndStep();  // reach the steady state

    auto callbacks = [&] {
        long total = 0;
        for (const CountingProbe* probe : scene.probes) total += probe->contacts;
        return total;
    };
    const long callbacksBefore = callbacks();
    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) moveAndStep();
    const long allocations = billfold_bench::AllocationCount() - before;

    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["trigger_callbacks_per_step"] =
        benchmark::Counter(static_cast<double>(callbacks() - callbacksBefore), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetComplexityN(n);
}
BENCHMARK(BM_PhysicsFixedStep)->Arg(1000)->Arg(250)->Arg(4000)->Complexity(benchmark::oNLogN)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
