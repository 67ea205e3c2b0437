/*
 * Takes one level from scene load to exit. Start builds the level and then announces it, so
 * listeners of LevelLoadEvent find createdLevel, items and finishLine already set. The first press
 * moves the camera, and a second later LevelStart turns the game on. LevelEnd turns it off, counts
 * the bills in both hands, lets Win advance the level number and only then tells its listeners.
 * GainMoney and OnContinue pay out the counted amount and lead to the arcade part.
 */
#include "run/level/LevelManager.h"

#include "platform/audio/Audio.h"
#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "common/conditionals/Conditional.h"
#include "common/events/EventContext.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/IntVariable.h"
#include "common/variables/Variable.h"
#include "platform/render/Material.h"
#include "run/movement/CameraBehaviour.h"
#include "run/movement/EnvironmentController.h"
#include "run/track/FinishLine.h"
#include "run/state/GameManager.h"
#include "run/input/InputManager.h"
#include "run/level/LevelDataContainer.h"
#include "run/hud/CanvasHandler.h"
#include "run/level/LevelItems.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "run/movement/MoveScript.h"
#include "run/stack/Stack.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"
#include "services/RCW.h"

using Ambergrid::Modules::Conditional;
using Ambergrid::Variables::Variable;

// Falls back to 1 without a counter, so callers can rely on a number even before Awake has filled
// `level`.
int LevelManager::Level() const { return level != nullptr ? level->Value() : 1; }

CanvasHandler* LevelManager::Hud() const { return canvasHandler.Get(); }
CollectibleUIHandler* LevelManager::Wallet() const { return collectibleUIHandler.Get(); }

void LevelManager::Awake() {
    Singleton<LevelManager>::Awake();
    // The counter asset is the one record of the level number; a scene that
    // does not wire it still counts with it.
    if (level == nullptr) level = LevelCounter::Variable();
}

void LevelManager::Start() {
    // Subscribes before the level is built, so the first press finds its handler.
    if (InputManager* input = InputManager::Instance()) {
        inputDown_ = input->OnInputDown.Connect([this](InputManager&) { OnFirstInputDown(); });
    }
    CreateLevel();
    LevelLoad();
}

void LevelManager::GenerateLevel() {
    CreateLevel();
    LevelLoad();
}

// Levels past the last container repeat the tail of the order. With 10 containers and a repeat
// level of 4, level 11 has remaining 1 and a cycle of 7, giving position 3, the fourth entry.
// Level 17 reaches position 9 and level 18 is back at 3. The entries of the order are 1-based, the
// returned slot is 0-based.
int LevelManager::GetCurrentLevelIndex(int currentLevelIndex) {
    const int count = static_cast<int>(levelDataContainers.size());
    const std::vector<int> order = RCW::List(RCW::LEVEL_ORDER, static_cast<std::size_t>(std::max(count, 1)));
    const int repeat = RCW::REPEAT_LEVEL();
    const int remaining = Level() - count;
    Debug::Log("Remaining Level Amount : " + std::to_string(remaining));
    int position = currentLevelIndex;
    if (remaining >= 1) {
        const int cycle = std::max(1, count + 1 - repeat);
        position = repeat - 1 + (remaining - 1) % cycle;
    }
    if (order.empty() || count <= 0) return 0;
    // The order may be shorter than the container list, so the position is held within it before
    // it is used as an index.
    position = std::clamp(position, 0, static_cast<int>(order.size()) - 1);
    int slot = order[static_cast<std::size_t>(position)] - 1;
    // The double modulo also brings negative slots into range: with 10 containers, slot -1 becomes
    // 9 and slot 12 becomes 2. The warning is given once per manager.
    if (slot < 0 || slot >= count) {
        // Authored data promises entries within the containers; stay inside them anyway.
        const int wrapped = ((slot % count) + count) % count;
        if (!outOfRangeWarned_) {
            outOfRangeWarned_ = true;
            Debug::LogWarning(fmt::format("Level order entry {} is outside the {} level containers; playing slot {}",
                                          slot + 1, count, wrapped));
        }
        slot = wrapped;
    }
    return slot;
}

int LevelManager::SpeedTierOf(int levelNumber) {
    if (levelNumber <= 1) return 0;
    if (levelNumber < 5) return 1;
    if (levelNumber < 10) return 2;
    if (levelNumber < 15) return 3;
    return 4;
}

// A tier beyond the end of the list uses its last speed, and an empty list gives 0.
int LevelManager::GetLevelMovementSpeed(int tier) {
    const std::vector<int> speeds = RCW::List(RCW::CHARACTER_SPEED_BY_LEVEL, static_cast<std::size_t>(std::max(tier, 0)) + 1);
    if (speeds.empty()) return 0;
    const auto index = static_cast<std::size_t>(std::clamp(tier, 0, static_cast<int>(speeds.size()) - 1));
    return speeds[index];
}

void LevelManager::CreateLevel() {
    // The flag is set in the same step, so this passes once, at the first level built at or above
    // the threshold.
    if (rateUsShown != nullptr && Level() >= RCW::RATE_US_LEVEL() && !rateUsShown->Value()) {
        Debug::Log("Rate Us Shown!");
        rateUsShown->SetValue(true);
    }
    if (levelDataContainers.empty()) {
        Debug::LogError("LevelManager has no level containers");
        return;
    }
    const int first = GetCurrentLevelIndex(Level() - 1);
    const int count = static_cast<int>(levelDataContainers.size());
    // A level that cannot be built (a broken level file, said so by its builder)
    // is passed over for the next one that can, so the player is never stuck.
    GameObject* built = nullptr;
    // Goes round the containers once from the chosen one. With 10 containers and first 8, the
    // slots tried are 8, 9, 0 and so on up to 7. The level number does not change when a container
    // is passed over.
    for (int tried = 0; tried < count && built == nullptr; ++tried) {
        const int slot = (first + tried) % count;
        const LevelDataContainer* container = levelDataContainers[static_cast<std::size_t>(slot)];
        if (container == nullptr || container->environmentTemplate == nullptr) {
            Debug::LogError(fmt::format("Level container {} has no environment template", slot));
        } else {
            built = Instantiate(*container->environmentTemplate);
        }
        if (built == nullptr && tried + 1 < count) {
            Debug::LogWarning(fmt::format("Level container {} could not be built; playing container {} instead", slot,
                                          (slot + 1) % count));
        }
    }
    if (built == nullptr) {
        Debug::LogError("No level container could be built");
        return;
    }
    createdLevel = built;
    CollectLevelItems();
    if (CanvasHandler* hud = Hud()) hud->UpdateLevelText(Level());
    // A rebuild drops the earlier swipe subscription first, so a level other than 1 no longer
    // listens for tutorial swipes.
    if (subToSwipeEvent) {
        swipe_.Disconnect();
        subToSwipeEvent = false;
    }
    if (Level() == 1) {
        if (CanvasHandler* hud = Hud()) hud->SetTutorial(true);
        if (InputManager* input = InputManager::Instance()) {
            swipe_ = input->SwipeEvent.Connect(
                [this](InputManager&, const SwipeEventArgs& args) { OnSwipe(args); });
            subToSwipeEvent = true;
        }
    }
}

// Sorts by z so that the front item is the first one the player passes; Update relies on this and
// looks at the front alone. Items at equal z keep their child order. A level without a LevelItems
// holder leaves the list empty, which turns the clean-up in Update off.
void LevelManager::CollectLevelItems() {
    items.clear();
    currentItem = nullptr;
    GameObject* created = createdLevel.Get();
    LevelItems* holder = created != nullptr ? created->GetComponentInChildren<LevelItems>(true) : nullptr;
    if (holder == nullptr) return;
    for (const Ref<Transform>& item : holder->GetItems()) items.push_back(item);
    std::stable_sort(items.begin(), items.end(), [](const Ref<Transform>& a, const Ref<Transform>& b) {
        return a->position().z < b->position().z;
    });
    if (!items.empty()) currentItem = items.front();
}

void LevelManager::LevelLoad() {
    GameObject* created = createdLevel.Get();
    FinishLine* finish = created != nullptr ? created->GetComponentInChildren<FinishLine>(true) : nullptr;
    finishLine = finish != nullptr ? &finish->transform() : nullptr;
    if (platformMat != nullptr && finishLine != nullptr) {
        // The tiling follows the length of the track: a finish line at z 300 gives 300 / 15 = 20.
        platformMat->SetVector("_Tiling", Vector4(4.4f, finishLine->position().z / 15.0f, 0.0f, 0.0f));
    }
    environmentController = EnvironmentController::Instance();
    if (EnvironmentController* env = environmentController.Get()) env->AutoEnvironmentChange();
    // finishLine must be set before this, because MoveScript lays the end of its path on it while
    // handling the event.
    LevelLoadEvent.Emit(*this);
    ApplyTierSpeed();
}

void LevelManager::ApplyTierSpeed() {
    // SetMovementSpeed reaches the follower too, whichever first frame ran first.
    if (MoveScript* move = playerMovement.Get()) {
        move->SetMovementSpeed(static_cast<float>(GetLevelMovementSpeed(SpeedTierOf(Level()))));
    }
}

void LevelManager::OnFirstInputDown() {
    // Later touches must not start the level again.
    inputDown_.Disconnect();
    GameManager* gm = GameManager::Instance();
    if (gm != nullptr && gm->cameraBehaviour != nullptr) gm->cameraBehaviour->SetCamera(MyVCam::Main);
    // The camera moves at once, but the run starts a second later. The wait is tied to this object
    // because its callback uses `this`.
    Conditional::Wait(1.0f).Do([this] { LevelStart(); }).OwnedBy(this);
    if (CanvasHandler* hud = Hud(); hud != nullptr && hud->IsTutorialActive()) hud->SetTutorial(false);
}

void LevelManager::LevelStart() {
    if (GameManager* gm = GameManager::Instance()) {
        // The flags are set before the event goes out, so its listeners already see a running
        // game.
        gm->gameOn = true;
        gm->isFinal = false;
    }
    LevelStartEvent.Emit(*this);
    Corvane::Analytics::LevelStarted(Level());
    // Level 1 opens with the left swipe hint, which matches leftSwipeTutorial starting as true.
    if (Level() == 1) {
        if (CanvasHandler* hud = Hud()) {
            hud->SetMechanicTutorial(true);
            hud->InitMechanicTutorial(RCW::START_TUTORIAL_OLD() ? "Swipe To Left" : "Swipe & Hold", "SwipeLeft");
        }
    }
}

// Swipes count only while the hint is showing. The left step comes first and clears
// leftSwipeTutorial; from then on only a right swipe closes the hint.
void LevelManager::OnSwipe(const SwipeEventArgs& args) {
    CanvasHandler* hud = Hud();
    if (hud == nullptr || !hud->IsMechanicTutorialActive()) return;
    if (leftSwipeTutorial && args.swipe == -1) {
        hud->SetMechanicTutorial(false);
        leftSwipeTutorial = false;
    } else if (!leftSwipeTutorial && args.swipe == 1) {
        hud->SetMechanicTutorial(false);
    }
}

void LevelManager::Update() {
    if (Level() == 1) {
        GameManager* gm = GameManager::Instance();
        CanvasHandler* hud = Hud();
        if (gm != nullptr && gm->playerHolder != nullptr && hud != nullptr) {
            // A hint the player ignores closes by distance: the left one from z 50 on, the right
            // one from z 100 on.
            const float z = gm->playerHolder->position().z;
            if (z >= 50.0f && hud->IsMechanicTutorialActive() && leftSwipeTutorial) {
                hud->SetMechanicTutorial(false);
                leftSwipeTutorial = false;
            } else if (z >= 100.0f && hud->IsMechanicTutorialActive() && !leftSwipeTutorial) {
                hud->SetMechanicTutorial(false);
            }
        }
    }
    // Removes at most one item per frame, once it lies more than 20 units behind the player. With
    // the player at z 120, an item at 99 goes and one at 100 stays.
    if (currentItem != nullptr && playerMovement != nullptr &&
        currentItem->position().z < playerMovement->transform().position().z - 20.0f) {
        GameObject& passed = currentItem->gameObject();
        // currentItem mirrors the front of the list, so erasing the front drops the same item that
        // is destroyed next.
        items.erase(items.begin());
        Object::Destroy(&passed);
        currentItem = items.empty() ? Ref<Transform>() : items.front();
    }
}

void LevelManager::LevelEnd() {
    // A second finish would count and advance the level again.
    if (levelEnded_) return;
    levelEnded_ = true;
    if (GameManager* gm = GameManager::Instance()) {
        gm->gameOn = false;
        gm->isFinal = true;
    }
    if (InputManager* input = InputManager::Instance()) {
        input->inputOn = false;
        input->swipeOn = false;
    }
    // The amount is stored before any completion event goes out, so receivers can read this
    // level's money.
    const int money = CountMoney();
    if (levelMoneyAmount != nullptr) levelMoneyAmount->SetValue(money);
    // Win raises the level number, so whoever handles the two events below gets the next level
    // from Level(), not the one just finished.
    Win();
    LevelCompleted();
    LevelEndEvent.Emit(*this);
}

void LevelManager::LevelCompleted() {
    // Has a guard of its own because it is public and can be called without LevelEnd.
    if (isLevelCompleted) return;
    isLevelCompleted = true;
    if (LevelCompletedEvent != nullptr) LevelCompletedEvent->SendEvent();
}

int LevelManager::CountMoney() {
    int sum = 0;
    for (const auto* list : {&StackHandler::leftHandStackList, &StackHandler::rightHandStackList}) {
        for (const Ref<Stack>& bill : *list) {
            if (const Stack* b = bill.Get()) sum += b->amount;
        }
    }
    Debug::Log("Money Amount : " + std::to_string(sum));
    const int multiplier = levelMoneyMultiplier != nullptr ? levelMoneyMultiplier->Value() : 0;
    // Each multiplier step adds a tenth of the sum, and the fraction of the bonus is cut off.
    // Bills worth 25 with multiplier 3 give a bonus of 7.5, counted as 7, so the result is 32. A
    // missing multiplier adds nothing.
    const float bonus = static_cast<float>(multiplier) * 0.1f * static_cast<float>(sum);
    return sum + static_cast<int>(std::trunc(bonus));
}

void LevelManager::Win() {
    // Keeps the finished level's number, since both reports below must name it and the counter
    // moves on afterwards.
    const int won = Level();
    if (AdManager* ads = AdManager::Instance()) ads->LevelCompletedEvent(won);
    Corvane::Analytics::LevelCompleted(won);
    if (level != nullptr) level->SetValue(won + 1);
    // Saving has to follow the increment, or the stored number would still be the finished level.
    Variable::SavePrefs();
    Conditional::Wait(0.5f)
        .Do([this] {
            if (CanvasHandler* hud = Hud()) hud->SetLevelUI(false);
        })
        .OwnedBy(this);
}

// Leaves the level number alone, so a reload builds the same level again.
void LevelManager::Lose() {
    Corvane::Analytics::LevelFailed(Level());
    Conditional::Wait(0.5f)
        .Do([this] {
            if (CanvasHandler* hud = Hud()) {
                hud->SetLoseUI(true);
                hud->SetLevelUI(false);
            }
        })
        .OwnedBy(this);
}

void LevelManager::GainMoney(int multiplier) {
    static constexpr engine::AudioCueId kCue{"level_claim"};
    engine::Audio::PlayCue(kCue);
    if (CollectibleUIHandler* wallet = Wallet(); wallet != nullptr && levelMoneyAmount != nullptr) {
        // A stored amount of 320 claimed with multiplier 3 hands 960 to the wallet; OnContinue
        // hands over the plain 320.
        wallet->UpdateDollar(multiplier * levelMoneyAmount->Value());
    }
    StartArcadeIdle();
}

void LevelManager::OnContinue() {
    static constexpr engine::AudioCueId kCue{"level_continue"};
    engine::Audio::PlayCue(kCue);
    if (CollectibleUIHandler* wallet = Wallet(); wallet != nullptr && levelMoneyAmount != nullptr) {
        wallet->UpdateDollar(levelMoneyAmount->Value());
    }
    StartArcadeIdle();
}

// Shared last step of both payouts, called after the wallet has been given its money.
void LevelManager::StartArcadeIdle() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
    if (arcadeIdleStartedEvent != nullptr) arcadeIdleStartedEvent->SendEvent();
}

void LevelManager::ReloadScene() {
    // The active scene is looked up when the callback runs, not when it is created. Without a
    // GameManager there is no transition and the load happens directly.
    const auto reload = [] { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex()); };
    if (GameManager* gm = GameManager::Instance()) gm->ScreenOutTransition(reload);
    else reload();
}

void LevelManager::RoomScene() {
    const auto load = [] { SceneManager::LoadScene("Room"); };
    if (GameManager* gm = GameManager::Instance()) gm->ScreenOutTransition(load);
    else load();
}
