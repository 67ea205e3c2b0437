/*
 * Opens the game's real window on a virtual display, with a sound driver name that does not exist,
 * and checks that the run still succeeds with a single line about sound. `Shell` runs a command
 * and captures what it prints, `OnPath` uses it to look for the display tool, and `CountLines`
 * searches the captured text. On a machine without that tool the test is skipped, not failed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace {

struct ProcessRun {
    int exitCode = -1;
    std::string output;
};

// The command under sh with stderr folded into the output.
ProcessRun Shell(const std::string& command) {
    // The exit code keeps its initial -1 if the shell cannot be started or is ended by a signal.
    ProcessRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool OnPath(const std::string& program) {
    return Shell("command -v " + program + " >/dev/null").exitCode == 0;
}

// A line counts once however often it contains the fragment. The last line is counted even without
// a newline at its end.
int CountLines(const std::string& text, const std::string& fragment) {
    int n = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (text.substr(start, end - start).find(fragment) != std::string::npos) ++n;
        start = end + 1;
    }
    return n;
}

// The window with a sound driver that cannot open a device: it plays its
// frames silently and says so once.
TEST(AudioWindowTest, WithoutAnAudioDeviceTheWindowRunsSilentlyAndSaysSoInOneLine) {
    if (!OnPath("xvfb-run"))
        GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb): no display to open";
    testing_support::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    const std::string prefs = (dir.path() / "prefs.json").string();
    const ProcessRun run = Shell(
        "timeout 120 xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 "
        "SDL_AUDIODRIVER=no-such-driver ASAN_OPTIONS=detect_leaks=0 " BILLFOLD_BINARY
        " --frames 90 --assets " BILLFOLD_SOURCE_DIR "/assets --prefs '" +
        prefs + "' --data-dir '" + data + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(CountLines(run.output, "audio: no audio device"), 1) << run.output;
    // With both counts at one, the only line containing "audio:" is the one about the device.
    EXPECT_EQ(CountLines(run.output, "audio:"), 1)
        << "one line about sound, no more: " << run.output;
    EXPECT_NE(run.output.find("the game runs silently"), std::string::npos) << run.output;
}

}  // namespace
