/*
 * Runs the bot from two sources: scene loads, which open and close a level's record, and
 * BeforeFrame, which decides who may use the finger this frame. BeginLevel finds the scene's parts
 * and listens for the level end, OnLevelEnd notes the figures at the finish, and the next scene
 * load adds the wallet and the time. inLevel_ and completed_ tie the two together, so a level left
 * before its end event leaves no record.
 */
#include "autoplay/AutoplayBot.h"

#include <ostream>
#include <string>

#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "autoplay/AnalyticsCounter.h"
#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "content/scenes/SceneNames.h"
#include "minigame/MinigameCharacterController.h"
#include "minigame/MinigameController.h"
#include "platform/core/Scene.h"
#include "platform/data/Resources.h"
#include "platform/input/VirtualInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AdsPlatform.h"
#include "platform/services/ServicesSystem.h"
#include "run/input/InputManager.h"
#include "run/level/LevelDataContainer.h"
#include "run/level/LevelManager.h"
#include "run/movement/MoveScript.h"
#include "run/stack/StackHandler.h"
#include "run/state/GameManager.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/AdManager.h"
#include "services/LevelCounter.h"

namespace autoplay {

namespace {

// Frames skipped after a tap: a tap in frame 100 leaves frames 101 to 115 alone, and the screen is
// looked at again in frame 116.
constexpr int kTapPause = 15;

// The container slot whose level template was placed: its prefab is named
// "Level/05" for the level "Level05".
int SlotOf(const LevelManager& level) {
    const GameObject* created = level.createdLevel.Get();
    if (created == nullptr) return -1;
    for (std::size_t i = 0; i < level.levelDataContainers.size(); ++i) {
        // Empty slots are passed over but still count in the index: with an empty slot 0 and the
        // match in slot 1, the result is 1.
        const LevelDataContainer* container = level.levelDataContainers[i];
        if (container == nullptr || container->environmentTemplate == nullptr) continue;
        std::string name = container->environmentTemplate->name();
        std::erase(name, '/');
        if (name == created->name()) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

AutoplayBot::AutoplayBot(AutoplayOptions options, engine::VirtualInput& input,
                         std::shared_ptr<AnalyticsCounter> analytics, std::ostream* progress)
    : options_(options), finger_(input), analytics_(std::move(analytics)), progress_(progress) {
    // The handler captures this, so the bot must stay at one address. It must also exist before
    // the boot scene loads, or the start level is not applied.
    sceneLoaded_ = engine::SceneManager::sceneLoaded().Connect([this](engine::Scene& scene) { OnSceneLoaded(scene); });
}

AutoplayBot::~AutoplayBot() = default;

int AutoplayBot::Wallet() { return engine::PlayerPrefs::GetInt(CollectibleUIHandler::kDollarsKey, 0); }

void AutoplayBot::OnSceneLoaded(engine::Scene& scene) {
    if (scene.name() == kBootScene) {
        // The stored variables are read by now; the level scene is built after this.
        if (options_.startLevel) {
            // The level counter and the session's first level get the same value, and both are set
            // before SavePrefs so that the save includes them. A variable that can't be found is
            // skipped.
            if (auto* level = LevelCounter::Variable()) level->SetValue(*options_.startLevel);
            if (auto* first = engine::Resources::Load<Ambergrid::Variables::IntVariable>("Variables/SessionFirstLevel")) {
                first->SetValue(*options_.startLevel);
            }
            Ambergrid::Variables::Variable::SavePrefs();
        }
        return;
    }
    // The record is closed here and not at the finish, because claims and item purchases after the
    // finish still change the wallet.
    if (inLevel_ && completed_) {
        record_.walletAfter = Wallet();
        record_.simSeconds = Time::unscaledTimeAsDouble() - levelStarted_;
        records_.push_back(record_);
        if (progress_ != nullptr) *progress_ << ProgressLine(record_) << std::endl;
        // With levels = 2, the load that follows the second completed level sets done_, and
        // BeginLevel below is then not called.
        if (static_cast<int>(records_.size()) >= options_.levels) done_ = true;
    }
    inLevel_ = false;
    completed_ = false;
    levelEnd_.Disconnect();
    if (scene.name() == kMainScene && !done_) BeginLevel();
}

void AutoplayBot::BeginLevel() {
    screens_.Reset();
    run_.Reset();
    minigame_.Reset();
    arcade_.Reset();
    pause_ = 0;
    // Without a level manager inLevel_ stays false, so no input is sent until another load.
    // levelStarted_ also keeps its old value, so the time limit goes on counting from there.
    if (!view_.Find()) return;
    inLevel_ = true;
    levelStarted_ = Time::unscaledTimeAsDouble();
    record_ = LevelRecord{};
    record_.level = LevelCounter::Current();
    record_.minigame = view_.minigame != nullptr;
    levelEnd_ = view_.level->LevelEndEvent.Connect([this](LevelManager&) { OnLevelEnd(); });
}

void AutoplayBot::OnLevelEnd() {
    LevelManager* level = view_.level.Get();
    // Only the first end event of a level counts; a repeated one would overwrite the figures taken
    // at the finish.
    if (level == nullptr || completed_) return;
    completed_ = true;
    record_.slot = SlotOf(*level);
    if (const MoveScript* move = view_.move.Get()) record_.speed = static_cast<int>(move->moveSpeed);
    record_.billsAtFinish =
        static_cast<int>(StackHandler::leftHandStackList.size() + StackHandler::rightHandStackList.size());
    record_.moneyCounted = level->levelMoneyAmount != nullptr ? level->levelMoneyAmount->Value() : 0;
}

void AutoplayBot::AfterTap() {
    pause_ = kTapPause;
    BotContext bot{view_, finger_};
    // Both players are told to stop because the tap may have changed the screen they were steering
    // on.
    minigame_.Stop(bot);
    arcade_.Stop(bot);
}

void AutoplayBot::BeforeFrame() {
    // Both flags are final: nothing clears them, so the bot sends no more input once either is
    // set.
    if (done_ || timedOut_) return;
    // The clock runs from the start, then from each level's load, whatever scene stands.
    if (Time::unscaledTimeAsDouble() - levelStarted_ > options_.maxSimSeconds) {
        timedOut_ = true;
        return;
    }
    if (!inLevel_) return;
    // A full-screen ad covers the game until it ends by itself.
    if (engine::ServicesSystem::Current().ads().IsAdShowing()) {
        doing_ = "a full-screen ad";
        return;
    }
    // This stands after the ad check, so the pause does not run down while an ad is showing.
    if (pause_ > 0) {
        --pause_;
        return;
    }
    LevelManager* level = view_.level.Get();
    GameManager* game = view_.game.Get();
    if (level == nullptr || game == nullptr) return;
    BotContext bot{view_, finger_};
    if (game->gameOn) {
        doing_ = "the run";
        run_.Update(bot);
        return;
    }
    run_.Stop(bot);
    // Off the run the screens want to know what a person would see: the wallet and the video offers.
    const AdManager* ads = AdManager::Instance();
    bot.videoReady = ads != nullptr && ads->IsRewardedVideoAvailable();
    bot.wallet = Wallet();
    // Pop-ups come before the start, minigame and end screens, since one in front would take the
    // taps meant for them.
    if (screens_.AnswerPopUps(bot)) return AfterTap();
    if (!level->isLevelCompleted) {
        doing_ = "the start of the run";
        const InputManager* input = view_.input.Get();
        // StartLevel is tried only while input is off. It may run for several frames before it
        // reports a tap, and only then does the pause begin.
        if (input != nullptr && !input->inputOn && screens_.StartLevel(bot)) AfterTap();
        return;
    }
    if (const MinigameCharacterController* steering = view_.steering.Get(); steering != nullptr && steering->inputActive) {
        doing_ = "the minigame";
        minigame_.Update(bot);
        return;
    }
    minigame_.Stop(bot);
    doing_ = "the level end screen";
    if (screens_.FinishLevelEnd(bot)) return AfterTap();
    // Update must stay on the left of the test, so that it runs each time this point is reached.
    // The walker check keeps the arcade text even in frames where the finger had nothing to do.
    if (arcade_.Update(bot) || (view_.walker != nullptr && view_.walker->isActive)) doing_ = arcade_.Doing();
}

RunReport AutoplayBot::Report(std::uint32_t seed, double wallSeconds) const {
    RunReport report;
    report.seed = seed;
    report.wallSeconds = wallSeconds;
    // Only closed levels are in the list; one still being played is left out. The analytics
    // figures are filled into the report's copy, not into records_.
    report.levels = records_;
    if (analytics_) analytics_->FillLevelFigures(report.levels);
    report.finalLevel = LevelCounter::Current();
    report.finalWallet = Wallet();
    if (analytics_) report.analytics = analytics_->counts();
    return report;
}

}  // namespace autoplay
