/*
 * Deals bills from the pool onto the two hands and takes them off again, moving the hand list,
 * that hand's counter and totalCount together. Additions go through AddBill, which puts a bill on
 * top of a hand; DestroyStacksOnHand and TransferToBank remove from the top and give bills back to
 * the pool. Setting a counter also refreshes the count shown by that hand's character. Skins,
 * jumps and lotteries reach other objects through signals, so this class needs no knowledge of who
 * listens.
 */
#include "run/state/GameManager.h"

#include "common/conditionals/Conditional.h"
#include "common/pooling/Pooler.h"
#include "common/variables/IntVariable.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/movement/CameraBehaviour.h"
#include "run/level/LevelManager.h"
#include "run/stack/MoneyTextureHolder.h"
#include "run/wallet/CollectibleUIHandler.h"
#include "run/stack/Stack.h"
#include "services/RCW.h"

using Ambergrid::Modules::Conditional;

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    // Read before Start deals the first bills; until then the members hold their defaults, 0 and
    // true.
    moneyMovementDurationMultiplier_ = RCW::MONEY_MOVEMENT_DURATION_MULTIPLIER();
    noMoneyScale_ = RCW::NO_MONEY_SCALE();
}

void GameManager::Start() {
    // Waits a frame so that the fade begins after KillAll below; begun here, it would be killed
    // with the other tweens.
    Conditional::WaitFrames(1).Do([this] { ScreenInTransition(nullptr); }).OwnedBy(this);
    SetMoneySkin(static_cast<MoneySkin>(activeMoneyIndex != nullptr ? activeMoneyIndex->Value() : 0));
    // The lists outlive the scene; bills of the last level went back to the pool with it.
    StackHandler::ClearHandLists();
    // Must follow the clearing of the lists: a bill's index and height come from its place in the
    // list, so leftovers would lift the new bills.
    ShareStartStack();
    engine::Tween::KillAll();
}

void GameManager::SetCountOf(int side, int value) {
    if (side < 0) SetLeft(value);
    else SetRight(value);
}

void GameManager::SetLeft(int value) {
    if (value == left_) return;
    // A hand never shows less than zero: -3 is stored and displayed as 0. An unchanged value
    // returns earlier and leaves the label alone.
    left_ = value < 0 ? 0 : value;
    if (PlayerCharacterScript* character = leftCharacter.Get()) character->UpdateStackCountUI(left_);
}

void GameManager::SetRight(int value) {
    if (value == right_) return;
    right_ = value < 0 ? 0 : value;
    if (PlayerCharacterScript* character = rightCharacter.Get()) character->UpdateStackCountUI(right_);
}

int GameManager::ItemBought() {
    itemBought = engine::PlayerPrefs::GetInt("ItemBought", 0);
    return itemBought;
}

// Alpha 0 clears the screen and 1 covers it. Without an image the action runs at once, so a caller
// that waits for the fade still goes on.
void GameManager::Fade(float alpha, Action action) {
    engine::Image* image = transitionImage.Get();
    if (image == nullptr) {
        if (action) action();
        return;
    }
    auto tween = engine::Tween::Fade(*image, alpha, 0.1f);
    if (action) tween.OnComplete(std::move(action));
}

void GameManager::ScreenInTransition(Action action) { Fade(0.0f, std::move(action)); }
void GameManager::ScreenOutTransition(Action action) { Fade(1.0f, std::move(action)); }

void GameManager::SetMoneySkin(MoneySkin skin) {
    const auto index = static_cast<std::size_t>(skin);
    // An index with no texture leaves the material as it is, but the event below is still sent.
    if (moneyMat != nullptr && moneyTextureHolder != nullptr && index < moneyTextureHolder->moneyTextures.size()) {
        moneyMat->SetMainTexture(moneyTextureHolder->moneyTextures[index]);
    }
    SetMoneySkinEvent.Emit(*this, SetMoneySkinEventArgs{skin});
}

void GameManager::SetCharacterSkin(CharacterSkin skin) {
    SetCharacterSkinEvent.Emit(*this, SetCharacterSkinEventArgs{skin});
}

void GameManager::Jump() { JumpEvent.Emit(*this); }

void GameManager::Lottery(float value, PlayerCharacterScript* character) {
    LotteryEvent.Emit(*this, LotteryEventArgs{value, character});
}

// Each hand gets 5 bills, then two coin tosses per start stack count add one bill each. With a
// count of 3 there are 6 tosses: 16 bills in all, and 5 to 11 in either hand.
void GameManager::ShareStartStack() {
    int left = 5;
    int right = 5;
    const int draws = 2 * (startStackCount != nullptr ? startStackCount->Value() : 0);
    for (int i = 0; i < draws; ++i) {
        if (Random::Range(0, 2) == 0) ++left;
        else ++right;
    }
    CreateStacks(left, right, true);
}

// Adds the two bills that one more start stack count is worth, but both go to the same hand on a
// single toss.
void GameManager::IncreaseStartStackCount() {
    if (Random::Range(0, 2) == 0) CreateStacks(2, 0, true);
    else CreateStacks(0, 2, true);
}

Stack* GameManager::AddBill(int side) {
    Pooler* pool = Pooler::Instance();
    GameObject* go = pool != nullptr ? pool->GetObject() : nullptr;
    if (go == nullptr) return nullptr;
    auto* bill = go->GetComponent<Stack>();
    if (bill == nullptr) {
        Debug::LogError("The pooled object '" + go->name() + "' is not a bill");
        // Handed back before leaving, or the pool would lose the object for good.
        pool->ReturnObject(go);
        return nullptr;
    }
    go->transform().SetParent(playerHolder.Get(), true);
    // Joins the list first, because the index it receives decides the bill's height.
    bill->PutInHand(side);
    const int top = bill->stackIndex;
    Transform* hand = HandOf(side);
    // The hand's local position becomes the bill's under playerHolder, so the hand must be placed
    // in that same space. With a thickness of 0.1, index 4 lies 0.4 above the hand.
    Vector3 p = hand != nullptr ? hand->localPosition() : Vector3(0.0f);
    p.y += StackHandler::stackThickness * static_cast<float>(top);
    go->transform().SetLocalPosition(p);
    bill->OnAppear();
    bill->swipeDirection = side < 0 ? SwipeDirection::Left : SwipeDirection::Right;
    bill->playerChar = side < 0 ? PlayerChar::Left : PlayerChar::Right;
    // Set again after OnAppear, so the bill ends up with the slot it was given whatever that call
    // does to its state.
    bill->stackIndex = top;
    if (side > 0) go->transform().SetRotation(Euler(Vector3(0.0f, 0.0f, 180.0f)));
    SetCountOf(side, CountOf(side) + 1);
    ++totalCount;
    return bill;
}

void GameManager::CreateStacks(int leftQuantity, int rightQuantity, bool instant) {
    const bool punch = !instant && !noMoneyScale_;
    for (int side : {-1, 1}) {
        const int quantity = side < 0 ? leftQuantity : rightQuantity;
        for (int i = 0; i < quantity; ++i) {
            Stack* bill = AddBill(side);
            if (bill == nullptr) {
                Debug::LogWarning("The bill pool is empty; no more bills can be created");
                // Leaves both loops. The left hand is served first, so when the pool runs dry
                // there the right hand gets nothing.
                return;
            }
            // Staggers the punches into a wave up the stack: the first bill waits 0 s, the fifth
            // 0.1 s.
            if (punch) bill->ScaleOnStack(static_cast<float>(i) * 0.025f);
        }
    }
}

// Adds one bill, then waits 0.01 s, which spreads a large gain over several frames. An empty pool
// ends the routine quietly, keeping the bills already added.
engine::Routine GameManager::StackGradually(int side, int quantity) {
    for (int i = 0; i < quantity; ++i) {
        if (AddBill(side) == nullptr) co_return;
        co_await Seconds{0.01f};
    }
}

void GameManager::CreateStackEfficient(int left, int right) {
    // Each side has its own routine, so both hands grow at the same time instead of one after the
    // other.
    if (left > 0) StartRoutine(StackGradually(-1, left));
    if (right > 0) StartRoutine(StackGradually(1, right));
}

void GameManager::DestroyStacksOnHand(int leftQuantity, int rightQuantity) {
    for (int side : {-1, 1}) {
        StackHandler::HandList& list = StackHandler::HandListOf(side);
        const int quantity = side < 0 ? leftQuantity : rightQuantity;
        // Asking for more bills than the hand holds just empties it. Taking from the top keeps the
        // indices of the remaining bills valid.
        for (int i = 0; i < quantity && !list.empty(); ++i) {
            Stack* bill = list.back().Get();
            list.pop_back();
            // Counted down before the null check, since a list entry whose bill is gone was
            // counted too.
            SetCountOf(side, CountOf(side) - 1);
            --totalCount;
            if (bill == nullptr) continue;
            Transform& t = bill->transform();
            // Detached with its world position kept, so the bill scatters from where it was and no
            // longer travels with the holder.
            t.SetParent(nullptr, true);
            bill->OnHide();
            // The bill may be destroyed during the half second of flight, so the callback holds a
            // Ref and checks it before returning the object to the pool.
            const Ref<GameObject> go(&bill->gameObject());
            engine::Tween::Move(t, t.position() + 10.0f * Random::onUnitSphere(), 0.5f).OnComplete([go] {
                if (GameObject* obj = go.Get()) {
                    if (Pooler* pool = Pooler::Instance()) pool->ReturnObject(obj);
                }
            });
            engine::Tween::RotateQuaternion(t, Random::rotationUniform(), 0.5f);
        }
    }
}

// The enum's value doubles as the side, so Left must stay negative for HandListOf to pick the left
// list.
void GameManager::ReArrangeStacks(PlayerChar side) {
    // Each bill's slot is its place in the walk: no bill searches the list for itself.
    const int s = static_cast<int>(side);
    const StackHandler::HandList& list = StackHandler::HandListOf(s);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Stack* b = list[i].Get()) b->TakeSlot(s, static_cast<int>(i));
    }
}

void GameManager::UpgradeDollars(const StackHandler::HandList& list) {
    for (const Ref<Stack>& bill : list) {
        if (Stack* b = bill.Get()) b->UpgradeDollar();
    }
}

void GameManager::TransferToBank(Transform& bank) {
    const int side = bank.position().x < 0.0f ? -1 : 1;
    StackHandler::HandList& list = StackHandler::HandListOf(side);
    // Fixed before anything is removed, so the dollars paid match the entries taken off: 12 bills
    // earn 12 dollars, shown by 3 icons whatever the amount.
    const int n = static_cast<int>(list.size());
    if (n > 0) {
        LevelManager* lm = LevelManager::Instance();
        CollectibleUIHandler* wallet = lm != nullptr ? lm->collectibleUIHandler.Get() : nullptr;
        Transform* hand = HandOf(side);
        engine::Camera* cam = cameraBehaviour != nullptr ? cameraBehaviour->mainCam.Get() : nullptr;
        if (wallet != nullptr) {
            const Vector3 screen =
                cam != nullptr && hand != nullptr ? cam->WorldToScreenPoint(hand->position()) : Vector3(0.0f);
            wallet->EarnDollars(screen, n, 3);
        }
    }
    Pooler* pool = Pooler::Instance();
    for (int i = 0; i < n && !list.empty(); ++i) {
        Stack* bill = list.back().Get();
        list.pop_back();
        if (bill != nullptr) {
            bill->OnHide();
            // Banked bills go back to the pool at once, without the scattering flight of
            // DestroyStacksOnHand.
            if (pool != nullptr) pool->ReturnObject(&bill->gameObject());
        }
        SetCountOf(side, CountOf(side) - 1);
        --totalCount;
    }
}

void GameManager::GetObjOutOfSight(GameObject& obj) {
    // Moves y alone, so a caller can still read the object's x while it rises.
    Transform& t = obj.transform();
    engine::Tween::MoveY(t, t.position().y + 25.0f, 1.0f).SetEase(engine::Ease::InOutElastic);
}
