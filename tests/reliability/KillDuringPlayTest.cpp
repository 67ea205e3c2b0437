#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/variables/Variable.h"
#include "reliability/GameChild.h"
#include "platform/prefs/FilePrefsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// The real game, played by its autoplay bot, killed with SIGKILL at 100
// moments: during its first saves, at random, and in the saves of a level's
// end. After each kill the save must be one whole save, no older than the last
// one the test saw completed, and the next child must go on from it.
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::FilePrefsStore;
using engine::LogLevel;

const std::string& LevelKey() {
    static const std::string key = "Variable_" + std::to_string(Ambergrid::Variables::Variable::NameToHash("Level"));
    return key;
}

// One completed save as it stood under the file's name.
struct Snapshot {
    ino_t inode = 0;
    std::int64_t mtimeNs = 0;
    std::string text;
    engine::PrefsStore::Map values;
    // Kept open while the snapshot lives: the file system cannot hand its inode
    // number to a newer save, so the same number at the path is the same file.
    std::shared_ptr<const int> held;
};

std::int64_t MtimeNs(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// The file now at `path`, read through one descriptor so its inode and its
// bytes belong together; nullopt when there is none.
std::optional<Snapshot> ReadSave(const fs::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    ::fstat(fd, &st);
    Snapshot s;
    s.inode = st.st_ino;
    s.mtimeNs = MtimeNs(st);
    char buffer[8192];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) s.text.append(buffer, static_cast<std::size_t>(n));
    s.held = std::shared_ptr<const int>(new int(fd), [](const int* held) {
        ::close(*held);
        delete held;
    });
    if (!FilePrefsStore::Decode(s.text, s.values, error)) error = "does not decode: " + error;
    return s;
}

int IntOf(const engine::PrefsStore::Map& values, const std::string& key, int fallback) {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    if (const std::string* s = std::get_if<std::string>(&it->second)) return std::atoi(s->c_str());
    return fallback;
}

enum class KillAt { Random, EarlySaves, LevelEnd, AfterLevel };

std::mutex gLogMutex;  // the log capture and the store's log lines are process-wide

// One save folder played by one child after another, each killed once.
class KillChain {
public:
    KillChain(int index, int kills) : index_(index), kills_(kills), rng_(9000u + static_cast<unsigned>(index)) {}

    std::vector<std::string> failures;
    int killed = 0;
    int withProgress = 0;
    int levelEndKills = 0;

    void Run() {
        for (int k = 0; k < kills_; ++k) {
            if (storedLevel_ >= 3) Restart();  // later levels run long: start over from a fresh save
            KillOnce(k);
            if (!failures.empty()) return;
        }
    }

private:
    void Fail(int k, const std::string& what) {
        failures.push_back("chain " + std::to_string(index_) + " kill " + std::to_string(k) + ": " + what);
    }

    void Restart() {
        ++generation_;
        storedLevel_ = 1;
        last_.reset();
    }

    fs::path Folder() const { return dir_ / ("g" + std::to_string(generation_)); }

    void KillOnce(int k) {
        const fs::path prefs = Folder() / "prefs.json";
        const int startLevel = storedLevel_;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const double pick = unit(rng_);
        // A level takes seconds to play: few kills wait for its end.
        const KillAt mode = pick < 0.5    ? KillAt::Random
                            : pick < 0.92 ? KillAt::EarlySaves
                            : pick < 0.96 ? KillAt::LevelEnd
                                          : KillAt::AfterLevel;
        // Saves seen before the kill: the first ones come at boot, a burst at
        // each level's end (the fourth save or later).
        const int savesBefore = mode == KillAt::EarlySaves ? 1 + static_cast<int>(unit(rng_) * 2) : 4;
        const auto delay = std::chrono::microseconds(static_cast<int>(
            mode == KillAt::Random ? 50000 + unit(rng_) * 950000
            : mode == KillAt::EarlySaves ? unit(rng_) * 150000
            : mode == KillAt::LevelEnd   ? unit(rng_) * 800000
                                         : unit(rng_) * 400000));
        if (mode == KillAt::LevelEnd || mode == KillAt::AfterLevel) ++levelEndKills;

        reliability::GameChild child = reliability::GameChild::Start(
            {"--headless", "--autoplay", "--levels", "50", "--seed", std::to_string(100 + k), "--prefs", prefs.string(),
             "--data-dir", (Folder() / "data").string()});
        if (child.pid < 0) return Fail(k, "could not start " BILLFOLD_BINARY);
        const auto started = Clock::now();
        std::optional<Clock::time_point> killAt;
        if (mode == KillAt::Random) killAt = started + delay;
        int saves = 0;
        bool exited = false;
        while (true) {
            const auto now = Clock::now();
            if (killAt && now >= *killAt) break;
            if (now - started > std::chrono::seconds(30)) break;  // never waits for ever on a stuck child
            struct pollfd p {child.errors, POLLIN, 0};
            ::poll(&p, 1, 1);
            // After a finished level: the scene that follows, and its saves.
            if (child.Read() && mode == KillAt::AfterLevel && !killAt) killAt = Clock::now() + delay;
            // Each save puts a new file under the name: read only those.
            struct stat st {};
            const bool changed = ::stat(prefs.c_str(), &st) == 0 && (!last_ || st.st_ino != last_->inode);
            std::string error;
            if (auto seen = changed ? ReadSave(prefs, error) : std::nullopt) {
                if (!last_ || seen->inode != last_->inode) {
                    if (!error.empty()) return Fail(k, "a save seen during play " + error);
                    last_ = std::move(*seen);
                    if (++saves == savesBefore && mode != KillAt::AfterLevel && !killAt) {
                        killAt = Clock::now() + delay;
                    }
                }
            }
            if (child.Poll() >= 0) {
                exited = true;
                break;
            }
        }
        child.Kill();
        if (exited) return Fail(k, "the game ended by itself before it was killed");
        ++killed;
        const std::vector<int>& finished = child.finished;
        if (!finished.empty()) ++withProgress;

        // The game goes on from the save it had: its first level is the stored one.
        if (!finished.empty() && finished.front() != startLevel) {
            return Fail(k, "played level " + std::to_string(finished.front()) + " first, but the save held level " +
                               std::to_string(startLevel));
        }
        Check(k, prefs, startLevel, finished);
    }

    void Check(int k, const fs::path& prefs, int startLevel, const std::vector<int>& finished) {
        std::string error;
        const std::optional<Snapshot> now = ReadSave(prefs, error);
        if (!now) {
            if (last_) Fail(k, "the save is gone");
            return;  // killed before its first save: nothing to lose yet
        }
        if (!error.empty()) return Fail(k, "the save " + error);
        // Before or after the interrupted save: the last one seen, or a newer whole one.
        if (!last_) {
            // The first save came just before the kill, between two looks.
        } else if (now->inode == last_->inode) {
            if (now->text != last_->text) Fail(k, "the save changed in place");
        } else if (now->mtimeNs < last_->mtimeNs) {
            Fail(k, "the save is older than the last one seen");
        }
        if (last_) {
            for (const auto& [key, value] : last_->values) {
                if (!now->values.contains(key)) Fail(k, "the save lost the key " + key);
            }
        }
        // Never older than a level the child reported finished (saved before the report).
        const int level = IntOf(now->values, LevelKey(), 1);
        const int reported = finished.empty() ? startLevel : finished.back() + 1;
        if (level < reported || level > reported + 1) {
            Fail(k, "the save holds level " + std::to_string(level) + " after the child reported level " +
                        std::to_string(reported) + " reached");
        }
        // The game's own load takes it as it is: no error, no fall back to the backup.
        {
            std::lock_guard<std::mutex> lock(gLogMutex);
            testing_support::LogCapture capture;
            FilePrefsStore store(prefs);
            if (capture.Count(LogLevel::Error) + capture.Count(LogLevel::Warning) != 0) {
                Fail(k, "loading the save logged: " + capture.Dump());
            }
            if (store.values() != now->values) Fail(k, "the game loaded other values than the file holds");
        }
        storedLevel_ = level;
        last_ = *now;
    }

    testing_support::TempDir dir_;
    int index_;
    int kills_;
    std::mt19937 rng_;
    int generation_ = 0;
    int storedLevel_ = 1;
    std::optional<Snapshot> last_;
};

TEST(KillDuringPlay, EveryKillLeavesAWholeCurrentSaveTheGameGoesOnFrom) {
    ::setenv("LSAN_OPTIONS", "suppressions=" BILLFOLD_SOURCE_DIR "/tests/support/lsan.supp:print_suppressions=0", 1);
    testing_support::TempDir home;
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    // Two save folders side by side, 50 kills each.
    KillChain first(0, 50);
    KillChain second(1, 50);
    std::thread other([&] { second.Run(); });
    first.Run();
    other.join();
    for (const KillChain* chain : {&first, &second}) {
        for (const std::string& failure : chain->failures) ADD_FAILURE() << failure;
    }
    EXPECT_EQ(first.killed + second.killed, 100);
    std::cout << "kills: " << first.killed + second.killed << ", at a level's end: "
              << first.levelEndKills + second.levelEndKills << ", after a finished level: "
              << first.withProgress + second.withProgress << "\n";
    // The kills reached the saves of a level's end, not only those of boot.
    EXPECT_GT(first.withProgress + second.withProgress, 0);
    EXPECT_GE(first.levelEndKills + second.levelEndKills, 4);
}

}  // namespace
