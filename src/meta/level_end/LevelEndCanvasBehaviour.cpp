/*
 * Runs the level end screen in two separate strands. The completed event, after a delay, or Init
 * leads to ShowSuccess, which fills in the amounts and starts the wait for the continue control.
 * The item strand starts in Awake, where CheckRoom picks the current room and item;
 * EnableProgressBar later measures the level counter against that item and unlocks it when the
 * count is reached. The counter value stored at the last unlock is the base for the next one.
 */
#include "meta/level_end/LevelEndCanvasBehaviour.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "common/conditionals/Conditional.h"
#include "common/events/EventExtensions.h"
#include "common/variables/Variable.h"
#include "meta/level_end/LevelEndProgressBar.h"
#include "run/level/LevelManager.h"
#include "services/LevelCounter.h"
#include "services/RCW.h"
#include "services/VideoIconShake.h"

using Ambergrid::Modules::Conditional;
using Ambergrid::Variables::Variable;

// Subscribes before hiding the object, because OnLevelCompleted is what activates it again; the
// listeners stay until OnDestroy.
void LevelEndCanvasBehaviour::Awake() {
    if (levelCompletedEvent != nullptr) {
        Events::EventExtensions::AddListener(levelCompletedEvent, this, &LevelEndCanvasBehaviour::OnLevelCompleted);
    }
    if (arcadeIdleStartedEvent != nullptr) {
        Events::EventExtensions::AddListener(arcadeIdleStartedEvent, this, &LevelEndCanvasBehaviour::OnArcadeIdleStarted);
    }
    gameObject().SetActive(false);
    CheckRoom();
}

void LevelEndCanvasBehaviour::OnDestroy() {
    if (levelCompletedEvent != nullptr) {
        Events::EventExtensions::RemoveListener(levelCompletedEvent, this, &LevelEndCanvasBehaviour::OnLevelCompleted);
    }
    if (arcadeIdleStartedEvent != nullptr) {
        Events::EventExtensions::RemoveListener(arcadeIdleStartedEvent, this, &LevelEndCanvasBehaviour::OnArcadeIdleStarted);
    }
}

// The confetti appears at once, at the finish line or at the origin when there is none; only the
// screen itself waits.
void LevelEndCanvasBehaviour::OnLevelCompleted(Events::VoidEvent&) {
    if (confettiPS != nullptr) {
        LevelManager* level = LevelManager::Instance();
        const Vector3 at = level != nullptr && level->finishLine != nullptr ? level->finishLine->position() : Vector3{0.0f};
        engine::Instantiate(*confettiPS, at, engine::QuaternionIdentity());
    }
    Ref<LevelEndCanvasBehaviour> self(this);
    // The canvas can be destroyed during the wait, hence the test of self. It is activated before
    // ShowSuccess starts a routine on it.
    Conditional::Wait(kOpenDelay).Do([self] {
        if (self == nullptr) return;
        self->gameObject().SetActive(true);
        self->continueTimer = RCW::CONTINUE_BUTTON_APPEAR_DELAY();
        self->ShowSuccess();
    });
}

void LevelEndCanvasBehaviour::OnArcadeIdleStarted(Events::VoidEvent&) { gameObject().SetActive(false); }

void LevelEndCanvasBehaviour::Init() {
    continueTimer = RCW::CONTINUE_BUTTON_APPEAR_DELAY();
    ShowSuccess();
}

void LevelEndCanvasBehaviour::ShowSuccess() {
    // Switching the text off first makes each call a fresh activation, even if it was already
    // showing.
    successText->SetActive(false);
    if (successButton != nullptr) successButton->SetActive(false);
    successText->SetActive(true);
    const int money = levelCoinAmount != nullptr ? levelCoinAmount->Value() : 0;
    earnedCoinAmountText->SetText(std::to_string(money));
    claimx3CoinAmountText->SetText(std::to_string(3 * money));
    // Each call restarts the wait, so the control shows exactly its delay later.
    StopRoutine(continue_);
    skipLevel->SetActive(false);
    continue_ = StartRoutine(ContinueRoutine(continueTimer));
    claimx3->SetActive(true);
    if (videoIconShakeSuccess != nullptr) videoIconShakeSuccess->ShakeIcon();
}

engine::Routine LevelEndCanvasBehaviour::ContinueRoutine(float delay) {
    co_await engine::Seconds{delay};
    skipLevel->SetActive(true);
}

// Finds the first room that still has an unplaced item. Items unlocked earlier are placed on the
// way, and a room left with none unplaced is marked completed and passed over. When no room
// remains, currentItem is null and EnableProgressBar does nothing.
void LevelEndCanvasBehaviour::CheckRoom() {
    currentRoom = nullptr;
    for (LevelEndRoom* room : rooms) {
        if (room->IsCompleted()) continue;
        bool unplaced = false;
        for (LevelEndRoomItem* item : room->items) {
            // Unlocked at an earlier level end: placed from this load on.
            if (item->IsUnlocked() && !item->IsPlaced()) item->SetPlaced();
            if (!item->IsPlaced()) unplaced = true;
        }
        if (!unplaced) {
            room->SetRoomCompleted();
            continue;
        }
        currentRoom = room;
        break;
    }
    if (currentRoom == nullptr) {
        noRoom = true;
        currentItem = nullptr;
        Variable::SavePrefs();
        return;
    }
    currentItem = currentRoom->items[static_cast<std::size_t>(currentRoom->GetUnlockedItemIndex())];
}

void LevelEndCanvasBehaviour::EnableProgressBar() {
    if (currentItem == nullptr || progressBar == nullptr) return;
    progressBar->SetImage(currentItem->GetUnlockSpriteBG(), currentItem->GetUnlockSprite());
    const float L = static_cast<float>(LevelCounter::Current());
    const float P = static_cast<float>(prevItemUnlockedLevel->Value());
    const float C = static_cast<float>(currentItem->levelCountToUnlock);
    // With the counter at 7, the last unlock at 4 and a count of 4, the ratio is 0.75 and the step
    // 0.25: the bar starts at 50 and climbs to 75. One level later it starts at 75 and reaches
    // 100.
    const float ratio = (L - P) / C;
    Debug::Log(fmt::format("Unlock Ratio : {}", ratio));
    const float step = 1.0f / C;
    Debug::Log(fmt::format("Increment Value : {}", step));
    // Capped because a counter that has run past the count can put even the starting point above
    // full.
    progressBar->ResetPercentage(std::min(ratio - step, 1.0f));
    // Reaching or passing the count unlocks: a level counter that moved on
    // without a level end in between must not leave the item locked for good.
    if (ratio < 1.0f) {
        progressBar->UpdatePercentage(ratio, nullptr);
        itemUnlocked->SetValue(false);
        Variable::SavePrefs();
        return;
    }
    Ref<LevelEndCanvasBehaviour> self(this);
    progressBar->UpdatePercentage(1.0f, [self] { if (self != nullptr) self->OnItemUnlocked(); });
    // The current counter becomes the base from which the next item's progress is measured.
    prevItemUnlockedLevel->SetValue(LevelCounter::Current());
    itemUnlocked->SetValue(true);
    Variable::SavePrefs();
    currentItem->SetUnlocked();
}

void LevelEndCanvasBehaviour::OnItemUnlocked() {
    if (progressBar != nullptr) progressBar->Unlocked();
}
