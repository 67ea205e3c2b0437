#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/AppProcess.h"
#include "support/TempDir.h"

namespace {

using apptest::Billfold;
using apptest::ProcessResult;

// Ten seconds of the game itself on the virtual clock: "Boot", then the level
// scene with its start screen, and nothing goes wrong on the way.
TEST(HeadlessGame, BootsTheGameScenesAndRunsSixHundredFramesWithoutAnError) {
    testing_support::TempDir dir;
    const std::string files = " --prefs " + apptest::Quoted((dir / "prefs.json").string()) + " --data-dir " +
                              apptest::Quoted(dir.path().string());
    const ProcessResult run = apptest::Shell(Billfold("--headless --frames 600" + files));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("headless: 600 frames"), std::string::npos) << run.output;
    // The start-up saved the variables: the game, not an empty engine, ran.
    std::ifstream prefs(dir / "prefs.json");
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_NE(text.str().find("Variable_"), std::string::npos) << text.str();
}

}  // namespace
