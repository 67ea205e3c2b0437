// The executable's command line: one table of exit codes, one line per refusal.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "support/TempDir.h"

namespace {

using apptest::Billfold;
using apptest::ProcessResult;
using apptest::Quoted;

// getline drops the line ends: text closed by a newline gives no extra entry, empty text gives an
// empty vector, and a blank line in between stays as an empty string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CommandLine, EveryBadArgumentExitsTwoWithOneLine) {
    // The rows cover negative, oversized, fractional and missing values, unknown or stray
    // arguments, and options that need or exclude each other. The seed row sits just past the
    // limit: 4294967295 is the largest accepted value and 4294967296 the first refused.
    const struct {
        const char* arguments;
        const char* line;  // the whole of what is printed
    } cases[] = {
        {"--headless --frames -1",
         "billfold: --frames: wants a whole number from 0 to 2147483647, not \"-1\" (see --help)"},
        {"--headless --frames 99999999999",
         "billfold: --frames: wants a whole number from 0 to 2147483647, not \"99999999999\" (see --help)"},
        {"--headless --frames 2.5",
         "billfold: --frames: wants a whole number from 0 to 2147483647, not \"2.5\" (see --help)"},
        {"--headless --seed 4294967296",
         "billfold: --seed: wants a whole number from 0 to 4294967295, not \"4294967296\" (see --help)"},
        {"--headless --seed -3", "billfold: --seed: wants a whole number from 0 to 4294967295, not \"-3\" (see --help)"},
        {"--headless --no-such-option", "billfold: The following argument was not expected: --no-such-option (see --help)"},
        {"--headless stray", "billfold: The following argument was not expected: stray (see --help)"},
        {"--headless --frames", "billfold: --frames: 1 required INT:0..2147483647 missing (see --help)"},
        {"--headless --ads sometimes", "billfold: --ads: sometimes not in {finish,skip,fail,none} (see --help)"},
        {"--levels 3", "billfold: --levels requires --autoplay (see --help)"},
        {"--autoplay --levels 0", "billfold: --levels: wants a whole number from 1 to 100000, not \"0\" (see --help)"},
        {"--autoplay --start-level -2",
         "billfold: --start-level: wants a whole number from 1 to 2147483647, not \"-2\" (see --help)"},
        {"--autoplay --max-sim-seconds 0",
         "billfold: --max-sim-seconds: wants seconds above 0 and at most 10000000, not \"0\" (see --help)"},
        {"--autoplay --max-sim-seconds soon",
         "billfold: --max-sim-seconds: wants seconds above 0 and at most 10000000, not \"soon\" (see --help)"},
        {"--autoplay --frames 5", "billfold: --frames excludes --autoplay (see --help)"},
        {"--autoplay --report", "billfold: --report: 1 required TEXT missing (see --help)"},
        {"--size 540 --screenshot /tmp/x.png --shot demo",
         "billfold: --size wants WxH between 16x16 and 8192x8192, not \"540\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Shell merges both streams, so a stray line on stdout would fail the comparison as well.
        const ProcessResult run = apptest::Shell(Billfold(c.arguments));
        EXPECT_EQ(run.exitCode, 2) << run.output;
        // Comparing the whole list refuses extra lines before or after the message, and also empty
        // output.
        EXPECT_EQ(Lines(run.output), std::vector<std::string>{c.line});
    }
}

TEST(CommandLine, BadInputFilesExitTwoAndDoneIsZero) {
    // One folder has text where an integer is expected, the other a correct value; otherwise the
    // two are alike, so only that value can explain the different results.
    testing_support::TempDir broken;
    broken.Write("Resources/Variables/Level.json", R"({"type": "IntVariable", "editorValue": "three"})");
    testing_support::TempDir sound;
    sound.Write("Resources/Variables/Level.json", R"({"type": "IntVariable", "editorValue": 3})");
    // A broken level is named but does not stop start-up: play skips it.
    testing_support::TempDir brokenLevel;
    brokenLevel.Write("Resources/Variables/Level.json", R"({"type": "IntVariable", "editorValue": 3})");
    // The unknown prefab name is the error the rows below look for at objects[0].prefab.
    brokenLevel.Write("levels/Level01.json", R"({"type": "LevelLayout", "length": 150, "objects": [{"prefab": "Nope"}]})");
    // The same broken level gives two results: a headless start names it and exits 0, while
    // --validate-assets exits 2. A broken variable file stops both with 2.
    const struct {
        std::string arguments;
        // An owned string, so that a folder path converts to it directly.
        std::string assets;
        int exitCode;
        // Only a fragment is compared, since the full output can hold temporary folder names that
        // change from run to run.
        std::string says;  // found in the output
    } cases[] = {
        {"--headless --frames 1", broken.path(), 2, "are not valid; not starting"},
        {"--validate-assets", broken.path(), 2, "Level.json: editorValue: expected an integer"},
        {"--headless --frames 1", "/no/such/folder", 2, "asset folder not found"},
        {"--validate-assets", sound.path(), 0, "are valid"},
        {"--headless --frames 3", brokenLevel.path(), 0, "Level01.json: objects[0].prefab: "},
        {"--headless --frames 3", brokenLevel.path(), 0, "starting without the level files named above"},
        {"--validate-assets", brokenLevel.path(), 2, "Level01.json: objects[0].prefab: "},
        {"--headless --frames 3", sound.path(), 0, "headless: 3 frames"},
        {"--help", sound.path(), 0, "Exit codes: 0 done, 1 a run failed"},
    };
    for (const auto& c : cases) {
        // The same arguments appear in several rows with different folders, so the trace needs
        // both to tell them apart.
        SCOPED_TRACE(c.arguments + " on " + c.assets);
        const ProcessResult run = apptest::Shell(Billfold(c.arguments, c.assets));
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        // Several rows share an exit code, so the text is what shows that the run ended for the
        // expected reason.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}

// Headless frames run on the virtual clock, so the figures are the work of
// each simulated frame.
TEST(CommandLine, StatsWorkHeadless) {
    // One variable file is enough of an asset folder for a headless start, which keeps the run
    // short.
    testing_support::TempDir assets;
    assets.Write("Resources/Variables/Level.json", R"({"type": "IntVariable", "editorValue": 3})");
    const ProcessResult run = apptest::Shell(Billfold("--headless --frames 30 --stats", assets.path()));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The first frame's work is printed apart from the mean that follows it, so one slow opening
    // frame does not hide in the average.
    EXPECT_NE(run.output.find("frames: 30  first frame work: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("then work mean: "), std::string::npos) << run.output;
    // The counterpart: without --stats the same run prints no figures.
    EXPECT_EQ(apptest::Shell(Billfold("--headless --frames 30", assets.path())).output.find("work mean"), std::string::npos);
}

// The pointer module is made at boot on purpose: its creation is not news.
TEST(CommandLine, StartingLogsNoSingletonCreation) {
    testing_support::TempDir assets;
    assets.Write("Resources/Variables/Level.json", R"({"type": "IntVariable", "editorValue": 3})");
    const ProcessResult run = apptest::Shell(Billfold("--headless --frames 2", assets.path()));
    // Asserted first, because a run that failed early would also lack the message searched for
    // below.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Keep this text equal to the logged one: a search for something absent passes with any other
    // wording.
    EXPECT_EQ(run.output.find("does not exist, creating new"), std::string::npos) << run.output;
}

}  // namespace
