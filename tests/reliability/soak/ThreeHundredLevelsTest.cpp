// Three hundred levels of autoplay in one run of the real game: nothing the
// sanitizers report, no error in its log, and no growth of its memory.
#include <gtest/gtest.h>

#include <poll.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/services/JsonLinesEventLog.h"
#include "reliability/GameChild.h"
#include "support/TempDir.h"

namespace {

// Resident memory of a process in KiB, from /proc; 0 when it cannot be read.
long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

TEST(ReliabilitySoak, ThreeHundredLevelsLeaveNoReportNoErrorAndNoMemoryGrowth) {
    // Hours under the sanitizers: only when asked for (scripts/test --soak).
    if (std::getenv("BILLFOLD_SOAK") == nullptr) GTEST_SKIP() << "a soak; scripts/test --soak runs it";
    ::setenv("LSAN_OPTIONS", "suppressions=" BILLFOLD_SOURCE_DIR "/tests/support/lsan.supp:print_suppressions=0", 1);
    testing_support::TempDir dir;
    ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    // One level past 300, so memory is read while level 300's scene stands
    // and the game still ends by itself (the leak check runs at exit).
    reliability::GameChild game = reliability::GameChild::Start(
        {"--headless", "--autoplay", "--levels", "301", "--seed", "5", "--max-sim-seconds", "1800", "--prefs",
         (dir.path() / "prefs.json").string(), "--data-dir", dir.path().string()});
    ASSERT_GT(game.pid, 0);
    long at30 = 0;
    long at300 = 0;
    int status = -1;
    while ((status = game.Poll()) < 0) {
        struct pollfd p {game.errors, POLLIN, 0};
        ::poll(&p, 1, 200);
        const std::size_t seen = game.finished.size();
        if (!game.Read()) continue;
        for (std::size_t i = seen; i < game.finished.size(); ++i) {
            if (game.finished[i] == 30) at30 = ResidentKiB(game.pid);
            if (game.finished[i] == 300) at300 = ResidentKiB(game.pid);
        }
    }
    game.Read();
    std::cout << "resident memory: level 30 " << at30 << " KiB, level 300 " << at300 << " KiB\n";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << game.everything;
    ASSERT_EQ(game.finished.size(), 301u);
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "[error] "}) {
        EXPECT_EQ(game.everything.find(report), std::string::npos) << report << "\n" << game.everything;
    }
    ASSERT_GT(at30, 0);
    ASSERT_GT(at300, 0);
    EXPECT_LE(static_cast<double>(at300), 1.1 * static_cast<double>(at30));
    // The event log was rotated instead of growing with the run.
    EXPECT_LE(std::filesystem::file_size(dir.path() / "events.jsonl"), engine::JsonLinesEventLog::kDefaultMaxBytes);
}

}  // namespace
