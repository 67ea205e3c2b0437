// Trigger detection of moving bills against a level's track objects: the
// busiest shipped level built by its prefab in the Main scene, and bills as
// kinematic trigger boxes running through it. One iteration is one fixed
// physics step.
#include <benchmark/benchmark.h>

#include <vector>

#include "game_frames/GameBoot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/AllocationCount.h"

namespace {

class ContactProbe : public engine::Behaviour {
public:
    long contacts = 0;
    void OnTriggerEnter(engine::Collider&) override { ++contacts; }
};

void BM_Triggers(benchmark::State& state) {
    const int bills = static_cast<int>(state.range(0));
    billfold_bench::GameBoot game;
    if (!game.Boot()) return state.SkipWithError("Main did not load");
    game.LoadLevel(38);
    std::vector<Transform*> movers;
    std::vector<ContactProbe*> probes;
    {
        engine::BuildScope scope;
        for (int i = 0; i < bills; ++i) {
            GameObject* bill = GameObject::Create("BenchBill");
            bill->transform().SetPosition(
                {static_cast<float>(i % 11) - 5.0f, 0.5f + 0.05f * static_cast<float>(i % 20), static_cast<float>(i % 50)});
            auto* box = bill->AddComponent<engine::BoxCollider>();
            box->size = {0.6f, 0.05f, 0.3f};
            box->isTrigger = true;
            bill->AddComponent<engine::Rigidbody>()->isKinematic = true;
            probes.push_back(bill->AddComponent<ContactProbe>());
            movers.push_back(&bill->transform());
        }
    }
    game.Step();
    auto& physics = game.engine().System<engine::PhysicsWorld>();
    auto stepOnce = [&] {
        // The bills run down the track at the run's pace and start over past its end.
        for (Transform* mover : movers) {
            Vector3 p = mover->position();
            p.z = p.z > 250.0f ? 0.0f : p.z + 0.5f;
            mover->SetPosition(p);
        }
        physics.Step(0.02f);
    };
    for (int i = 0; i < 600; ++i) stepOnce();  // every bill has been round the track once
    long contactsBefore = 0;
    for (const ContactProbe* probe : probes) contactsBefore += probe->contacts;
    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) stepOnce();
    const long allocations = billfold_bench::AllocationCount() - before;
    long contacts = 0;
    for (const ContactProbe* probe : probes) contacts += probe->contacts;
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["enters_per_step"] =
        benchmark::Counter(static_cast<double>(contacts - contactsBefore), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    if (contacts == 0) state.SkipWithError("no bill met a track object");
}
BENCHMARK(BM_Triggers)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
