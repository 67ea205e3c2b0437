#pragma once

#include <array>
#include <vector>

#include "platform/Prelude.h"

namespace Ambergrid::Variables {
class IntVariable;
}
namespace Events {
class EventContext;
class VoidEvent;
}  // namespace Events
namespace engine {
class Animator;
class ParticleSystem;
class RectTransform;
class Rigidbody;
}  // namespace engine
class ArcadeIdleCharacterBehaviour;
class ArcadeIdleCharacterController;
class ArcadeIdleGenerator;
class ArcadeIdleHouse;
class ArcadeIdleHouseOffer;
class ArcadeIdleItemArea;
class ArcadeIdleMoney;
class ArcadeIdleMoneyPile;
class ArcadeIdlePopUpManager;
class ArcadeIdleProgressBar;
class ArcadeIdleSafe;
class CameraBehaviour;
class CollectibleUIHandler;
class MapHandler;
class Stack;

// Runs the arcade idle mode after a won level: the carried bills fly into the
// safe, the couple lifts it and walks the house beyond the finish line, money
// pours from the wallet into the item area it stands in, pop-ups grant
// rewarded items, upgrades and money piles, and a completed house is offered
// for sale before the next one takes its place. The mode ends with a scene
// reload, which starts the next level.
class ArcadeIdleManager : public Behaviour {
public:
    // After the generator has chosen the current house and the level manager
    // has found the finish line.
    static constexpr int kExecutionOrder = 10;

    static constexpr float kModelSwitchDelay = 1.0f;
    static constexpr float kWalkToSafeDelay = 1.0f;
    static constexpr float kNoHouseReloadDelay = 1.5f;
    static constexpr float kModelMoveTime = 0.5f;
    static constexpr float kModelSideOffset = 3.0f;
    static constexpr float kLiftDelay = 0.25f;
    static constexpr float kLiftTime = 0.5f;
    static constexpr float kLiftHeight = 2.0f;
    static constexpr float kProgressBarShownY = -220.0f;
    static constexpr float kProgressBarSlideTime = 0.5f;
    static constexpr float kStartWalkingDelay = 1.5f;
    static constexpr float kReloadSlideTime = 1.0f;
    static constexpr float kReloadEarlyDelay = 3.0f;
    static constexpr float kReloadLateDelay = 1.0f;
    // From this level counter on the reload button comes sooner.
    static constexpr int kReloadLateLevel = 3;
    static constexpr int kBillsPerProp = 5;
    static constexpr float kSafeFlightTime = 0.5f;
    static constexpr float kSafeFlightStagger = 0.005f;
    static constexpr float kSafeArcHeight = 3.0f;
    static constexpr float kSafeLandHeight = 1.0f;
    static constexpr float kThrowArcHeight = 5.0f;
    static constexpr float kThrowTime = 0.5f;
    static constexpr float kTickIntensity = 0.55f;
    static constexpr float kTickSharpness = 0.35f;
    static constexpr float kWalkSpeedScale = 20.0f;
    static constexpr int kMaxPileValue = 2000;
    static constexpr float kNextLevelDelay = 0.5f;
    // The last house sold: the mode ends this long after the sale or the map.
    static constexpr float kLastHouseReloadDelay = 1.5f;
    static constexpr float kTutorialPassTime = 1.0f;
    static constexpr int kTutorialPasses = 3;
    // How far up the progress bar goes when no house is left.
    static constexpr float kProgressBarGoneY = 1000.0f;

    Ref<Transform> characterHolder;
    Ref<Transform> safePos;
    Ref<CameraBehaviour> cameraBehaviour;
    Ref<ArcadeIdleGenerator> generator;
    std::vector<Ref<Stack>> rightStack;
    std::vector<Ref<Stack>> leftStack;
    Events::EventContext* levelCompletedEvent = nullptr;
    Ref<GameObject> manHolder;
    Ref<GameObject> womanHolder;
    Ref<ArcadeIdleCharacterBehaviour> man;
    Ref<ArcadeIdleCharacterBehaviour> woman;
    Ref<Transform> currentManT;
    Ref<Transform> currentWomanT;
    Color areaDefaultColor = Color::white();
    Color areaSelectedColor = Color::green();
    Ref<engine::Animator> womanAnim;
    Ref<engine::Animator> manAnim;
    Ref<engine::ParticleSystem> confettiParticle;
    Events::EventContext* arcadeIdleStartedEvent = nullptr;
    Ref<ArcadeIdleCharacterController> characterController;
    Ref<CollectibleUIHandler> moneyHandler;
    Ref<engine::Rigidbody> characterRb;
    Ref<engine::RectTransform> reloadButton;
    Ref<ArcadeIdleSafe> safeBehaviour;
    Ref<GameObject> comingSoonText;
    std::vector<int> moneyTransferAmount;
    std::vector<int> moneyTransferLimit;
    int transferAmount = 0;
    Ref<GameObject> tutorial;
    Ref<engine::RectTransform> handImage;
    std::vector<Ref<engine::RectTransform>> positions;
    Ambergrid::Variables::IntVariable* sessionFirstLevel = nullptr;
    float houseTargetAmount = 0.0f;
    float houseCurrentAmount = 0.0f;
    std::vector<Ambergrid::Variables::IntVariable*> spendMoneys;
    Ref<ArcadeIdleProgressBar> progressBar;
    Ref<GameObject> moneyUI;
    Ref<ArcadeIdlePopUpManager> popUpManager;
    Ref<ArcadeIdleItemArea> currentItemArea;
    Ref<ArcadeIdleItemArea> lastcurrentItemArea;
    Ref<ArcadeIdleMoneyPile> moneyPile;
    Ref<Transform> moneyPool;
    std::vector<Ref<ArcadeIdleMoney>> moneyList;
    PrefabRef moneyTemplate = nullptr;
    std::array<Vector3, 2> throwPath{};
    float transferFrequency = 0.025f;
    bool connected = false;
    bool activated = false;
    Ref<ArcadeIdleHouseOffer> houseOffer;
    Ref<MapHandler> map;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Mode flow, bound to the scene's buttons.
    void SellHouse();
    void SellHouseRw();
    void CloseOfferWindow();
    void OnMapClosed();
    void OnNextHouse();
    void HandGesture();
    // Takes the run's two hand stacks as they stand.
    void Init();

    void OnLevelCompleted(Events::VoidEvent& evt);
    void OnArcadeIdleStarted(Events::VoidEvent& evt);

    // Reports of the walker.
    void AreaTriggered(ArcadeIdleItemArea* area);
    void MoneyAreaTriggered(ArcadeIdleMoneyPile* pile);
    void AreaExit();

    // Area pop-ups, bound to their rewarded and close buttons.
    void OnRewardedItemPurchased();
    void CloseRewardedPopUp();
    void OnRewardedItemUpgraded();
    void CloseUpgradePopUp();
    void OnRewardedMoneyGathered();
    void CloseMoneyPopUp();

    // A free banknote prop (a new one when all fly), standing at the carry point.
    ArcadeIdleMoney& GetMoney();
    // Flies a prop from the carry point to `target`.
    void ThrowMoney(Vector3 target);
    // Progress bar of the current house: target, spent so far, fill.
    void FillProgressBar();
    void UpdateProgressBarCurrent();

    Routine TransferMoneyCR();

private:
    void ParseTransferTiers();
    void SendMoneyToSafe();
    void SendStackBill(Stack& bill, float delay);
    void WalkToSafe();
    void LiftSafe();
    void StartWalking();
    void SetState(int state);
    void CheckWallet();
    void TransferTick(ArcadeIdleItemArea& area);
    // Saves the wallet and the money spent once a transfer ends (its ticks only
    // set them in the store), so a kill finds both from before or both from after.
    void SaveTransfer();
    void CheckPurchase(ArcadeIdleItemArea& area);
    void UnlockMainItem();
    void HouseCompleted();
    void OpenOfferWindow();
    void OpenNextHousePopUp();
    void ReplaceHouse();
    // No house left after a sale: the bar goes, the walker stops, the next level follows.
    void EndWithoutHouse();
    void ReloadAfter(float seconds);
    void ReloadScene();
    void PlayConfetti(Vector3 at);
    void ShowReloadButton(bool shown);
    void SetWalkerActive(bool active);
    void StopWalker();
    void HideProgressBar();
    void RewardedSuccess(const char* eventName);
    // The level counter: the won level's number + 1 while the mode runs.
    int LevelNumber() const;
    bool AnyHouseLeft() const;

    bool listening_ = false;
    // The map is shown after the last house was sold: its closing ends the mode.
    bool endAfterMap_ = false;
    bool ending_ = false;
    RoutineHandle transfer_{};
    bool transferUnsaved_ = false;
    // One formatting buffer for the progress bar's figures.
    std::array<char, 32> figure_{};
};
