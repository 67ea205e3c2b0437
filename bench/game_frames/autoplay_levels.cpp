// Levels 1 to 10 played headless by the autoplay bot, in process, as
// `billfold --headless --autoplay --levels 10` plays them: how many simulated
// seconds the machine gets through in one wall second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "autoplay/AnalyticsCounter.h"
#include "autoplay/AutoplayBot.h"
#include "content/scenes/SceneNames.h"
#include "game_frames/GameBoot.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace {

void BM_AutoplayLevels(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double simulated = 0.0;
    double wall = 0.0;
    int levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets a fresh game with its own folder, built off the clock, so no
        // progress carries over from the one before.
        auto game = std::make_unique<billfold_bench::GameBoot>();
        auto analytics = autoplay::InstallAnalyticsCounter();
        autoplay::AutoplayOptions options;
        options.levels = 10;
        options.startLevel = 1;
        autoplay::AutoplayBot bot(options, game->pointer(), analytics, nullptr);
        // The scene is requested directly, not through GameBoot::Boot, which would step frames
        // without giving the bot its turn.
        engine::SceneManager::LoadScene(kBootScene);
        state.ResumeTiming();
        const auto started = Clock::now();
        // A timeout or a quit request also ends the loop, but only done() counts as success below.
        while (!bot.done() && !bot.timedOut() && !game->engine().quitRequested()) {
            bot.BeforeFrame();
            game->Step();
        }
        wall += std::chrono::duration<double>(Clock::now() - started).count();
        // Simulated time is read before the game is torn down.
        simulated += engine::Time::unscaledTimeAsDouble();
        levels += bot.levelsPlayed();
        state.PauseTiming();
        const bool finished = bot.done();
        game.reset();
        state.ResumeTiming();
        if (!finished) return state.SkipWithError("the bot did not complete the ten levels");
    }
    // The wall time covers just the frame loops: 300 simulated seconds in 2 wall seconds would
    // give 150.
    state.counters["sim_speedup"] = simulated / wall;
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    // An average per iteration: 30 levels over 3 iterations report 10.
    state.counters["levels"] = static_cast<double>(levels) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayLevels)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
