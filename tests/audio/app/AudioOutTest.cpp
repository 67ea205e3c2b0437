/*
 * Runs the real program as a child process, has it render its sound to a WAV file, and checks the
 * exit code, the printed text and the samples. `Billfold` builds the command line and collects the
 * output, and `ReadWav` turns the file into numbers. Each test keeps preferences, save data and
 * results in a temporary directory, so runs do not affect one another. The length of the sound is
 * compared with simulated time, not with how long the process took.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

// An exit code of -1 means that the process could not be started or did not exit normally, for
// example because a signal ended it.
struct ProcessRun {
    int exitCode = -1;
    std::string output;
};

ProcessRun Billfold(const std::string& arguments) {
    ProcessRun run;
    // The binary and source paths are macros that expand to string literals and join with their
    // neighbours. The line goes through a shell, so callers put paths in single quotes. Leak
    // detection is switched off so that a leak report cannot change the exit code, and stderr is
    // folded into the captured text.
    const std::string command = "ASAN_OPTIONS=detect_leaks=0 " BILLFOLD_BINARY
                                " --assets " BILLFOLD_SOURCE_DIR "/assets " +
                                arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    // The output is read to its end before `pclose`; a child that fills the pipe would otherwise
    // block.
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct Wav {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
    // Divides the number of samples by the rate, which is a duration for a single channel. A file
    // that could not be read has rate 0 and lasts 0 seconds.
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Reads a little-endian number from its highest byte down: the bytes 44 AC 00 00 (hex) become
// 0xAC44, or 44100. The cast to an unsigned byte stops values above 127 from being sign-extended
// into the upper bits.
std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

Wav ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    // Accepts only the plain 44-byte header with the data chunk at offset 36. Anything else, an
    // unreadable file included, returns an empty `Wav`, which then fails the caller's checks on
    // rate or length.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 ||
        b.compare(36, 4, "data") != 0) {
        return w;
    }
    w.channels = static_cast<int>(Le(b, 22, 2));
    w.rate = static_cast<int>(Le(b, 24, 4));
    w.bits = static_cast<int>(Le(b, 34, 2));
    const std::uint32_t bytes = Le(b, 40, 4);
    // Stops at the size in the header or at the end of the file, whichever comes first, and does
    // not read half a sample.
    for (std::size_t i = 44; i + 1 < b.size() && i < 44 + bytes; i += 2) {
        w.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)));
    }
    return w;
}

// The bot plays level 1 headless and the run's sound is rendered offline.
TEST(AudioOutTest, AutoplayedLevelOneRendersHeardUnclippedAndAsLongAsItsSimulatedTime) {
    testing_support::TempDir dir;
    const std::string wav = (dir.path() / "level1.wav").string();
    const std::string report = (dir.path() / "report.json").string();
    const ProcessRun run =
        Billfold("--headless --autoplay --levels 1 --seed 3 --audio-out '" + wav + "' --report '" +
                 report + "' --prefs '" + (dir.path() / "prefs.json").string() + "' --data-dir '" +
                 (dir.path() / "data").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("billfold: wrote " + wav), std::string::npos) << run.output;

    const Wav w = ReadWav(wav);
    ASSERT_EQ(w.rate, 44100);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in);
    const double level = r["levels"][0]["simSeconds"].get<double>();
    // The level's time from its load, plus the two frames of start-up before it.
    EXPECT_NEAR(w.seconds(), level, 0.1) << "the render lasts as long as the run";

    double energy = 0.0;
    int peak = 0;
    for (std::int16_t s : w.samples) {
        // Summed for the root mean square, which must exceed 2 percent of full scale, a level of
        // about 655. A few lone clicks in a long silence would not reach it.
        energy += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_GT(std::sqrt(energy / static_cast<double>(w.samples.size())) / 32768.0, 0.02)
        << "not silent";
    // Both extremes fail this check, since a sample of -32768 counts as 32768.
    EXPECT_LT(peak, 32767) << "never at full scale";
}

TEST(AudioOutTest, MuteRendersSilenceOfTheSameLengthAndABadFileFailsTheRun) {
    testing_support::TempDir dir;
    const std::string common = " --headless --frames 120 --prefs '" +
                               (dir.path() / "prefs.json").string() + "' --data-dir '" +
                               (dir.path() / "data").string() + "'";
    const std::string wav = (dir.path() / "mute.wav").string();
    const ProcessRun muted = Billfold("--mute --audio-out '" + wav + "'" + common);
    ASSERT_EQ(muted.exitCode, 0) << muted.output;
    const Wav w = ReadWav(wav);
    // The tolerance is one sample. The length check also matters for the next one, because
    // `all_of` holds for an empty list.
    EXPECT_NEAR(w.seconds(), 2.0, 1.0 / 44100.0 + 1e-9) << "120 frames at 60 Hz";
    EXPECT_TRUE(
        std::all_of(w.samples.begin(), w.samples.end(), [](std::int16_t s) { return s == 0; }));

    // The parent directories do not exist, so the file cannot be opened. That ends with exit code
    // 1, while the unsupported combination of options below ends with 2.
    const ProcessRun bad = Billfold(
        "--audio-out '" + (dir.path() / "no" / "such" / "dir.wav").string() + "'" + common);
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("billfold: cannot write"), std::string::npos) << bad.output;

    const ProcessRun windowed = Billfold("--audio-out '" + wav + "' --frames 1");
    EXPECT_EQ(windowed.exitCode, 2) << "it renders headless runs only: " << windowed.output;
}

}  // namespace
