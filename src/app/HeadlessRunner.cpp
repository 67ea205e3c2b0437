#include "app/HeadlessRunner.h"

#include <chrono>

#include <fmt/format.h>

#include "app/AppBoot.h"
#include "platform/Prelude.h"

int RunHeadless(const AppOptions& options) {
    engine::EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    engine::Engine engine(engineOptions);
    if (!ConfigureEngine(engine, options)) return 1;
    engine::VirtualClock clock(1.0f / 60.0f);
    const auto started = std::chrono::steady_clock::now();
    int frame = 0;
    for (; frame < options.frames && !engine.quitRequested(); ++frame) engine.Tick(clock.Next());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    engine::Debug::Log(fmt::format("headless: {} frames ({:.1f} s of game time) in {:.3f} s", frame,
                                   engine::Time::time(), seconds));
    return 0;
}
