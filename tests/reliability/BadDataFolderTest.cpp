#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "reliability/GameChild.h"
#include "support/TempDir.h"

namespace {

int CountOf(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++n;
    return n;
}

// A file stands where the data folder and the preference file's folder should
// be: the game boots and saves as usual, says so once for each, and ends well.
TEST(BadDataFolder, TheGameRunsAndSaysOnceThatItCannotSave) {
    ::setenv("LSAN_OPTIONS", "suppressions=" BILLFOLD_SOURCE_DIR "/tests/support/lsan.supp:print_suppressions=0", 1);
    testing_support::TempDir dir;
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    dir.Write("blocker", "a file where a folder should be");
    reliability::GameChild game = reliability::GameChild::Start(
        {"--headless", "--frames", "240", "--prefs", (dir / "blocker/prefs.json").string(), "--data-dir",
         (dir / "blocker/data").string()});
    ASSERT_GT(game.pid, 0);
    int status = -1;
    while ((status = game.Poll()) < 0) {
        struct pollfd p {game.errors, POLLIN, 0};
        ::poll(&p, 1, 100);
        game.Read();
    }
    game.Read();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.everything;
    // The boot saves more than once; the failure is one line.
    EXPECT_EQ(CountOf(game.everything, "[error] PlayerPrefs: cannot create"), 1) << game.everything;
    EXPECT_EQ(CountOf(game.everything, "keeping the progress in memory"), 1) << game.everything;
    EXPECT_LE(CountOf(game.everything, "[error] event log"), 1) << game.everything;
    EXPECT_EQ(CountOf(game.everything, "ERROR: AddressSanitizer"), 0) << game.everything;
}

}  // namespace
