// One fixed physics step of a run holding 1,000 bills in the hands: two stacks
// of trigger bills, 0.1 apart, under the hands of a couple that runs forward,
// and a gate ahead whose listener counts the bills passing through it. The
// couple goes back to the start after each pass, so the measured steps include
// the stack entering and leaving the gate as well as the long stretches between.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Prelude.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "run/stack/Stack.h"
#include "support/AllocationCount.h"

namespace {

class GateCounter : public engine::Behaviour {
public:
    long enters = 0;
    long exits = 0;
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    void OnTriggerExit(engine::Collider&) override { ++exits; }
};

constexpr float kRunSpeed = 10.0f;   // units per second
constexpr float kGateZ = 20.0f;
constexpr float kPassLength = 30.0f;  // back to the start once the stack is past the gate

struct RunScene {
    Transform* couple = nullptr;
    std::vector<engine::Collider*> bills;
    GateCounter* gate = nullptr;
};

RunScene BuildRun(int bills) {
    RunScene scene;
    engine::BuildScope scope;
    GameObject* couple = GameObject::Create("PlayerHolder");
    scene.couple = &couple->transform();
    Transform* hands[2] = {&GameObject::Create("LeftHand", scene.couple)->transform(),
                           &GameObject::Create("RightHand", scene.couple)->transform()};
    hands[0]->SetLocalPosition({-1.5f, 1.0f, 0.0f});
    hands[1]->SetLocalPosition({1.5f, 1.0f, 0.0f});
    for (int i = 0; i < bills; ++i) {
        const int side = i % 2;
        GameObject* bill = GameObject::Create("Bill", hands[side]);
        bill->transform().SetLocalPosition({0.0f, 0.1f * static_cast<float>(i / 2), 0.0f});
        if (side == 1) bill->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
        bill->AddComponent<Stack>();
        auto* box = bill->AddComponent<engine::BoxCollider>();
        box->size = {1.0f, 1.0f, 0.5f};
        box->isTrigger = true;
        scene.bills.push_back(box);
    }
    // A gate serving the left hand, tall enough for the whole stack.
    GameObject* gate = GameObject::Create("Gate");
    gate->transform().SetPosition({-1.5f, 0.0f, kGateZ});
    auto* gateBox = gate->AddComponent<engine::BoxCollider>();
    gateBox->size = {2.5f, 200.0f, 0.2f};
    gateBox->isTrigger = true;
    scene.gate = gate->AddComponent<GateCounter>();
    return scene;
}

void BM_StackedBillsStep(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    RunScene scene = BuildRun(static_cast<int>(state.range(0)));
    auto& physics = engine.System<engine::PhysicsWorld>();

    float z = 0.0f;
    auto runAndStep = [&] {
        z += kRunSpeed * 0.02f;
        if (z > kPassLength) {
            z = 0.0f;
            scene.couple->SetPosition({0.0f, 0.0f, z});
            for (engine::Collider* bill : scene.bills) bill->ResetSweep();
        } else {
            scene.couple->SetPosition({0.0f, 0.0f, z});
        }
        physics.Step(0.02f);
    };
    // Two passes reach the steady state (pair storage at its largest).
    for (int i = 0; i < 2 * static_cast<int>(kPassLength / (kRunSpeed * 0.02f)) + 2; ++i) runAndStep();

    const long entersBefore = scene.gate->enters;
    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) runAndStep();
    const long allocations = billfold_bench::AllocationCount() - before;

    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["gate_enters_per_step"] = benchmark::Counter(
        static_cast<double>(scene.gate->enters - entersBefore), benchmark::Counter::kAvgIterations);
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StackedBillsStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
