#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line chose; every mode of the executable reads it.
struct AppOptions {
    bool headless = false;
    int frames = 600;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> prefsFile;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;
    std::optional<std::string> remoteConfigFile;
    std::optional<std::string> adsOutcome;  // finish | skip | fail | none
    bool stats = false;                      // print frame statistics at the end
    // --autoplay: the bot plays `levels` levels headless and reports.
    bool autoplay = false;
    int levels = 1;
    std::optional<int> startLevel;
    std::optional<std::string> reportFile;
    double maxSimSeconds = 600.0;
    bool mute = false;                      // silent whatever the sound switch says
    std::optional<std::string> audioOutFile;  // headless: render the run's sound to this WAV
    // --level-preview N --out FILE.png; --balance-report DIR; --balance-compare A B --out DIR.
    std::optional<int> levelPreview;
    std::optional<std::string> outFile;
    std::optional<std::string> balanceReportDir;
    std::vector<std::string> balanceCompare;
    // --record FILE: keep the session for a replay; --replay FILE: play one back.
    std::optional<std::string> recordFile;
    std::optional<std::string> replayFile;
};
