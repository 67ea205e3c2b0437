#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#include "platform/core/Application.h"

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
    CLI11_PARSE(app, argc, argv);

    if (showVersion) {
        std::cout << "billfold " << engine::Application::version() << "\n";
        return EXIT_SUCCESS;
    }
    if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
    // The window front end is not built yet: every run is headless for now.
    return RunHeadless(options);
}
