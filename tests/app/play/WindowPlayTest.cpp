// A person's first minutes, played with the mouse through the X server: the
// window takes the clicks and drags as SDL events, like any player's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AppProcess.h"
#include "common/variables/Variable.h"


namespace {

namespace fs = std::filesystem;

using apptest::OnPath;
using apptest::ProcessResult;
using apptest::Quoted;
using apptest::Shell;

// Window points of the controls on the 540 x 960 window (top-left origin).
// Each step repeats until the game's log shows it took, since a virtual X
// server under load may drop a synthetic event.
constexpr const char* kPlayScript = R"sh(
log=$dir/game.log
stdbuf -oL -eL "$billfold" --assets "$assets" --prefs "$dir/prefs.json" --data-dir "$dir" --seed 7 > "$log" 2>&1 & pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Billfold$' | head -n 1)
levels() { grep -c 'Remaining Level Amount' "$log"; }
for i in $(seq 300); do [ "$(levels)" -ge 1 ] && break; sleep 0.1; done
sleep 3  # the loading overlay
echo "play: level 1 loaded"

# Tap to play, then hold and drag sideways (bills fly between the hands) until the finish.
deadline=$((SECONDS + 120))
while ! grep -q 'Money Amount' "$log" && [ $SECONDS -lt $deadline ]; do
  xdotool mousemove --window "$window" 270 600 mousedown 1
  for x in 340 410 340 270 200 130 200 270; do xdotool mousemove --window "$window" $x 600; sleep 0.06; done
  xdotool mouseup 1
done
echo "play: finish reached"
sleep 3  # the count and the level end screen

# "No, thanks" on the level end screen, then the arcade idle mode's reload button.
deadline=$((SECONDS + 90))
n=0
while [ "$(levels)" -lt 2 ] && [ $SECONDS -lt $deadline ]; do
  if [ $((n % 4)) -eq 0 ]; then xdotool mousemove --window "$window" 270 830 click 1; sleep 2; fi
  xdotool mousemove --window "$window" 270 875 click 1
  sleep 1
  n=$((n + 1))
done
echo "play: level scene loaded $(levels) times"
sleep 4  # the loading overlay; the naming offer comes up by itself at level 2

# Escape closes the open panel, then quits from the start screen.
for i in $(seq 20); do kill -0 $pid 2>/dev/null || break; xdotool key Escape; sleep 1.5; done
kill $pid 2>/dev/null
wait $pid; status=$?
cat "$log"
exit $status
)sh";

// Gives the test a scratch directory for the script, the game's log and its preference file, and
// removes it afterwards. Without the two X tools the test is skipped, not failed.
class WindowPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs. Both checks
        // come before dir_ is set, which is why TearDown tests it for empty.
        if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
        if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (Debian package xdotool)";
        // The process id keeps two test runs on one machine out of each other's files.
        dir_ = fs::temp_directory_path() / ("billfold-play-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload reports a failed removal through its argument, so leftover files
        // cannot throw out of TearDown.
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

TEST_F(WindowPlayTest, LevelOneToTheArcadeIdleModeAndIntoLevelTwoWithTheMouse) {
    const fs::path script = dir_ / "play.sh";
    // The script uses dir, billfold and assets without setting them, so their assignments are
    // written ahead of it, quoted for the shell. The stream is a temporary: it is closed at the
    // end of this statement, and the file is complete before bash reads it.
    std::ofstream(script) << "dir=" << Quoted(dir_.string()) << "\nbillfold=" << Quoted(BILLFOLD_BINARY)
                          << "\nassets=" << Quoted(BILLFOLD_SOURCE_DIR "/assets") << "\n"
                          << kPlayScript;
    // The script's own waits add up to about 280 seconds, so the limit of 400 only cuts off a run
    // that hangs, for instance while waiting for the window. The -a option picks a free display
    // number, and the screen is large enough for the 540 x 960 window. The script exits with the
    // game's status, which is what exitCode holds below.
    const ProcessResult run = Shell("timeout 400 xvfb-run -a -s '-screen 0 1280x1024x24' env LIBGL_ALWAYS_SOFTWARE=1 "
                                    "ASAN_OPTIONS=verify_asan_link_order=0 bash " + Quoted(script.string()));
    // The script echoes this marker even when its deadline passes, so it only proves that the
    // script got this far. The Money Amount line from the game's log is what shows a finished
    // level.
    ASSERT_NE(run.output.find("play: finish reached"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Money Amount"), std::string::npos) << "level 1 never reached its finish\n" << run.output;
    EXPECT_NE(run.output.find("play: level scene loaded 2 times"), std::string::npos)
        << "the arcade idle mode never led into level 2\n" << run.output;
    // The script kills a game that is still running after its Escape presses; this log line tells
    // a quit by the key from that.
    EXPECT_NE(run.output.find("window: Escape on the start screen, quitting"), std::string::npos) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;

    // The level counter the game saved, under its variable's key: level 2 is next.
    std::ifstream prefs(dir_ / "prefs.json");
    ASSERT_TRUE(prefs.good()) << "no preference file written";
    const nlohmann::json stored = nlohmann::json::parse(prefs, nullptr, false);
    ASSERT_FALSE(stored.is_discarded());
    // The key is built with the program's own hash of the name, so no number has to be kept in
    // step here.
    const std::string key = fmt::format("Variable_{}", Ambergrid::Variables::Variable::NameToHash("Level"));
    ASSERT_TRUE(stored.contains("values") && stored["values"].contains(key)) << stored.dump(1);
    // The counter is stored as text inside an entry object, hence "2" and not 2. An entry without
    // a string member gives the empty default and fails.
    EXPECT_EQ(stored["values"][key].value("string", ""), "2") << stored.dump(1);
}

}  // namespace
