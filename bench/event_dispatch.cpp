// One event to N listeners: through our bus (a pooled event, the context and
// channel lookup, priority-ordered listeners) and through boost::signals2, the
// signal library a C++ developer would otherwise reach for. Both sides call the
// same member function on the same listener objects.
#include <benchmark/benchmark.h>

#include "support/CountingNew.inl"

#include <boost/signals2.hpp>
#include <memory>
#include <vector>

#include "common/events/EventManager.h"
#include "common/events/PayloadEvent.h"
#include "platform/Prelude.h"

namespace {

class CoinsCollected : public Events::PayloadEvent<CoinsCollected, int> {};

constexpr int kChannel = 3;

// A plain listener object, so neither side pays for anything but the call.
class Wallet {
public:
    void OnCoins(CoinsCollected& evt) { total += evt.value; }
    void OnCoinsSignal(int coins) { total += coins; }
    long total = 0;
};

void ReportAllocations(benchmark::State& state, long allocations) {
    state.counters["allocs_per_send"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_Dispatch_Billfold(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    const int listeners = static_cast<int>(state.range(0));
    // The context is an engine object, as a level's event assets are; others
    // sit on the bus beside it so the lookup is not a one-entry map.
    GameObject* source = GameObject::Create("Source");
    std::vector<GameObject*> others;
    for (int i = 0; i < 32; ++i) others.push_back(GameObject::Create("Other"));
    std::vector<Wallet> wallets(static_cast<std::size_t>(listeners));
    for (Wallet& wallet : wallets) {
        Events::EventManager::AddListener(Events::Listener<CoinsCollected>(&wallet, &Wallet::OnCoins),
                                          Events::Priority::Normal, Events::Context(source), kChannel);
    }
    Wallet stranger;
    for (GameObject* other : others) {
        Events::EventManager::AddListener(Events::Listener<CoinsCollected>(&stranger, &Wallet::OnCoins),
                                          Events::Priority::Normal, Events::Context(other), kChannel);
    }
    CoinsCollected::Get(0)->Dispose();  // the pool holds one event from here on

    const long before = billfold_bench::AllocationCount();
    int coins = 0;
    for (auto _ : state) {
        CoinsCollected* evt = CoinsCollected::Get(++coins & 7);
        Events::EventManager::SendEvent(evt, Events::Context(source), kChannel);
        evt->Dispose();
    }
    ReportAllocations(state, billfold_bench::AllocationCount() - before);
    long total = 0;
    for (const Wallet& wallet : wallets) total += wallet.total;
    benchmark::DoNotOptimize(total);
    if (total == 0 || stranger.total != 0) state.SkipWithError("the event went astray");
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_Dispatch_Billfold)->Arg(1)->Arg(10)->Arg(100);

void BM_Dispatch_Signals2(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    // Signals2 has no contexts or channels: the caller holds the signal, so
    // this side skips the lookup our bus pays for.
    boost::signals2::signal<void(int)> signal;
    std::vector<Wallet> wallets(static_cast<std::size_t>(listeners));
    for (Wallet& wallet : wallets) signal.connect([&wallet](int coins) { wallet.OnCoinsSignal(coins); });

    const long before = billfold_bench::AllocationCount();
    int coins = 0;
    for (auto _ : state) {
        signal(++coins & 7);
    }
    ReportAllocations(state, billfold_bench::AllocationCount() - before);
    long total = 0;
    for (const Wallet& wallet : wallets) total += wallet.total;
    benchmark::DoNotOptimize(total);
    if (total == 0) state.SkipWithError("the signal reached nobody");
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(BM_Dispatch_Signals2)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
