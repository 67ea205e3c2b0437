#include "app/HeadlessRunner.h"

#include <chrono>
#include <iostream>

#include <fmt/format.h>

#include "app/AppBoot.h"
#include "app/ExitCode.h"
#include "app/FrameStats.h"
#include "platform/Prelude.h"

int RunHeadless(const AppOptions& options) {
    using SteadyClock = std::chrono::steady_clock;
    engine::EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    engine::frontend::FrameStats stats;
    {
        engine::Engine engine(engineOptions);
        if (!ConfigureEngine(engine, options)) return kExitBadInput;
        BootGame(engine);
        engine::VirtualClock clock(1.0f / 60.0f);
        const auto started = SteadyClock::now();
        int frame = 0;
        for (; frame < options.frames && !engine.quitRequested(); ++frame) {
            const auto start = SteadyClock::now();
            engine.Tick(clock.Next());
            // Only what a frame costs the machine: the clock is virtual.
            if (options.stats) {
                const double work = std::chrono::duration<double>(SteadyClock::now() - start).count();
                stats.Add(work, work);
            }
        }
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        engine::Debug::Log(fmt::format("headless: {} frames ({:.1f} s of game time) in {:.3f} s", frame,
                                       engine::Time::time(), seconds));
    }
    if (options.stats) std::cout << stats.WorkSummary() << std::endl;
    return kExitDone;
}
