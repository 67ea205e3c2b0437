/*
 * Turns the command line into one run mode and returns that mode's exit code. Options write
 * straight into AppOptions or into locals of main, and validators and needs/excludes rules reject
 * bad values and pairs while parsing, before any mode starts. The modes are then tested in a fixed
 * order and the first match returns, with the plain headless run as the last resort. Builds with
 * BILLFOLD_WINDOW add screenshot and window modes between autoplay and replay, and check their
 * option pairs by hand.
 */
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/AppBoot.h"
#include "app/AppOptions.h"
#include "app/ExitCode.h"
#include "app/HeadlessRunner.h"
#include "app/pictures/BalanceReport.h"
#include "app/pictures/LevelPreview.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

#ifdef BILLFOLD_WINDOW
#include "app/window/WindowRunner.h"
#endif

namespace {

// A whole number within [min, max], said in words when it is not: the
// library's own range check prints the type's limits, 309 digits for a double.
CLI::Validator WholeNumber(std::int64_t min, std::int64_t max) {
    // CLI11 takes an empty string as acceptance and anything else as the error text. The limits
    // are captured by value because the validator is used after this function has returned.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            std::int64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // The whole text has to be consumed: "12x" parses as 12 but stops before the end, so
            // it is refused. Empty text and numbers too large for 64 bits come back as errors, so
            // the range test sees real values.
            if (error != std::errc() || stop != end || value < min || value > max) {
                return fmt::format("wants a whole number from {} to {}, not \"{}\"", min, max, text);
            }
            return {};
        },
        fmt::format("{}..{}", min, max));
}

// Seconds above 0, said in words when they are not.
CLI::Validator PositiveSeconds(double max) {
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // Written as !(value > 0.0) so that "nan", which from_chars accepts, is refused as
            // well; "inf" fails the upper limit.
            if (error != std::errc() || stop != end || !(value > 0.0) || value > max) {
                return fmt::format("wants seconds above 0 and at most {}, not \"{}\"", max, text);
            }
            return {};
        },
        "SECONDS");
}

// The library's messages may run over several lines; ours take one.
std::string OneLine(std::string text) {
    // Each break becomes one space, so a CR LF pair turns into two; spaces left at the end are
    // then dropped.
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Billfold: a portrait-mode arcade runner. A couple runs down a track carrying stacks of banknotes."};
    app.footer(kExitCodeHelp);
    // CLI11 keeps references to the bound variables and fills them during parse, so they have to
    // outlive that call.
    AppOptions options;
    bool showVersion = false;
    app.add_flag("--version", showVersion, "Print the version and exit");
    app.add_flag("--headless", options.headless, "Run without a window on the virtual clock (60 Hz)");
    app.add_option("--frames", options.frames, "Frames to run headless")
        ->check(WholeNumber(0, std::numeric_limits<int>::max()));
    app.add_option("--seed", options.seed, "Seed of the engine's random generator")
        ->check(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()));
    app.add_option("--prefs", options.prefsFile, "Preference store file (default: $XDG_DATA_HOME/billfold/prefs.json)");
    app.add_option("--data-dir", options.dataDir, "Folder for logs and analytics (default: $XDG_DATA_HOME/billfold)");
    app.add_option("--assets", options.assetsDir, "Root folder of the game's assets");
    app.add_option("--remote-config", options.remoteConfigFile, "JSON file of remote tuning values");
    app.add_option("--ads", options.adsOutcome, "Outcome of simulated ads: finish, skip, fail or none")
        ->check(CLI::IsMember({"finish", "skip", "fail", "none"}));
    // ---- autoplay ----
    CLI::Option* autoplay = app.add_flag(
        "--autoplay", options.autoplay,
        "Let the bot play headless on the virtual clock as fast as it can, then exit (0 done, 1 a level did not end in time)");
    // An option that needs `autoplay` is a parse error without --autoplay, rather than being
    // silently ignored.
    app.add_option("--levels", options.levels, "Levels the bot plays (default 1)")
        ->check(WholeNumber(1, 100000))
        ->needs(autoplay);
    app.add_option("--start-level", options.startLevel, "Set the level counter before the first level, as if reached")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()))
        ->needs(autoplay);
    app.add_option("--report", options.reportFile, "Write the run report (JSON) to this file")->needs(autoplay);
    app.add_option("--max-sim-seconds", options.maxSimSeconds,
                   "Simulated seconds a level may take before the run stops with 1 (default 600)")
        ->check(PositiveSeconds(1.0e7))
        ->needs(autoplay);
    // Autoplay ends when its levels do, so a frame count would contradict it. get_option throws
    // for an unknown name, so --frames must be registered before this line.
    autoplay->excludes(app.get_option("--frames"));
    app.add_flag("--mute", options.mute, "No sound this run, whatever the sound switch says");
    app.add_option("--audio-out", options.audioOutFile,
                   "Headless: render the run's sound offline to this WAV file (16-bit mono, 44.1 kHz)")
        ->needs(app.get_option("--headless"));
    bool validateAssets = false;
    app.add_flag("--validate-assets", validateAssets, "Check every asset under the asset root and exit (0: all valid, 2: not)");
    app.add_flag("--stats", options.stats,
                 "Print frames, mean and 99th-percentile frame time at the end (headless: the work of each simulated frame)");
    // ---- record and replay ----
    CLI::Option* record = app.add_option(
        "--record", options.recordFile,
        "Record the session (start state, every frame's input, where it ended) to this file for --replay");
    CLI::Option* replayOption = app.add_option(
        "--replay", options.replayFile,
        "Play a --record file back (with --headless: without a window); exit 0 when it ends as recorded, 3 when not");
    replayOption->excludes(record)->excludes(autoplay);
    // A recording carries its own start state and input, so options that would change the run's
    // starting conditions are refused next to it.
    for (const char* name : {"--frames", "--seed", "--prefs", "--remote-config", "--ads"}) {
        replayOption->excludes(app.get_option(name));
    }
    // ---- end of record and replay ----
    // ---- level preview and balance report ----
    CLI::Option* out = app.add_option("--out", options.outFile,
                                      "Where --level-preview writes its PNG, or the folder of --balance-compare's plots");
    CLI::Option* preview =
        app.add_option("--level-preview", options.levelPreview,
                       "Draw level N's layout from above to the PNG of --out without playing it, and exit")
            ->check(WholeNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            ->needs(out);
    app.add_option("--balance-report", options.balanceReportDir,
                   "Write the run report and a PNG plot per level figure (wallet, money, bills, upgrades, room items, "
                   "houses sold, ads) into this folder")
        ->needs(autoplay);
    CLI::Option* compare =
        app.add_option("--balance-compare", options.balanceCompare,
                       "Plot two --balance-report runs (their report.json or folder) on one chart each into --out")
            ->expected(2)
            ->needs(out);
    // Together with the next line this rules out each pair of preview, compare and autoplay, so
    // the order in which they are tested after parsing does not matter.
    preview->excludes(autoplay)->excludes(compare);
    compare->excludes(autoplay);
    // ---- end of level preview and balance report ----
#ifdef BILLFOLD_WINDOW
    // ---- window front end (issue 9) ----
    ScreenshotOptions screenshot;
    // In builds without the window these options are not registered, so passing one is a parse
    // error and ends with kExitBadInput.
    WindowOptions window;
    std::string size;
    app.add_option("--screenshot", screenshot.file, "Run a named moment (--shot), draw it and write it to this PNG file");
    app.add_option("--shot", screenshot.shot, "Named moment for --screenshot or to play in the window (e.g. demo)");
    app.add_option("--size", size, "Picture or window size WxH (default 540x960)");
#endif
    try {
        // Help requests arrive as exceptions derived from ParseError, so their handlers must come
        // first; otherwise --help would be reported as bad input. Other parse errors return
        // kExitBadInput in place of CLI11's own codes.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "billfold: " << OneLine(e.what()) << " (see --help)\n";
        return kExitBadInput;
    }

    if (showVersion) {
        std::cout << "billfold " << engine::Application::version() << "\n";
        return kExitDone;
    }
    // No rule excludes this flag from the modes below, so its place here is what makes it win when
    // combined with them.
    if (validateAssets) return ValidateAssetsCommand(options);
    if (options.levelPreview) return LevelPreviewCommand(options);
    if (!options.balanceCompare.empty()) return BalanceCompareCommand(options);
    if (options.autoplay) return RunAutoplay(options);
    CaptureHandler replayCaptures;  // a window recording's ad overlay presses, played without a window
#ifdef BILLFOLD_WINDOW
    // Without window support the handler stays default-constructed and is passed to RunReplay like
    // that.
    replayCaptures = OverlayCaptureHandler();
#endif
#ifdef BILLFOLD_WINDOW
    {
        int width = 540, height = 960;
        // The defaults stand when --size is absent. The check comes before the choice of mode, so
        // a malformed size is refused even if the run then turns out headless.
        if (!size.empty() && !ParseSize(size, width, height)) {
            std::cerr << "billfold: --size wants WxH between 16x16 and 8192x8192, not \"" << size << "\"\n";
            return kExitBadInput;
        }
        // Tells a --frames that was typed from the default in `options`: a screenshot keeps its
        // own default without it, and a window gets 0.
        const bool framesGiven = app.get_option("--frames")->count() > 0;
        if (!screenshot.file.empty()) {
            if (options.recordFile || options.replayFile) {
                std::cerr << "billfold: --screenshot takes no --record or --replay\n";
                return kExitBadInput;
            }
            if (screenshot.shot.empty()) {
                std::cerr << "billfold: --screenshot needs --shot NAME\n";
                return kExitBadInput;
            }
            screenshot.width = width;
            screenshot.height = height;
            if (framesGiven) screenshot.frames = options.frames;
            screenshot.stats = options.stats;
            // Returns before the display test, so a screenshot does not depend on DISPLAY or
            // WAYLAND_DISPLAY.
            return RunScreenshot(options, screenshot);
        }
        if (!screenshot.shot.empty() && (options.recordFile || options.replayFile)) {
            std::cerr << "billfold: a shot is not the game: --shot takes no --record or --replay\n";
            return kExitBadInput;
        }
        const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
        // A named shot goes to the window runner even when no display variable is set. Without a
        // shot or a display, control falls through to the replay or headless run below, as it does
        // with --headless.
        if (!options.headless && (display || !screenshot.shot.empty())) {
            window.width = width;
            window.height = height;
            window.shot = screenshot.shot;
            // Engine::Current() is evaluated when RunWindow calls this, not here, so it finds the
            // engine that is current at that time.
            window.boot = [] { BootGame(engine::Engine::Current()); };
            window.frames = framesGiven ? options.frames : 0;
            window.stats = options.stats;
            return RunWindow(options, window);
        }
    }
    // ---- end of the window front end ----
#endif
    // Reached when no window was chosen; with a window, the replay file travels to RunWindow
    // inside `options`.
    if (options.replayFile) return RunReplay(options, replayCaptures);
    return RunHeadless(options);
}
