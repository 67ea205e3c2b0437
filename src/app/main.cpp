#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/AppBoot.h"
#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Application.h"

#ifdef BILLFOLD_WINDOW
#include <cstdlib>
#include <string>

#include "app/window/WindowRunner.h"
#endif

int main(int argc, char** argv) {
    CLI::App app{"Billfold: a portrait-mode arcade runner. A couple runs down a track carrying stacks of banknotes."};
    AppOptions options;
    bool showVersion = false;
    app.add_flag("--version", showVersion, "Print the version and exit");
    app.add_flag("--headless", options.headless, "Run without a window on the virtual clock (60 Hz)");
    app.add_option("--frames", options.frames, "Frames to run headless")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the engine's random generator");
    app.add_option("--prefs", options.prefsFile, "Preference store file (default: $XDG_DATA_HOME/billfold/prefs.json)");
    app.add_option("--data-dir", options.dataDir, "Folder for logs and analytics (default: $XDG_DATA_HOME/billfold)");
    app.add_option("--assets", options.assetsDir, "Root folder of the game's assets");
    app.add_option("--remote-config", options.remoteConfigFile, "JSON file of remote tuning values");
    app.add_option("--ads", options.adsOutcome, "Outcome of simulated ads: finish, skip, fail or none")
        ->check(CLI::IsMember({"finish", "skip", "fail", "none"}));
    bool validateAssets = false;
    app.add_flag("--validate-assets", validateAssets, "Check every asset under the asset root and exit (0: all valid)");
#ifdef BILLFOLD_WINDOW
    // ---- window front end (issue 9) ----
    ScreenshotOptions screenshot;
    WindowOptions window;
    std::string size;
    bool stats = false;
    app.add_option("--screenshot", screenshot.file, "Run a named moment (--shot), draw it and write it to this PNG file");
    app.add_option("--shot", screenshot.shot, "Named moment for --screenshot or to play in the window (e.g. demo)");
    app.add_option("--size", size, "Picture or window size WxH (default 540x960)");
    app.add_flag("--stats", stats, "Print frames, mean and 99th-percentile frame time at the end");
#endif
    CLI11_PARSE(app, argc, argv);

    if (showVersion) {
        std::cout << "billfold " << engine::Application::version() << "\n";
        return EXIT_SUCCESS;
    }
    if (validateAssets) return ValidateAssetsCommand(options);
#ifdef BILLFOLD_WINDOW
    {
        int width = 540, height = 960;
        if (!size.empty() && !ParseSize(size, width, height)) {
            std::cerr << "billfold: --size wants WxH between 16x16 and 8192x8192, not \"" << size << "\"\n";
            return 2;
        }
        const bool framesGiven = app.get_option("--frames")->count() > 0;
        if (!screenshot.file.empty()) {
            if (screenshot.shot.empty()) {
                std::cerr << "billfold: --screenshot needs --shot NAME\n";
                return 2;
            }
            screenshot.width = width;
            screenshot.height = height;
            if (framesGiven) screenshot.frames = options.frames;
            screenshot.stats = stats;
            return RunScreenshot(options, screenshot);
        }
        const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
        if (!options.headless && (display || !screenshot.shot.empty())) {
            window.width = width;
            window.height = height;
            window.shot = screenshot.shot;
            window.frames = framesGiven ? options.frames : 0;
            window.stats = stats;
            return RunWindow(options, window);
        }
    }
    // ---- end of the window front end ----
#endif
    return RunHeadless(options);
}
