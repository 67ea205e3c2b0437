#pragma once

#include <vector>

#include "common/events/EventContext.h"
#include "common/events/VoidEvent.h"
#include "common/variables/BoolVariable.h"
#include "common/variables/IntVariable.h"
#include "meta/rooms/LevelEndRoom.h"
#include "platform/Prelude.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Text.h"

class LevelEndProgressBar;
class VideoIconShake;

// The screen after a won level: the money counted, the multiplied claim, the
// continue control after a delay, and the progress toward the next room item.
// It opens a second after the level-completed event and closes when the
// arcade idle mode starts.
class LevelEndCanvasBehaviour : public engine::Behaviour {
public:
    static constexpr float kOpenDelay = 1.0f;

    Ref<GameObject> successText;
    Ref<GameObject> successButton;
    Ref<engine::Text> earnedCoinAmountText;
    Ref<engine::Text> claimx3CoinAmountText;
    Ref<GameObject> claimx3;
    Ref<GameObject> skipLevel;
    Ambergrid::Variables::IntVariable* levelCoinAmount = nullptr;
    Ref<VideoIconShake> videoIconShakeSuccess;
    float continueTimer = 3.0f;
    Ref<LevelEndProgressBar> progressBar;
    std::vector<LevelEndRoom*> rooms;
    LevelEndRoomItem* currentItem = nullptr;
    Ambergrid::Variables::IntVariable* prevItemUnlockedLevel = nullptr;
    Ambergrid::Variables::BoolVariable* itemUnlocked = nullptr;
    Events::EventContext* levelCompletedEvent = nullptr;
    Events::EventContext* arcadeIdleStartedEvent = nullptr;
    engine::PrefabRef confettiPS = nullptr;
    bool noRoom = false;
    LevelEndRoom* currentRoom = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void ShowSuccess();
    void EnableProgressBar();

    void OnLevelCompleted(Events::VoidEvent& evt);
    void OnArcadeIdleStarted(Events::VoidEvent& evt);

private:
    void CheckRoom();
    void OnItemUnlocked();
    engine::Routine ContinueRoutine(float delay);
    engine::RoutineHandle continue_{};
};
