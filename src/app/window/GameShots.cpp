#include "app/window/GameShots.h"

#include <memory>

#include <fmt/format.h>

#include "app/AppBoot.h"
#include "app/window/GameShotDirector.h"
#include "app/window/ShotRegistry.h"
#include "arcade_idle/flow/ArcadeIdleManager.h"
#include "common/variables/Variable.h"
#include "content/scenes/SceneNames.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "run/level/LevelManager.h"
#include "run/stack/StackHandler.h"
#include "run/state/GameManager.h"
#include "services/LevelCounter.h"

namespace engine::frontend {

namespace {

using Step = GameShotDirector::Step;
using Steps = std::vector<Step>;

bool LevelWon() {
    LevelManager* level = LevelManager::Instance();
    return level != nullptr && level->isLevelCompleted;
}

// Bills the game counts that rest in neither hand: on their way across.
int BillsInFlight() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) return 0;
    const auto resting = StackHandler::leftHandStackList.size() + StackHandler::rightHandStackList.size();
    return game->totalCount - static_cast<int>(resting);
}

bool InScene(std::string_view name) { return SceneManager::GetActiveScene().name() == name; }

bool ArcadeIdleRunning() {
    auto* idle = FindObjectOfType<ArcadeIdleManager>();
    return idle != nullptr && idle->activated;
}

// Taps `target` once it can be reached; meanwhile closes what comes up by
// itself over it (the naming offer at level 2), at most once a second.
Step TapPast(std::string target, std::string dismiss) {
    std::string what = "tapped " + target;
    auto lastDismiss = std::make_shared<float>(-1.0f);
    return {std::move(what), [target = std::move(target), dismiss = std::move(dismiss), lastDismiss](GameShotDirector& d) {
                if (d.TapButton(target)) return true;
                if (d.stepTime() - *lastDismiss >= 1.0f && d.TapButton(dismiss)) *lastDismiss = d.stepTime();
                return false;
            }};
}

Steps StartRun() {
    return {GameShotDirector::TapWhenReady("PlayButton"), GameShotDirector::Wait(1.2f)};
}

Steps Append(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The run from the start screen to the finish, swiping all the way.
Steps ToFinish() { return Append(StartRun(), {GameShotDirector::SwipeUntil("swiped to the finish", LevelWon)}); }

// Level 1 from the start screen to its level end screen.
Steps LevelEndSteps() {
    Steps steps = ToFinish();
    steps.push_back({"level end screen up", [](GameShotDirector& d) { return d.ButtonReady("ClaimButton"); }});
    return steps;
}

Steps ToArcadeIdle() {
    return Append(LevelEndSteps(), {GameShotDirector::TapWhenReady("SkipLevel"),
                                    GameShotDirector::WaitFor("arcade idle mode running", ArcadeIdleRunning)});
}

// Done once the level scene this step found has gone and a new one has built its level.
Step LevelReloaded() {
    auto before = std::make_shared<Ref<LevelManager>>();
    auto seen = std::make_shared<bool>(false);
    return {"level scene reloaded", [before, seen](GameShotDirector&) {
                LevelManager* now = LevelManager::Instance();
                if (!*seen) {
                    *before = Ref<LevelManager>(now);
                    *seen = true;
                    return false;
                }
                return *before == nullptr && now != nullptr && now->createdLevel != nullptr;
            }};
}

// On into level 2's start screen, the naming offer closed.
Steps ToSecondStartScreen() {
    return Append(ToArcadeIdle(), {GameShotDirector::Wait(3.0f), GameShotDirector::TapWhenReady("ReloadButton"),
                                   LevelReloaded()});
}

// A shot of the game: boots it on a fresh save (with `saved` stored in it) and plays `steps`.
Shot GameShot(std::string name, std::string description, int maxFrames, Steps (*steps)(), Steps tail,
              std::vector<std::pair<std::string, std::string>> saved = {}) {
    auto progress = std::make_shared<ShotProgress>();
    Shot shot;
    shot.name = std::move(name);
    shot.description = std::move(description);
    shot.frames = maxFrames;
    shot.progress = progress;
    shot.build = [progress, steps, tail, saved] {
        // Every shot starts from a fresh game, whatever the player's own save holds.
        PlayerPrefs::Use(std::make_shared<PrefsStore>());
        for (const auto& [variable, value] : saved) {
            PlayerPrefs::SetString(fmt::format("Variable_{}", Ambergrid::Variables::Variable::NameToHash(variable)), value);
        }
        *progress = ShotProgress{};
        GameObject* go = GameObject::Create("ShotDirector");
        auto* director = go->AddComponent<GameShotDirector>();
        director->steps = Append(steps(), tail);
        director->progress = progress;
        BootGame(Engine::Current());
    };
    return shot;
}

}  // namespace

void AddGameShots(ShotRegistry& registry) {
    registry.Add(GameShot("run", "level 1 in the middle of the run, a held swipe sending bills across", 60 * 40, StartRun,
                          {{"swiped 2.5 s, bills in the air", [](GameShotDirector& d) {
                                d.HoldSwipe(0.7f);
                                return d.stepTime() >= 2.5f && BillsInFlight() >= 3;
                            }}}));
    // 5 + 5 bills and two more per upgrade: 245 upgrades make 500. The swipe
    // goes on after the moment, so `--shot swipe500 --stats` in the window
    // measures frames with all of them in play.
    auto swiping = [](GameShotDirector& d) {
        d.HoldSwipe(0.7f);
        if (d.stepTime() >= 3.0f && d.progress != nullptr && !d.progress->ready) {
            d.progress->ready = true;
            const GameManager* game = GameManager::Instance();
            Debug::Log(fmt::format("shot: at its moment, {} bills, still swiping", game != nullptr ? game->totalCount : 0));
        }
        return false;
    };
    registry.Add(GameShot("swipe500", "level 1 with 500 bills (the start stack upgraded 245 times) under a held swipe",
                          60 * 40, StartRun, {{"holding the swipe", swiping}}, {{"StartStackCount", "245"}}));
    registry.Add(GameShot("hazards", "level 18 in the middle of the run: saws, an axe, a vacuum, gold and changing gates",
                          60 * 60, StartRun,
                          {{"swiped 5 s", [](GameShotDirector& d) {
                                d.HoldSwipe(0.7f);
                                return d.stepTime() >= 5.0f;
                            }}},
                          {{"Level", "18"}}));
    // Levels 5, 10, ... end with the minigame: a save that stands at level 5.
    registry.Add(GameShot("minigame", "level 5's money-drop minigame: the couple riding the tower of bills", 60 * 150,
                          ToFinish, {GameShotDirector::Wait(2.5f)}, {{"Level", "5"}}));
    registry.Add(GameShot("levelend", "the level end screen after level 1: the count, the swinging pin, the claim", 60 * 120,
                          LevelEndSteps, {GameShotDirector::Wait(1.0f)}));
    registry.Add(GameShot("arcade", "the arcade idle mode after level 1: the house, its item areas, the couple and the safe",
                          60 * 150, ToArcadeIdle, {GameShotDirector::Wait(6.0f)}));
    // Level 2's win unlocks the first room item: the room screen has something to place.
    registry.Add(GameShot("room", "the room decoration screen with its first item, opened from level 2's level end",
                          60 * 300, ToSecondStartScreen,
                          {TapPast("PlayButton", "CloseButton"), GameShotDirector::Wait(1.2f),
                           GameShotDirector::SwipeUntil("swiped to the finish", LevelWon),
                           {"level end screen up", [](GameShotDirector& d) { return d.ButtonReady("ClaimButton"); }},
                           GameShotDirector::Wait(2.0f), GameShotDirector::TapWhenReady("RoomButton"),
                           GameShotDirector::WaitFor("room scene loaded", [] { return InScene(kRoomScene); }),
                           GameShotDirector::Wait(1.5f)}));
    registry.Add(GameShot("shop", "the shop opened from level 2's start screen", 60 * 240, ToSecondStartScreen,
                          {TapPast("ShopButton", "CloseButton"), GameShotDirector::Wait(1.0f)}));
    registry.Add(GameShot("map", "the house map opened from level 2's start screen", 60 * 240, ToSecondStartScreen,
                          {TapPast("MapButton", "CloseButton"), GameShotDirector::Wait(1.5f)}));
}

}  // namespace engine::frontend
