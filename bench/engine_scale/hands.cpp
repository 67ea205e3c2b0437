// The hand lists at scale: banking full hands (every bill leaves its list and
// goes back to the pool) and realigning a hand after bills left it. Both must
// cost in proportion to the bills they touch, not to its square.
#include <benchmark/benchmark.h>

#include "common/pooling/Pooler.h"
#include "platform/Prelude.h"
#include "platform/data/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "run/stack/Stack.h"
#include "run/state/GameManager.h"
#include "support/AllocationCount.h"

namespace {

constexpr const char* kBenchBill = "EngineScale.Bill";

// A bill as the game's template makes it: a renderer, a trigger box and its Stack.
void RegisterBill() {
    if (engine::Prefab::Find(kBenchBill) != nullptr) return;
    engine::Prefab::Register(kBenchBill, [] {
        GameObject* bill = GameObject::Create("Bill");
        bill->AddComponent<engine::MeshRenderer>();
        bill->AddComponent<engine::BoxCollider>()->isTrigger = true;
        bill->AddComponent<Stack>();
        return bill;
    });
}

struct HandsScene {
    GameManager* game = nullptr;
    Transform* leftBank = nullptr;
    Transform* rightBank = nullptr;
};

// A pool of `bills` bills and a game state with its holder and hand anchors.
HandsScene BuildHands(int bills) {
    RegisterBill();
    HandsScene scene;
    engine::BuildScope scope;
    auto* pool = GameObject::Create("Pooler")->AddComponent<Pooler>();
    pool->templateObject = engine::Prefab::Find(kBenchBill);
    pool->poolSize = bills + 16;
    GameObject* holder = GameObject::Create("PlayerHolder");
    Transform* left = &GameObject::Create("LeftHand", &holder->transform())->transform();
    Transform* right = &GameObject::Create("RightHand", &holder->transform())->transform();
    left->SetLocalPosition({-2.0f, 1.0f, 0.0f});
    right->SetLocalPosition({2.0f, 1.0f, 0.0f});
    scene.game = GameObject::Create("GameManager")->AddComponent<GameManager>();
    scene.game->playerHolder = &holder->transform();
    scene.game->leftHand = left;
    scene.game->rightHand = right;
    scene.game->moneyMat = engine::AssetDatabase::Current().CreateInstance<engine::Material>();
    scene.game->goldenMoneyMat = engine::AssetDatabase::Current().CreateInstance<engine::Material>();
    scene.leftBank = &GameObject::Create("LeftBank")->transform();
    scene.leftBank->SetPosition({-3.0f, 0.0f, 0.0f});
    scene.rightBank = &GameObject::Create("RightBank")->transform();
    scene.rightBank->SetPosition({3.0f, 0.0f, 0.0f});
    return scene;
}

void BM_ClearHands(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    const int bills = static_cast<int>(state.range(0));
    HandsScene scene = BuildHands(bills);
    engine.Tick(1.0f / 60.0f);  // the game state's start shares out the start stack
    scene.game->TransferToBank(*scene.leftBank);
    scene.game->TransferToBank(*scene.rightBank);

    long banked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.game->CreateStacks(bills / 2, bills - bills / 2, true);
        state.ResumeTiming();
        scene.game->TransferToBank(*scene.leftBank);
        scene.game->TransferToBank(*scene.rightBank);
        banked += bills - scene.game->totalCount;
    }
    if (scene.game->totalCount != 0 || !StackHandler::leftHandStackList.empty())
        state.SkipWithError("the hands were not emptied");
    state.SetComplexityN(state.range(0));
    state.counters["bills_per_clear"] =
        benchmark::Counter(static_cast<double>(banked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClearHands)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// A hand of `bills` bills realigned after its bottom bill left it, as an
// obstacle does after knocking a bill out of the middle of a stack.
void BM_ReArrangeHand(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    const int bills = static_cast<int>(state.range(0));
    HandsScene scene = BuildHands(bills);
    engine.Tick(1.0f / 60.0f);
    scene.game->TransferToBank(*scene.leftBank);
    scene.game->TransferToBank(*scene.rightBank);
    scene.game->CreateStacks(bills, 0, true);

    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) {
        state.PauseTiming();
        // The bottom bill goes to the top: every other bill's slot is one too high.
        StackHandler::HandList& hand = StackHandler::leftHandStackList;
        const Ref<Stack> bottom = hand.front();
        hand.erase(hand.begin());
        hand.push_back(bottom);
        state.ResumeTiming();
        scene.game->ReArrangeStacks(PlayerChar::Left);
    }
    const long allocations = billfold_bench::AllocationCount() - before;
    if (StackHandler::leftHandStackList.back()->stackIndex != bills - 1)
        state.SkipWithError("the hand was not realigned");
    state.SetComplexityN(state.range(0));
    state.counters["allocs_per_rearrange"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReArrangeHand)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
