// The common library's bulk paths: a frame of the conditionals module with
// many steps waiting, and saving many changed bound variables.
#include <benchmark/benchmark.h>

#include "support/CountingNew.inl"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/conditionals/Conditional.h"
#include "common/conditionals/ConditionalsModule.h"
#include "common/variables/IntVariable.h"
#include "common/variables/Var.h"
#include "common/variables/VariableTypes.h"
#include "platform/Prelude.h"
#include "platform/data/AssetDatabase.h"
#include "platform/prefs/FilePrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using Ambergrid::Modules::Conditional;
using Ambergrid::Modules::ConditionalsModule;

// One frame with `count` steps running: waits far in the future, with a tenth
// of them polling a condition each frame, as a busy scene's timers do.
void BM_ConditionalsUpdate(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    engine::Engine engine;
    engine::VirtualClock clock;
    const int count = static_cast<int>(state.range(0));
    int polled = 0;
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 0) {
            // The counter climbs from zero and the test asks for a negative value, so the
            // condition stays false and the step is polled again on each frame. With 10000 steps,
            // i % 10 == 0 picks 1000 of these and leaves 9000 waits.
            Conditional::If([&polled] { return ++polled < 0; }).Do([] {});
        } else {
            Conditional::Wait(1.0e6f).Do([] {});
        }
    }
    // One frame runs before the allocation count is read, so one-off work in the first tick stays
    // out of allocs_per_frame.
    engine.Tick(clock.Next());
    ConditionalsModule& module = *ConditionalsModule::Instance();
    const long before = billfold_bench::AllocationCount();
    for (auto _ : state) engine.Tick(clock.Next());
    const long allocations = billfold_bench::AllocationCount() - before;
    state.counters["running"] = static_cast<double>(module.RunningCount());
    // The total covers the whole loop and kAvgIterations divides it by the iterations: 500
    // allocations over 1000 frames report 0.5.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // A step that finished would leave later frames with less to do and make them look cheaper, so
    // a changed count fails the run.
    if (module.RunningCount() != count) state.SkipWithError("steps finished early");
}
BENCHMARK(BM_ConditionalsUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

// `count` bound int variables, every one changed, written to the preference
// file by one SavePrefs.
void BM_SavePrefs(benchmark::State& state) {
    namespace fs = std::filesystem;
    using namespace Ambergrid::Variables;
    const int count = static_cast<int>(state.range(0));
    // The process id keeps two benchmark processes running at once out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("billfold-bench-prefs-" + std::to_string(::getpid()));
    fs::create_directories(root / "Resources" / "Variables");
    for (int i = 0; i < count; ++i) {
        // The stream is a temporary that closes at the end of the statement, so each file is
        // complete before the variables are looked up below.
        std::ofstream(root / "Resources" / "Variables" / ("Bound" + std::to_string(i) + ".json"))
            << nlohmann::json{{"type", "IntVariable"}, {"bindToPrefs", true}, {"editorValue", 0}}.dump();
    }
    {
        // The engine lives in this inner block so that it is destroyed before the folder is
        // removed at the end.
        Debug::SetConsoleEnabled(false);
        engine::Engine engine;
        RegisterVariableTypes();
        engine::AssetDatabase::Current().SetRoot(root);
        engine::PlayerPrefs::Use(engine::FilePrefsStore::Open(root / "prefs.json"));
        Variable::Initialize();
        std::vector<IntVariable*> variables;
        for (int i = 0; i < count; ++i) variables.push_back(Var::Get<IntVariable>("Bound" + std::to_string(i)));
        int value = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // Files start at 0 and the first pass sets 1, the next 2, so each save finds every
            // variable holding a new value. Setting them is kept off the clock; only SavePrefs is
            // timed.
            ++value;
            for (IntVariable* variable : variables) variable->SetValue(value);
            state.ResumeTiming();
            Variable::SavePrefs();
        }
        if (variables.back()->IsDirty()) state.SkipWithError("a variable stayed dirty");
        // Only the last variable is checked, as a sample: after 3 passes its stored text must be
        // "3".
        if (engine::PlayerPrefs::GetString(variables.back()->PrefsKey()) != std::to_string(value))
            state.SkipWithError("the saved value is not the last one");
    }
    // With an error code remove_all reports failure there instead of throwing, so a leftover
    // folder does not end the program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}
BENCHMARK(BM_SavePrefs)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
