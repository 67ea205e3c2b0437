#include "app/HeadlessRunner.h"

#include <chrono>
#include <iostream>
#include <optional>

#include <fmt/format.h>

#include "app/AppBoot.h"
#include "app/ExitCode.h"
#include "app/audio/AudioOut.h"
#include "app/FrameStats.h"
#include "autoplay/AnalyticsCounter.h"
#include "autoplay/AutoplayBot.h"
#include "platform/Prelude.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"

int RunHeadless(const AppOptions& options) {
    using SteadyClock = std::chrono::steady_clock;
    engine::EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    engine::frontend::FrameStats stats;
    {
        engine::Engine engine(engineOptions);
        if (!ConfigureEngine(engine, options)) return kExitBadInput;
        std::optional<AudioOut> audioOut;
        if (options.audioOutFile) audioOut.emplace(*options.audioOutFile);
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
        if (audioOut && !audioOut->Write(engine::AudioSystem::Now())) return kExitRunFailed;
    }
    if (options.stats) std::cout << stats.WorkSummary() << std::endl;
    return kExitDone;
}

int RunAutoplay(const AppOptions& options) {
    using SteadyClock = std::chrono::steady_clock;
    engine::EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    autoplay::AutoplayOptions botOptions;
    botOptions.levels = options.levels;
    botOptions.startLevel = options.startLevel;
    botOptions.maxSimSeconds = options.maxSimSeconds;
    autoplay::RunReport report;
    bool timedOut = false;
    bool quitEarly = false;
    int stoppedAt = 0;
    std::string doing;
    {
        engine::Engine engine(engineOptions);
        if (!ConfigureEngine(engine, options)) return kExitBadInput;
        auto analytics = autoplay::InstallAnalyticsCounter();
        engine::VirtualInput& input = engine.System<engine::InputSystem>().virtualInput();
        // The portrait reference screen, as a phone would have it.
        input.SetScreen(1080, 1920, 400.0f);
        autoplay::AutoplayBot bot(botOptions, input, analytics, &std::cerr);
        std::optional<AudioOut> audioOut;
        if (options.audioOutFile) audioOut.emplace(*options.audioOutFile);
        BootGame(engine);
        engine::VirtualClock clock(1.0f / 60.0f);
        const auto started = SteadyClock::now();
        while (!bot.done() && !bot.timedOut() && !engine.quitRequested()) {
            bot.BeforeFrame();
            engine.Tick(clock.Next());
        }
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        timedOut = bot.timedOut();
        quitEarly = !bot.done() && !timedOut;
        stoppedAt = bot.currentLevel();
        doing = bot.Doing();
        report = bot.Report(engineOptions.seed, seconds);
        if (audioOut && !audioOut->Write(engine::AudioSystem::Now())) return kExitRunFailed;
    }
    if (timedOut) {
        std::cerr << fmt::format("billfold: level {} did not end within {} simulated seconds (bot: {})\n",
                                 stoppedAt, options.maxSimSeconds, doing);
    }
    if (quitEarly) std::cerr << fmt::format("billfold: the game quit during level {}\n", stoppedAt);
    if (options.reportFile) {
        std::string error;
        if (!report.Write(*options.reportFile, error)) {
            std::cerr << "billfold: --report: " << error << "\n";
            return kExitRunFailed;
        }
        std::cerr << "autoplay: report written to " << *options.reportFile << "\n";
    }
    return timedOut || quitEarly ? kExitRunFailed : kExitDone;
}
