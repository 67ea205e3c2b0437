/*
 * Runs the game without a window in three ways: for a number of frames, with a bot playing, or
 * from a recording. Each run configures an engine inside an inner block, attaches its audio
 * recorder and input source before BootGame, ticks in a loop, and collects its results while the
 * engine still exists. The exit code is then made from what the run and its output files gave. The
 * input source is held by raw pointer, so it is reset to null before the recorder or player behind
 * it is destroyed.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <iostream>
#include <optional>

#include <fmt/format.h>

#include "app/AppBoot.h"
#include "app/ExitCode.h"
#include "app/audio/AudioOut.h"
#include "app/FrameStats.h"
#include "app/pictures/BalanceReport.h"
#include "app/Replays.h"
#include "autoplay/AnalyticsCounter.h"
#include "autoplay/AutoplayBot.h"
#include "platform/Prelude.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualInput.h"

namespace {
using SteadyClock = std::chrono::steady_clock;
}  // namespace

int RunHeadless(const AppOptions& options) {
    engine::EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    engine::frontend::FrameStats stats;
    {
        engine::Engine engine(engineOptions);
        if (!ConfigureEngine(engine, options)) return kExitBadInput;
        // Installed after the engine is configured and before the game boots, so sounds of the
        // very first frame are caught too.
        std::optional<AudioOut> audioOut;
        if (options.audioOutFile) audioOut.emplace(*options.audioOutFile);
        engine::InputSystem& inputSystem = engine.System<engine::InputSystem>();
        // ---- --record ----
        const auto recorder = StartRecording(options, engineOptions.seed, inputSystem.virtualInput());
        // The recorder is built around the virtual input and now stands in its place, so what the
        // game reads passes through it.
        if (recorder) inputSystem.SetSource(recorder.get());
        // ----
        BootGame(engine);
        engine::VirtualClock clock(1.0f / 60.0f);
        const auto started = SteadyClock::now();
        int frame = 0;
        // The quit request is checked before each tick, so `frame` ends as the number of ticks
        // really run. The default 600 frames at 1/60 s make 10 s of game time.
        for (; frame < options.frames && !engine.quitRequested(); ++frame) {
            const auto start = SteadyClock::now();
            engine.Tick(clock.Next());
            // Only what a frame costs the machine: the clock is virtual.
            if (options.stats) {
                const double work = std::chrono::duration<double>(SteadyClock::now() - start).count();
                // The work time goes into both lists because the frame count is taken from the
                // interval list.
                stats.Add(work, work);
            }
        }
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        engine::Debug::Log(fmt::format("headless: {} frames ({:.1f} s of game time) in {:.3f} s", frame,
                                       engine::Time::time(), seconds));
        // The result is kept rather than returned at once, so a recording that cannot be written
        // does not stop the sound file from being tried.
        const bool recorded = FinishRecording(options, recorder.get());
        inputSystem.SetSource(nullptr);
        if (audioOut && !audioOut->Write(engine::AudioSystem::Now())) return kExitRunFailed;
        if (!recorded) return kExitRunFailed;
    }
    if (options.stats) std::cout << stats.WorkSummary() << std::endl;
    return kExitDone;
}

int RunAutoplay(const AppOptions& options) {
    engine::EngineOptions engineOptions;
    if (options.seed) engineOptions.seed = *options.seed;
    autoplay::AutoplayOptions botOptions;
    botOptions.levels = options.levels;
    botOptions.startLevel = options.startLevel;
    botOptions.maxSimSeconds = options.maxSimSeconds;
    // These outlive the engine: they are filled just before it goes and used afterwards for the
    // messages, the report files and the exit code.
    autoplay::RunReport report;
    bool timedOut = false;
    bool quitEarly = false;
    int stoppedAt = 0;
    std::string doing;
    bool recorded = true;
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
        // ---- --record: the bot's input as the game reads it ----
        engine::InputSystem& inputSystem = engine.System<engine::InputSystem>();
        const auto recorder = StartRecording(options, engineOptions.seed, input);
        if (recorder) inputSystem.SetSource(recorder.get());
        // ----
        BootGame(engine);
        engine::VirtualClock clock(1.0f / 60.0f);
        const auto started = SteadyClock::now();
        // The frame limit of the options plays no part here; the loop ends when the bot is done,
        // when it has timed out, or when the game quits. The bot acts before the tick so that its
        // input is in place when that frame reads it.
        while (!bot.done() && !bot.timedOut() && !engine.quitRequested()) {
            bot.BeforeFrame();
            engine.Tick(clock.Next());
        }
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        timedOut = bot.timedOut();
        // With the bot neither done nor timed out, a quit request is the only way the loop can
        // have ended.
        quitEarly = !bot.done() && !timedOut;
        stoppedAt = bot.currentLevel();
        doing = bot.Doing();
        report = bot.Report(engineOptions.seed, seconds);
        // Kept also when the run failed: that is the session worth a look.
        recorded = FinishRecording(options, recorder.get());
        inputSystem.SetSource(nullptr);
        if (audioOut && !audioOut->Write(engine::AudioSystem::Now())) return kExitRunFailed;
    }
    // A timeout or an early quit is only reported here. The run report and the balance report are
    // still written, and the failure shows in the exit code at the end.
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
    if (!WriteBalanceReport(options, report)) return kExitRunFailed;
    if (!recorded) return kExitRunFailed;
    return timedOut || quitEarly ? kExitRunFailed : kExitDone;
}

int RunReplay(const AppOptions& options, const CaptureHandler& captures) {
    // Declared outside the engine's block so that the sandbox, whose files the engine is
    // configured with, outlives it.
    ReplayBoot boot;
    if (const auto refused = PrepareReplay(options, boot)) return *refused;
    // Refused before any engine is built: calling an empty handler in the loop below would throw.
    if (!captures && HasCaptures(boot.recording)) {
        std::cerr << "billfold: --replay: \"" << *options.replayFile
                  << "\" holds presses on the window's ad overlay, which this build has not got\n";
        return kExitBadInput;
    }
    engine::EngineOptions engineOptions;
    engineOptions.seed = boot.recording.seed;
    int verdict = kExitDone;
    {
        engine::Engine engine(engineOptions);
        // Takes the options prepared from the recording, not those of the command line, which
        // still decide about the audio file.
        if (!ConfigureEngine(engine, boot.options)) return kExitBadInput;
        if (const auto refused = CheckReplayAssets(boot)) return *refused;
        std::optional<AudioOut> audioOut;
        if (options.audioOutFile) audioOut.emplace(*options.audioOutFile);
        replay::Player player(boot.recording);
        engine::InputSystem& inputSystem = engine.System<engine::InputSystem>();
        inputSystem.SetSource(&player);
        BootGame(engine);
        const auto started = SteadyClock::now();
        while (!player.done() && !engine.quitRequested()) {
            // The step comes from the player instead of a virtual clock, so each tick gets the
            // length the player gives for that frame. Its captures are handed over before the
            // tick.
            const float step = player.BeginFrame();
            if (!player.captures().empty()) captures(player.captures());
            engine.Tick(step);
        }
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - started).count();
        engine::Debug::Log(fmt::format("replay: {} frames in {:.3f} s", player.played(), seconds));
        // Has to run before the block closes, since it compares the game's current outcome with
        // the recorded one.
        verdict = ReplayVerdict(boot, player);
        inputSystem.SetSource(nullptr);
        // A sound file that cannot be written wins over the verdict: the run then returns 1 even
        // if the replay differed.
        if (audioOut && !audioOut->Write(engine::AudioSystem::Now())) return kExitRunFailed;
    }
    return verdict;
}
