#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

#include "autoplay/ArcadeIdlePlayer.h"
#include "autoplay/Finger.h"
#include "autoplay/LevelView.h"
#include "autoplay/MinigamePlayer.h"
#include "autoplay/RunPlayer.h"
#include "autoplay/RunReport.h"
#include "autoplay/ScreenPlayer.h"
#include "platform/Prelude.h"

namespace engine {
class Scene;
class VirtualInput;
}  // namespace engine

namespace autoplay {

class AnalyticsCounter;

struct AutoplayOptions {
    int levels = 1;
    // Sets the level counter before the first level, as if the player had reached it.
    std::optional<int> startLevel;
    // A level that has not ended this long after its load stops the run.
    double maxSimSeconds = 600.0;
};

// Plays the game as a sensible person would, through the virtual input only:
// taps play (after one upgrade the wallet pays for), swipes the bills to the
// hand the next gates favour and away from hazards, takes the multiplied
// claim when a video can be watched and continues otherwise, walks the
// couple into priced item areas while the wallet pays, sells completed
// houses, answers pop-ups, steers the minigame, and reloads into the next
// level. The scene is read through typed references found once per level.
// Call BeforeFrame before every engine tick.
class AutoplayBot {
public:
    AutoplayBot(AutoplayOptions options, engine::VirtualInput& input, std::shared_ptr<AnalyticsCounter> analytics,
                std::ostream* progress);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Reads the scene as the last frame left it and queues this frame's input.
    void BeforeFrame();

    // The levels asked for were completed and the game moved on to the next.
    bool done() const { return done_; }
    // A level did not end within the limit.
    bool timedOut() const { return timedOut_; }
    int levelsPlayed() const { return static_cast<int>(records_.size()); }
    // The level that was being played when the run stopped.
    int currentLevel() const { return record_.level; }

    RunReport Report(std::uint32_t seed, double wallSeconds) const;
    // What the bot was waiting for when it last looked, e.g. "the level end screen".
    const char* Doing() const { return doing_; }

private:
    void OnSceneLoaded(engine::Scene& scene);
    void BeginLevel();
    void OnLevelEnd();
    void AfterTap();
    static int Wallet();

    AutoplayOptions options_;
    Finger finger_;
    std::shared_ptr<AnalyticsCounter> analytics_;
    std::ostream* progress_;
    LevelView view_;
    ScreenPlayer screens_;
    RunPlayer run_;
    MinigamePlayer minigame_;
    ArcadeIdlePlayer arcade_;
    ScopedConnection sceneLoaded_;
    ScopedConnection levelEnd_;

    std::vector<LevelRecord> records_;
    LevelRecord record_;
    double levelStarted_ = 0.0;
    bool inLevel_ = false;
    bool completed_ = false;
    bool done_ = false;
    bool timedOut_ = false;
    int pause_ = 0;  // frames to wait after a tap, as a person's eye would
    const char* doing_ = "loading";
};

}  // namespace autoplay
