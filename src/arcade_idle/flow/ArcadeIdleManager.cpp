/*
 * Runs the stage that follows a level, where a couple carries its money in a safe and pays for
 * house items by standing in floor areas. Level completion takes over the bill stacks; the start
 * event sends them to the safe, hooks up the walker's callbacks and plays the walk, lift and roam
 * steps. In a priced area a coroutine moves wallet money into the item until `connected` is
 * cleared. Paying off the priced side items unlocks the main item, and buying that one completes
 * the house. Pop-ups halt the walker, and their close handlers release it.
 */
#include "arcade_idle/flow/ArcadeIdleManager.h"

#include "platform/audio/Audio.h"
#include <algorithm>

#include <fmt/format.h>

#include "arcade_idle/areas/ArcadeIdleItemArea.h"
#include "arcade_idle/flow/TransferTiers.h"
#include "arcade_idle/houses/ArcadeIdleGenerator.h"
#include "arcade_idle/houses/ArcadeIdleHouse.h"
#include "arcade_idle/houses/ArcadeIdleHouseItem.h"
#include "arcade_idle/houses/ArcadeIdleHouseOffer.h"
#include "arcade_idle/piles/ArcadeIdleMoneyPile.h"
#include "arcade_idle/piles/ArcadeIdleSpawnPoint.h"
#include "arcade_idle/popups/ArcadeIdlePopUpManager.h"
#include "arcade_idle/popups/ArcadeIdleProgressBar.h"
#include "arcade_idle/props/ArcadeIdleMoney.h"
#include "arcade_idle/props/ArcadeIdleSafe.h"
#include "arcade_idle/walker/ArcadeIdleCharacterBehaviour.h"
#include "arcade_idle/walker/ArcadeIdleCharacterController.h"
#include "common/conditionals/Conditional.h"
#include "common/events/EventContext.h"
#include "common/events/EventExtensions.h"
#include "common/variables/IntVariable.h"
#include "common/pooling/Pooler.h"
#include "meta/map/MapHandler.h"
#include "platform/animator/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Haptics.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "run/level/LevelManager.h"
#include "run/movement/CameraBehaviour.h"
#include "run/stack/Stack.h"
#include "run/stack/StackHandler.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/LevelCounter.h"
#include "services/RCW.h"

using Ambergrid::Modules::Conditional;
using engine::PlayerPrefs;

namespace {

constexpr int kStateHash = engine::Animator::StringToHash("State");
constexpr int kWalkSpeedHash = engine::Animator::StringToHash("WalkSpeed");
// Values of the animators' "State" integer, set in the order 1, 2, 3 by WalkToSafe, LiftSafe and
// StartWalking. They have to match the transitions set up in the animator.
constexpr int kToSafeState = 1;
constexpr int kLiftState = 2;
constexpr int kWalkingState = 3;

// The transfer spends from the same stored key the wallet display names, so both work on one
// balance.
constexpr const char* kDollars = CollectibleUIHandler::kDollarsKey;

// Shortest general form: whole amounts print without decimals.
std::string_view Figure(std::array<char, 32>& buffer, float value) {
    // Output beyond the buffer is cut off, and `end.out` marks where writing stopped, so the
    // length never passes 32. The returned view points into the caller's buffer and holds only
    // until that buffer is written again.
    const auto end = fmt::format_to_n(buffer.data(), buffer.size(), "{}", value);
    return {buffer.data(), static_cast<std::size_t>(end.out - buffer.data())};
}

}  // namespace

// ---- first frame -----------------------------------------------------------

void ArcadeIdleManager::Start() {
    ParseTransferTiers();
    if (levelCompletedEvent != nullptr) {
        Events::EventExtensions::AddListener(levelCompletedEvent, this, &ArcadeIdleManager::OnLevelCompleted);
    }
    if (arcadeIdleStartedEvent != nullptr) {
        Events::EventExtensions::AddListener(arcadeIdleStartedEvent, this, &ArcadeIdleManager::OnArcadeIdleStarted);
    }
    // Tells OnDestroy that Start has run; a component destroyed before its first frame has no
    // listeners to remove.
    listening_ = true;
    if (LevelManager* level = LevelManager::Instance(); level != nullptr && level->finishLine != nullptr) {
        // The stage is set up at the finish line. This position also stands in for the safe
        // wherever `safePos` is not set.
        transform().SetPosition(level->finishLine->position());
    }
    if (ArcadeIdleCharacterController* walker = characterController.Get()) {
        if (characterRb == nullptr) characterRb = walker->characterRb;
        walker->manAnim = manAnim;
        walker->womanAnim = womanAnim;
    }
    if (ArcadeIdleCharacterBehaviour* m = man.Get()) {
        currentManT = &m->transform();
        if (manAnim == nullptr) manAnim = m->GetComponentInChildren<engine::Animator>(true);
    }
    if (ArcadeIdleCharacterBehaviour* w = woman.Get()) {
        currentWomanT = &w->transform();
        if (womanAnim == nullptr) womanAnim = w->GetComponentInChildren<engine::Animator>(true);
    }
    // Handed over a second time because the lookups above may have just filled in animators that
    // were null on the first pass.
    if (ArcadeIdleCharacterController* walker = characterController.Get()) {
        walker->manAnim = manAnim;
        walker->womanAnim = womanAnim;
    }
    // Needs the generator's current house to be chosen by now; with none, the bar is moved away
    // and disabled.
    FillProgressBar();
}

void ArcadeIdleManager::OnDestroy() {
    // Comes before the early return, so payments still waiting to be saved are written however the
    // component ends.
    SaveTransfer();
    if (!listening_) return;
    if (levelCompletedEvent != nullptr) {
        Events::EventExtensions::RemoveListener(levelCompletedEvent, this, &ArcadeIdleManager::OnLevelCompleted);
    }
    if (arcadeIdleStartedEvent != nullptr) {
        Events::EventExtensions::RemoveListener(arcadeIdleStartedEvent, this, &ArcadeIdleManager::OnArcadeIdleStarted);
    }
}

void ArcadeIdleManager::ParseTransferTiers() {
    moneyTransferAmount = RCW::List(&RCW::MONEY_TRANSFER_AMOUNT);
    moneyTransferLimit = RCW::List(&RCW::MONEY_TRANSFER_LIMIT, moneyTransferAmount.size());
    // Keeps the two lists equally long: with three amounts and two limits the third limit becomes
    // 0, and surplus limits are dropped.
    moneyTransferLimit.resize(moneyTransferAmount.size(), 0);
}

// Gives both animators a walk speed between 0 and 1: a body moving at half of kWalkSpeedScale
// yields 0.5, and anything at or above the full scale yields 1. A missing body counts as standing
// still.
void ArcadeIdleManager::Update() {
    if (!activated) return;
    const engine::Rigidbody* body = characterRb.Get();
    const float speed = body != nullptr ? engine::Magnitude(body->velocity) : 0.0f;
    const float walkSpeed = Mathf::Clamp01(speed / kWalkSpeedScale);
    if (engine::Animator* anim = manAnim.Get()) anim->SetFloat(kWalkSpeedHash, walkSpeed);
    if (engine::Animator* anim = womanAnim.Get()) anim->SetFloat(kWalkSpeedHash, walkSpeed);
}

// ---- level completed, mode start -------------------------------------------

void ArcadeIdleManager::OnLevelCompleted(Events::VoidEvent&) {
    if (CameraBehaviour* rig = cameraBehaviour.Get()) rig->SetCamera(MyVCam::FinalCam);
    // The swap to the walking models waits, while Init below takes the stacks at once. The lambda
    // holds a bare `this`, so the wait is tied to this component.
    Conditional::Wait(kModelSwitchDelay)
        .Do([this] {
            if (ArcadeIdleCharacterBehaviour* m = man.Get()) m->SetPlayer();
            if (ArcadeIdleCharacterBehaviour* w = woman.Get()) w->SetPlayer();
            if (GameObject* holder = manHolder.Get()) holder->SetActive(false);
            if (GameObject* holder = womanHolder.Get()) holder->SetActive(false);
        })
        .OwnedBy(this);
    Init();
}

// Has to run before SendMoneyToSafe, which reads these two lists and not the handler's own.
void ArcadeIdleManager::Init() {
    rightStack = StackHandler::rightHandStackList;
    leftStack = StackHandler::leftHandStackList;
}

void ArcadeIdleManager::OnArcadeIdleStarted(Events::VoidEvent&) {
    const bool hasCurrentHouse = generator != nullptr && generator->currentHouse != nullptr;
    const int first = sessionFirstLevel != nullptr ? sessionFirstLevel->Value() : 1;
    // With a first session level of 4 the gesture shows up to level 6. A missing variable counts
    // as 1, which gives levels up to 3.
    if (RCW::LEVEL_END_TUTORIAL_ON() && LevelNumber() <= first + 2 && hasCurrentHouse) HandGesture();
    ArcadeIdleSafe* safe = safeBehaviour.Get();
    if (safe != nullptr) safe->OpenDoor(false);
    const bool hasHouseObject = generator != nullptr && generator->currentHouseObject != nullptr;
    SendMoneyToSafe();
    // The spawned house object decides here, not the house data. Without one there is nothing to
    // walk through, so the door closes and the scene reloads after a short wait.
    if (hasHouseObject) {
        if (ArcadeIdleCharacterController* walker = characterController.Get()) {
            // The walker keeps these callbacks, so they hold a checked reference and do nothing
            // once the manager is gone.
            const Ref<ArcadeIdleManager> self(this);
            walker->Init(
                [self](ArcadeIdleItemArea* area) {
                    if (ArcadeIdleManager* m = self.Get()) m->AreaTriggered(area);
                },
                [self](ArcadeIdleMoneyPile* pile) {
                    if (ArcadeIdleManager* m = self.Get()) m->MoneyAreaTriggered(pile);
                },
                [self] {
                    if (ArcadeIdleManager* m = self.Get()) m->AreaExit();
                });
        }
        Conditional::Wait(kWalkToSafeDelay)
            .Do([this] {
                WalkToSafe();
                if (ArcadeIdleSafe* s = safeBehaviour.Get()) s->CloseDoor();
            })
            .OwnedBy(this);
        // Set at once, not after the walk to the safe, so Update feeds the animators from now on
        // and OnMapClosed starts to react.
        activated = true;
    } else {
        Conditional::Wait(kNoHouseReloadDelay)
            .Do([this] {
                if (ArcadeIdleSafe* s = safeBehaviour.Get()) s->CloseDoor();
                ReloadScene();
            })
            .OwnedBy(this);
    }
    if (safe != nullptr) safe->ScaleDown();
}

// Empties both hands in step, one bill from the right and one from the left per round, until the
// longer stack runs out. `handled` counts across both hands and sets the delay, while each hand's
// own count picks the bills that are shown. With six bills in each hand, the first and sixth of
// both fly, at 0, 1, 10 and 11 staggers.
void ArcadeIdleManager::SendMoneyToSafe() {
    const std::size_t n = std::max(rightStack.size(), leftStack.size());
    if (n == 0) return;
    if (ArcadeIdleSafe* safe = safeBehaviour.Get()) safe->ScaleUp();
    int handled = 0;
    int rightCount = 0;
    int leftCount = 0;
    const auto sendFrom = [&](const std::vector<Ref<Stack>>& stack, std::size_t k, int& count) {
        // The shorter hand has run out; the loop goes on for the other.
        if (k >= stack.size()) return;
        // Counts from the end of the list: in a stack of three, k = 0, 1, 2 takes index 2, 1, 0.
        Stack* bill = stack[stack.size() - 1 - k].Get();
        // A bill that no longer exists is skipped without being counted, so it leaves no gap in
        // the stagger.
        if (bill == nullptr) return;
        // Only every fifth bill is shown flying; every one goes back to the pool.
        if (count % kBillsPerProp == 0) SendStackBill(*bill, kSafeFlightStagger * static_cast<float>(handled));
        ++count;
        ++handled;
        // Last on purpose: SendStackBill reads the bill's position, which has to happen before the
        // pool takes the object back.
        if (Pooler* pool = Pooler::Instance()) pool->ReturnObject(&bill->gameObject());
    };
    for (std::size_t k = 0; k < n; ++k) {
        sendFrom(rightStack, k, rightCount);
        sendFrom(leftStack, k, leftCount);
    }
}

void ArcadeIdleManager::SendStackBill(Stack& bill, float delay) {
    const Vector3 from = bill.transform().position();
    const Vector3 carry = safePos != nullptr ? safePos->position() : transform().position();
    ArcadeIdleMoney& prop = GetMoney();
    prop.transform().SetPosition(from);
    // The first point is the middle of the way, lifted to form the arc. From (0, 2, 0) to (4, 0,
    // 0) the middle is (2, 1, 0), and kSafeArcHeight is added to its y.
    throwPath[0] = (from + carry) * 0.5f + Vec3::up * kSafeArcHeight;
    throwPath[1] = carry + Vec3::up * kSafeLandHeight;
    prop.MoveMoney(throwPath, kSafeFlightTime, delay);
}

void ArcadeIdleManager::SetState(int state) {
    if (engine::Animator* anim = manAnim.Get()) anim->SetInteger(kStateHash, state);
    if (engine::Animator* anim = womanAnim.Get()) anim->SetInteger(kStateHash, state);
}

// Moves the two models to either side of the holder and parents each to it on arrival, so they
// then travel with the walker. Without a holder the sequence stops here and the safe is not
// lifted.
void ArcadeIdleManager::WalkToSafe() {
    SetState(kToSafeState);
    Transform* holder = characterHolder.Get();
    if (holder == nullptr) return;
    const Vector3 at = holder->position();
    const Ref<Transform> anchor(holder);
    if (Transform* m = currentManT.Get()) {
        const Ref<Transform> model(m);
        engine::Tween::Move(*m, at + Vec3::left * kModelSideOffset, kModelMoveTime).OnComplete([model, anchor] {
            // Checked again because the model or the holder may have been destroyed while the
            // tween ran.
            if (model != nullptr && anchor != nullptr) model->SetParent(anchor.Get());
        });
    }
    if (Transform* w = currentWomanT.Get()) {
        const Ref<Transform> model(w);
        const Ref<ArcadeIdleManager> self(this);
        // Both moves take the same time, so the woman's arrival alone continues the sequence. With
        // no woman model the lift starts at once, in the branch below.
        engine::Tween::Move(*w, at + Vec3::right * kModelSideOffset, kModelMoveTime).OnComplete([model, anchor, self] {
            if (model != nullptr && anchor != nullptr) model->SetParent(anchor.Get());
            if (ArcadeIdleManager* m = self.Get()) m->LiftSafe();
        });
    } else {
        LiftSafe();
    }
}

// Raises the safe and slides the progress bar into view, then lets the walk begin after a fixed
// wait. That wait does not depend on the lift tween finishing, so kStartWalkingDelay has to be
// kept in line with kLiftDelay and kLiftTime.
void ArcadeIdleManager::LiftSafe() {
    SetState(kLiftState);
    if (Transform* carry = safePos.Get()) {
        engine::Tween::LocalMoveY(*carry, kLiftHeight, kLiftTime).SetDelay(kLiftDelay).SetEase(engine::Ease::OutQuad);
    }
    if (ArcadeIdleProgressBar* bar = progressBar.Get()) {
        if (auto* rect = bar->gameObject().GetComponent<engine::RectTransform>()) {
            engine::Tween::AnchorPosY(*rect, kProgressBarShownY, kProgressBarSlideTime);
        }
    }
    Conditional::Wait(kStartWalkingDelay).Do([this] { StartWalking(); }).OwnedBy(this);
}

void ArcadeIdleManager::StartWalking() {
    SetState(kWalkingState);
    // The player gets control only here, after the walk to the safe and the lift.
    SetWalkerActive(true);
    if (engine::RectTransform* button = reloadButton.Get()) {
        // Levels below kReloadLateLevel use the early delay, the rest the late one.
        const float delay = LevelNumber() < kReloadLateLevel ? kReloadEarlyDelay : kReloadLateDelay;
        engine::Tween::AnchorPosX(*button, 0.0f, kReloadSlideTime).SetDelay(delay);
    }
}

// ---- banknote props ---------------------------------------------------------

ArcadeIdleMoney& ArcadeIdleManager::GetMoney() {
    // Reuses the first prop marked available and makes a new one only when none is free, so the
    // list grows to the largest number in flight at once. Entries whose object is gone are
    // skipped.
    for (const Ref<ArcadeIdleMoney>& ref : moneyList) {
        ArcadeIdleMoney* money = ref.Get();
        if (money != nullptr && money->available) return *money;
    }
    const Vector3 carry = safePos != nullptr ? safePos->position() : transform().position();
    // Without a template a bare object is created, and the component is added below if the new
    // object lacks it.
    GameObject* go = moneyTemplate != nullptr ? Instantiate(*moneyTemplate, carry, engine::QuaternionIdentity(), moneyPool.Get())
                                              : GameObject::Create("ArcadeIdleMoney", moneyPool.Get());
    auto* money = go->GetComponent<ArcadeIdleMoney>();
    if (money == nullptr) money = go->AddComponent<ArcadeIdleMoney>();
    moneyList.emplace_back(money);
    return *money;
}

// Sends one prop from the safe to the target in an arc. It is decoration: TransferTick moves the
// money itself and does not wait for the prop to land.
void ArcadeIdleManager::ThrowMoney(Vector3 target) {
    const Vector3 carry = safePos != nullptr ? safePos->position() : transform().position();
    ArcadeIdleMoney& prop = GetMoney();
    prop.transform().SetPosition(carry);
    throwPath[0] = (carry + target) * 0.5f + Vec3::up * kThrowArcHeight;
    throwPath[1] = target;
    prop.MoveMoney(throwPath, kThrowTime, 0.0f);
}

// ---- progress bar ------------------------------------------------------------

void ArcadeIdleManager::FillProgressBar() {
    ArcadeIdleHouse* house = generator != nullptr ? generator->currentHouse : nullptr;
    if (house == nullptr) {
        HideProgressBar();
        return;
    }
    // Cleared first, or the variables of the previous house would still count towards this one.
    spendMoneys.clear();
    houseTargetAmount = 0.0f;
    for (const ArcadeIdleHouseItem* item : house->sideItems) {
        houseTargetAmount += static_cast<float>(item->price);
        spendMoneys.push_back(item->spentMoney);
    }
    // A house may have no main item; the total then covers the side items alone.
    if (house->mainItem != nullptr) {
        houseTargetAmount += static_cast<float>(house->mainItem->price);
        spendMoneys.push_back(house->mainItem->spentMoney);
    }
    if (ArcadeIdleProgressBar* bar = progressBar.Get()) {
        bar->SetHouseTitle(house->houseTitle);
        bar->SetTargetAmount(Figure(figure_, houseTargetAmount));
    }
    UpdateProgressBarCurrent();
}

// Adds up the paid amounts anew instead of keeping a running total, so it has to be called after a
// payment is stored. Two items with 100 and 50 paid, out of 600 in all, fill the bar to 0.25.
void ArcadeIdleManager::UpdateProgressBarCurrent() {
    houseCurrentAmount = 0.0f;
    for (const Ambergrid::Variables::IntVariable* spent : spendMoneys) {
        if (spent != nullptr) houseCurrentAmount += static_cast<float>(spent->Value());
    }
    ArcadeIdleProgressBar* bar = progressBar.Get();
    if (bar == nullptr) return;
    bar->SetCurrentAmount(Figure(figure_, houseCurrentAmount));
    // A house whose prices add up to 0 shows an empty bar instead of dividing by zero.
    bar->SetFillAmount(houseTargetAmount > 0.0f ? houseCurrentAmount / houseTargetAmount : 0.0f);
}

void ArcadeIdleManager::HideProgressBar() {
    ArcadeIdleProgressBar* bar = progressBar.Get();
    if (bar == nullptr) return;
    if (auto* rect = bar->gameObject().GetComponent<engine::RectTransform>()) {
        // Stops the slide-in started by LiftSafe, which would otherwise keep moving the bar over
        // the position set next.
        engine::Tween::Kill(*rect);
        rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2{0.0f, kProgressBarGoneY});
    }
    bar->gameObject().SetActive(false);
}

// ---- areas and the transfer ---------------------------------------------------

void ArcadeIdleManager::AreaTriggered(ArcadeIdleItemArea* area) {
    // Set before the switch, because CheckWallet in the priced case may clear it again.
    connected = true;
    currentItemArea = area;
    // Unlike currentItemArea, this one survives AreaExit; MoneyAreaTriggered uses it to size its
    // offer.
    lastcurrentItemArea = area;
    if (area == nullptr) return;
    area->SwitchColor(areaSelectedColor);
    ArcadeIdleHouseItem* item = area->houseItem;
    switch (area->areaType) {
        case ItemAreaType::Priced:
            CheckWallet();
            // Stopping the old coroutine skips the save at its end, so its payments are saved
            // first. One routine at a time also keeps the transfer from running at double speed.
            SaveTransfer();
            StopRoutine(transfer_);
            // With an empty wallet AreaExit has already cleared `connected`, so the routine ends
            // before its first wait.
            transfer_ = StartRoutine(TransferMoneyCR());
            break;
        case ItemAreaType::Buy:
            ShowReloadButton(false);
            if (ArcadeIdlePopUpManager* popUps = popUpManager.Get()) {
                popUps->ActivateBuyItemPopUp(item != nullptr ? item->itemSprite : nullptr);
            }
            StopWalker();
            // Nothing is paid from the wallet here: the item is bought through the pop-up.
            connected = false;
            break;
        case ItemAreaType::Upgrade:
            ShowReloadButton(false);
            if (ArcadeIdlePopUpManager* popUps = popUpManager.Get()) {
                popUps->ActivateUpgradeItemPopUp(item != nullptr ? item->upgradedItemSprite : nullptr);
            }
            StopWalker();
            break;
        case ItemAreaType::Locked:
        case ItemAreaType::Completed:
            break;
    }
}

// An empty wallet is handled just like stepping out of the area: the frame fades back and the
// transfer stops.
void ArcadeIdleManager::CheckWallet() {
    if (PlayerPrefs::GetInt(kDollars) <= 0) AreaExit();
}

Routine ArcadeIdleManager::TransferMoneyCR() {
    // `connected` is the only guard: an exit, an empty wallet or a purchase clears it.
    while (connected) {
        // The wait comes before the payment, so passing through an area for less than one interval
        // costs nothing.
        co_await Seconds{transferFrequency};
        // Read again after the wait, since the walker may have left meanwhile; AreaExit sets it to
        // null and this round then pays nothing.
        ArcadeIdleItemArea* area = currentItemArea.Get();
        if (area != nullptr && area->houseItem != nullptr && area->houseItem->itemType == HouseItemType::Priced) {
            TransferTick(*area);
        }
        CheckWallet();
    }
    SaveTransfer();
}

// Writes the stored values once per transfer instead of once per tick. The flag makes repeated
// calls cheap, so each way a transfer can end may call it.
void ArcadeIdleManager::SaveTransfer() {
    if (!transferUnsaved_) return;
    transferUnsaved_ = false;
    Ambergrid::Variables::Variable::SavePrefs();
}

// One payment step. The amount depends on the tiers, what the item still costs and what the wallet
// holds, and the same amount leaves the wallet and goes to the item. The new balance is set right
// away, but saving waits for SaveTransfer.
void ArcadeIdleManager::TransferTick(ArcadeIdleItemArea& area) {
    const int wallet = PlayerPrefs::GetInt(kDollars);
    transferAmount = TransferTickAmount(moneyTransferAmount, moneyTransferLimit, area.GetRemainingAmount(), wallet);
    PlayerPrefs::SetInt(kDollars, wallet - transferAmount);
    transferUnsaved_ = true;
    ThrowMoney(area.itemT != nullptr ? area.itemT->position() : area.transform().position());
    if (CollectibleUIHandler* wallet_ui = moneyHandler.Get()) wallet_ui->UpdateDollarUI();
    // The order counts from here: the bar re-reads the paid amounts, and CheckPurchase has to see
    // this payment.
    area.UpdateSpentMoney(transferAmount);
    UpdateProgressBarCurrent();
    engine::Haptics::PlayTransient(kTickIntensity, kTickSharpness);
    static constexpr engine::AudioCueId kCue{"money_flow"};
    engine::Audio::PlayCue(kCue);
    CheckPurchase(area);
}

// Closes the sale once the item reports itself paid; until then it returns with nothing changed.
void ArcadeIdleManager::CheckPurchase(ArcadeIdleItemArea& area) {
    ArcadeIdleHouseItem* item = area.houseItem;
    if (item == nullptr || !item->CheckItemPurchased()) return;
    PlayConfetti(area.transform().position());
    area.PurchaseItem();
    // Ends the loop in TransferMoneyCR, which then saves the payments.
    connected = false;
    // The main item is the last purchase of a house, so neither an upgrade offer nor an unlock
    // follows.
    if (area.main) {
        HouseCompleted();
        return;
    }
    // Without upgrades the area closes for good. With upgrades the pop-up opens straight away if
    // that is switched on; otherwise the area stays open and offers the upgrade the next time it
    // is triggered.
    if (!RCW::UPGRADES_ON()) {
        area.UpgradeWithComplete();
    } else if (RCW::UPGRADE_POPUP_ON()) {
        ShowReloadButton(false);
        if (ArcadeIdlePopUpManager* popUps = popUpManager.Get()) popUps->ActivateUpgradeItemPopUp(item->upgradedItemSprite);
        StopWalker();
    }
    UnlockMainItem();
}

// Called after each side item bought with money, and does nothing while another priced one is
// unpaid. A house without priced side items passes the test at once, as there is nothing left to
// find.
void ArcadeIdleManager::UnlockMainItem() {
    ArcadeIdleHouse* house = generator != nullptr ? generator->currentHouse : nullptr;
    if (house == nullptr || house->mainItem == nullptr) return;
    // Rewarded side items never hold the main item back.
    const bool pricedLeft = std::any_of(house->sideItems.begin(), house->sideItems.end(), [](const ArcadeIdleHouseItem* i) {
        return i->itemType == HouseItemType::Priced && !i->IsPurchased();
    });
    if (pricedLeft) return;
    // The flag is stored even when no house object is spawned; the area in the scene is updated
    // only if there is one.
    house->mainItem->SetUnlocked();
    GameObject* houseObject = generator->currentHouseObject.Get();
    if (houseObject == nullptr) return;
    for (ArcadeIdleItemArea* area : houseObject->GetComponentsInChildren<ArcadeIdleItemArea>(true)) {
        if (area->main) {
            area->UnlockItem();
            break;
        }
    }
}

// Reached both when the walker leaves and when the wallet runs empty. It resets both frames,
// because the walker's exit callback does not say which kind of area was left.
void ArcadeIdleManager::AreaExit() {
    if (ArcadeIdleItemArea* area = currentItemArea.Get()) area->SwitchColor(areaDefaultColor);
    if (ArcadeIdleMoneyPile* pile = moneyPile.Get()) pile->SwitchColor(areaDefaultColor);
    currentItemArea = nullptr;
    connected = false;
    // Called here as well because the coroutine may still be in its wait and would reach its own
    // save later.
    SaveTransfer();
}

void ArcadeIdleManager::MoneyAreaTriggered(ArcadeIdleMoneyPile* pile) {
    connected = true;
    // It stops at its next physics step.
    if (ArcadeIdleCharacterController* walker = characterController.Get()) walker->isActive = false;
    moneyPile = pile;
    if (pile != nullptr) pile->SwitchColor(areaSelectedColor);
    ShowReloadButton(false);
    const int pileValue = RCW::DEFAULT_MONEY_PILE_VALUE();
    // Default offer, growing with the level: a pile value of 50 on level 4 gives 150. Level 1
    // gives 0, and kMaxPileValue is the upper bound.
    int amount = std::clamp(pileValue * (LevelNumber() - 1), 0, kMaxPileValue);
    if (const ArcadeIdleItemArea* last = lastcurrentItemArea.Get()) {
        const ArcadeIdleHouseItem* item = last->houseItem;
        if (item != nullptr && item->itemType == HouseItemType::Priced && !item->IsPurchased()) {
            // If the last area visited still has an unpaid priced item, the offer covers the rest
            // plus one pile value: 320 missing and a pile value of 50 give 370. This replaces the
            // default and is not capped.
            amount = last->GetRemainingAmount() + pileValue;
        }
    }
    if (ArcadeIdlePopUpManager* popUps = popUpManager.Get()) popUps->ActivateMoneyPopUp(amount);
    // Kept on the pile because OnRewardedMoneyGathered pays out `pile->amount`, which is then the
    // figure the pop-up showed.
    if (pile != nullptr) pile->SetAmount(amount);
}

// ---- area pop-ups -------------------------------------------------------------

void ArcadeIdleManager::RewardedSuccess(const char* eventName) {
    if (AdManager* ads = AdManager::Instance()) ads->SetLastInterstitialTime();
    Corvane::Analytics::Event(eventName, LevelNumber() - 1);
}

void ArcadeIdleManager::OnRewardedItemPurchased() {
    RewardedSuccess("ai_rw_success");
    if (ArcadeIdleItemArea* area = currentItemArea.Get()) {
        // Stored before PurchaseItem, which derives the area's new type from this flag.
        if (area->houseItem != nullptr) area->houseItem->SetPurchased();
        PlayConfetti(area->transform().position());
        area->PurchaseItem();
    }
    // The success path reuses the plain close handler, then releases the area the walker is
    // standing in.
    CloseRewardedPopUp();
    if (ArcadeIdleCharacterController* walker = characterController.Get()) walker->ReleaseArea();
}

// Undoes what AreaTriggered did for a Buy area: the button returns, the panel closes and the
// walker may move again. It gives no reward, so it also serves a refusal.
void ArcadeIdleManager::CloseRewardedPopUp() {
    ShowReloadButton(true);
    if (ArcadeIdlePopUpManager* popUps = popUpManager.Get()) popUps->DeactivateBuyItemPopUp();
    SetWalkerActive(true);
}

void ArcadeIdleManager::OnRewardedItemUpgraded() {
    RewardedSuccess("ai_up_rw_success");
    if (ArcadeIdleItemArea* area = currentItemArea.Get()) {
        // Stored before UpgradeItem, or SetAreaType there would still find the item open for an
        // upgrade.
        if (area->houseItem != nullptr) area->houseItem->SetUpgraded();
        PlayConfetti(area->transform().position());
        area->UpgradeItem();
    }
    CloseUpgradePopUp();
    if (ArcadeIdleCharacterController* walker = characterController.Get()) walker->ReleaseArea();
}

void ArcadeIdleManager::CloseUpgradePopUp() {
    ShowReloadButton(true);
    if (ArcadeIdlePopUpManager* popUps = popUpManager.Get()) popUps->DeactivateUpgradeItemPopUp();
    SetWalkerActive(true);
}

void ArcadeIdleManager::OnRewardedMoneyGathered() {
    RewardedSuccess("ai_money_rw_success");
    if (ArcadeIdleMoneyPile* pile = moneyPile.Get()) {
        PlayConfetti(pile->transform().position());
        // Credits the amount that MoneyAreaTriggered fixed when the pop-up opened.
        if (CollectibleUIHandler* wallet = moneyHandler.Get()) wallet->UpdateDollar(pile->amount);
        pile->GetItem();
    }
    CloseMoneyPopUp();
    if (ArcadeIdleCharacterController* walker = characterController.Get()) walker->ReleaseArea();
}

void ArcadeIdleManager::CloseMoneyPopUp() {
    ShowReloadButton(true);
    if (ArcadeIdlePopUpManager* popUps = popUpManager.Get()) popUps->DeactivateMoneyPopUp();
    SetWalkerActive(true);
}

// ---- house completion -----------------------------------------------------------

void ArcadeIdleManager::HouseCompleted() {
    if (ArcadeIdleHouse* house = generator != nullptr ? generator->currentHouse : nullptr) house->SetRoomCompleted();
    if (RCW::HOUSE_OFFER_ON()) {
        OpenOfferWindow();
    } else if (RCW::PROGRESSION_MAP_ON()) {
        if (MapHandler* m = map.Get()) m->OpenMap();
    } else {
        OpenNextHousePopUp();
    }
}

void ArcadeIdleManager::OpenOfferWindow() {
    ArcadeIdleHouseOffer* offer = houseOffer.Get();
    if (const ArcadeIdleHouse* house = generator != nullptr ? generator->currentHouse : nullptr; offer != nullptr && house != nullptr) {
        // Prices are filled in before the window is shown below.
        offer->SetPrices(house->sellPrice, house->sellPriceRW);
    }
    StopWalker();
    ShowReloadButton(false);
    if (offer != nullptr) offer->gameObject().SetActive(true);
    if (ArcadeIdleProgressBar* bar = progressBar.Get()) bar->gameObject().SetActive(false);
    if (GameObject* wallet = moneyUI.Get()) wallet->SetActive(false);
}

void ArcadeIdleManager::SellHouse() {
    Corvane::Analytics::Event("sell_price", LevelNumber() - 1);
    if (ArcadeIdleHouseOffer* offer = houseOffer.Get()) offer->SellHouse();
    static constexpr engine::AudioCueId kCue{"house_sale"};
    engine::Audio::PlayCue(kCue);
    // Has to come before CloseOfferWindow, which has the generator move on, so that `currentHouse`
    // is still the one being sold.
    if (ArcadeIdleHouse* house = generator != nullptr ? generator->currentHouse : nullptr) house->SetHouseSold();
    CloseOfferWindow();
}

void ArcadeIdleManager::SellHouseRw() {
    if (AdManager* ads = AdManager::Instance()) ads->SetLastInterstitialTime();
    Corvane::Analytics::Event("sell_rw", LevelNumber() - 1);
    if (ArcadeIdleHouseOffer* offer = houseOffer.Get()) offer->SellHouseRW();
    static constexpr engine::AudioCueId kCue{"house_sale"};
    engine::Audio::PlayCue(kCue);
    if (ArcadeIdleHouse* house = generator != nullptr ? generator->currentHouse : nullptr) house->SetHouseSold();
    CloseOfferWindow();
}

// Swaps the house first, since every later choice depends on whether the generator still has one.
// With the map on, the rest is left to OnMapClosed; otherwise the scene reloads or the walker goes
// on shopping.
void ArcadeIdleManager::CloseOfferWindow() {
    ReplaceHouse();
    if (GameObject* wallet = moneyUI.Get()) wallet->SetActive(true);
    const bool houseLeft = generator != nullptr && generator->currentHouse != nullptr;
    if (RCW::PROGRESSION_MAP_ON()) {
        if (!houseLeft) EndWithoutHouse();
        // Remembers the ending while the map is open; OnMapClosed reads it and starts the reload.
        endAfterMap_ = !houseLeft;
        if (MapHandler* m = map.Get()) {
            m->OpenMap();
        } else if (!houseLeft) {
            // No map means no close call to wait for, so the reload is started here.
            ReloadAfter(kLastHouseReloadDelay);
        }
    } else if (!houseLeft) {
        EndWithoutHouse();
        ReloadAfter(kLastHouseReloadDelay);
    } else if (!RCW::CONTINUE_SHOPPING_ON()) {
        ReloadAfter(kNextLevelDelay);
    } else {
        ShowReloadButton(true);
        SetWalkerActive(true);
    }
}

// Continues what CloseOfferWindow or HouseCompleted left open. Calls made before the stage is
// active are ignored, so closing the map at another time does nothing here.
void ArcadeIdleManager::OnMapClosed() {
    if (!activated) return;
    if (endAfterMap_) {
        endAfterMap_ = false;
        ReloadAfter(kLastHouseReloadDelay);
        return;
    }
    if (ArcadeIdleProgressBar* bar = progressBar.Get()) bar->gameObject().SetActive(true);
    if (!RCW::CONTINUE_SHOPPING_ON()) {
        ReloadAfter(kNextLevelDelay);
    } else {
        ShowReloadButton(true);
        SetWalkerActive(true);
    }
}

// The extra text appears when every house is completed, or when there is no generator to ask.
void ArcadeIdleManager::OpenNextHousePopUp() {
    if (!AnyHouseLeft()) {
        if (GameObject* soon = comingSoonText.Get()) soon->SetActive(true);
    }
    ShowReloadButton(false);
    if (ArcadeIdlePopUpManager* popUps = popUpManager.Get()) {
        const ArcadeIdleHouse* house = generator != nullptr ? generator->currentHouse : nullptr;
        popUps->ActivateUpgradeHousePopUp(house != nullptr ? house->nextHouseSprite : nullptr);
    }
    StopWalker();
}

// Without continued shopping the house is not swapped here: the scene simply reloads. Otherwise
// the next house takes its place and the walker carries on, unless there was none left.
void ArcadeIdleManager::OnNextHouse() {
    if (!RCW::CONTINUE_SHOPPING_ON()) {
        ReloadAfter(kNextLevelDelay);
        return;
    }
    // The panel would otherwise stay over the house the couple walks next.
    if (ArcadeIdlePopUpManager* popUps = popUpManager.Get()) popUps->DeactivateUpgradeHousePopUp();
    ReplaceHouse();
    if (generator == nullptr || generator->currentHouse == nullptr) {
        EndWithoutHouse();
        ReloadAfter(kLastHouseReloadDelay);
        return;
    }
    ShowReloadButton(true);
    SetWalkerActive(true);
}

void ArcadeIdleManager::ReplaceHouse() {
    ArcadeIdleGenerator* gen = generator.Get();
    if (gen == nullptr) return;
    gen->SpawnNewHouse();
    // After the last house the generator still names the hidden one: only a
    // current house has a bar to fill and a spawn point to stand on.
    if (gen->currentHouse != nullptr) {
        FillProgressBar();
        // Overrides the fill FillProgressBar has just worked out, so the new house starts with an
        // empty bar.
        if (ArcadeIdleProgressBar* bar = progressBar.Get()) bar->SetFillAmount(0.0f);
        GameObject* houseObject = gen->currentHouseObject.Get();
        const auto* spawn = houseObject != nullptr ? houseObject->GetComponentInChildren<ArcadeIdleSpawnPoint>(true) : nullptr;
        // A house without a spawn point leaves the walker where it stands.
        if (spawn != nullptr) {
            if (ArcadeIdleCharacterController* walker = characterController.Get()) {
                walker->SetCharacterPosition(spawn->transform().position());
            }
        }
    }
    if (ArcadeIdleHouseOffer* offer = houseOffer.Get()) offer->gameObject().SetActive(false);
}

// Leaves the screen without bar, button or moving walker. It does not reload by itself; the
// callers arrange that.
void ArcadeIdleManager::EndWithoutHouse() {
    HideProgressBar();
    StopWalker();
    ShowReloadButton(false);
}

// ---- small steps ------------------------------------------------------------------

void ArcadeIdleManager::HandGesture() {
    GameObject* holder = tutorial.Get();
    engine::RectTransform* hand = handImage.Get();
    if (holder == nullptr || hand == nullptr || positions.empty()) return;
    holder->SetActive(true);
    std::vector<Vector3> points;
    points.reserve(positions.size());
    for (const Ref<engine::RectTransform>& point : positions) {
        // Anchored positions are flat, so z is 0, and empty entries are left out of the path.
        if (const engine::RectTransform* p = point.Get()) points.emplace_back(p->anchoredPosition(), 0.0f);
    }
    const Ref<GameObject> shown(holder);
    engine::Tween::LocalPath(*hand, points, kTutorialPassTime, engine::PathType::CatmullRom)
        .SetEase(engine::Ease::Linear)
        .SetLoops(kTutorialPasses, engine::LoopType::Restart)
        .OnComplete([shown] {
            // Runs after the last of kTutorialPasses loops and hides the holder, if it still
            // exists.
            if (GameObject* go = shown.Get()) go->SetActive(false);
        });
}

void ArcadeIdleManager::PlayConfetti(Vector3 at) {
    engine::ParticleSystem* confetti = confettiParticle.Get();
    if (confetti == nullptr) return;
    confetti->transform().SetPosition(at);
    confetti->Play();
}

void ArcadeIdleManager::ShowReloadButton(bool shown) {
    if (engine::RectTransform* button = reloadButton.Get()) button->gameObject().SetActive(shown);
}

void ArcadeIdleManager::SetWalkerActive(bool active) {
    if (ArcadeIdleCharacterController* walker = characterController.Get()) walker->isActive = active;
}

void ArcadeIdleManager::StopWalker() {
    if (ArcadeIdleCharacterController* walker = characterController.Get()) walker->DeactivateCharacters();
    // The body would otherwise keep its last velocity and slide on; at zero, Update also sends a
    // walk speed of 0.
    if (engine::Rigidbody* body = characterRb.Get()) body->velocity = Vector3{0.0f};
}

// The first call wins: `ending_` stays set, so a later call neither schedules a second reload nor
// changes the delay.
void ArcadeIdleManager::ReloadAfter(float seconds) {
    if (ending_) return;
    ending_ = true;
    Conditional::Wait(seconds).Do([this] { ReloadScene(); }).OwnedBy(this);
}

void ArcadeIdleManager::ReloadScene() {
    if (LevelManager* level = LevelManager::Instance()) level->ReloadScene();
}

// Falls back to the stored counter when no level manager exists, so prices, delays and analytics
// still get a number.
int ArcadeIdleManager::LevelNumber() const {
    const LevelManager* level = LevelManager::Instance();
    return level != nullptr ? level->Level() : LevelCounter::Current();
}

bool ArcadeIdleManager::AnyHouseLeft() const {
    if (generator == nullptr) return false;
    const auto& houses = generator->houses;
    return std::any_of(houses.begin(), houses.end(), [](const ArcadeIdleHouse* h) { return !h->IsCompleted(); });
}
