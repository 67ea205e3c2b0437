#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/modules/Singleton.h"
#include "platform/Prelude.h"
#include "run/characters/CharacterSkin.h"
#include "run/stack/MoneySkin.h"
#include "run/characters/PlayerChar.h"
#include "run/stack/StackHandler.h"

namespace Ambergrid::Variables {
class IntVariable;
}
namespace engine {
class Image;
class Material;
class Sprite;
}
class CameraBehaviour;
class PlayerCharacterScript;
class MoneyTextureHolder;
class TemplateContainer;

struct LotteryEventArgs {
    float Value = 0.0f;
    // The character concerned.
    Ref<PlayerCharacterScript> PlayerCharacter;
};

struct SetMoneySkinEventArgs {
    MoneySkin moneySkin = MoneySkin::Skin1;
};

struct SetCharacterSkinEventArgs {
    CharacterSkin characterSkin = CharacterSkin::Skin1;
};

// The run's state and shared references; creates, removes, realigns, gilds
// and banks the bills of the two hand stacks.
class GameManager : public Singleton<GameManager> {
public:
    using Action = std::function<void()>;

    Ref<CameraBehaviour> cameraBehaviour;
    TemplateContainer* templateContainer = nullptr;
    MoneyTextureHolder* moneyTextureHolder = nullptr;
    engine::Material* goldenMoneyMat = nullptr;
    engine::Material* moneyMat = nullptr;
    bool gameOn = false;
    bool isFinal = false;
    // The two characters; each shows its hand's count.
    Ref<PlayerCharacterScript> leftCharacter;
    Ref<PlayerCharacterScript> rightCharacter;
    Ref<Transform> leftHand;
    Ref<Transform> rightHand;
    Ref<Transform> playerHolder;
    Ref<Transform> finishLine;
    Signal<GameManager&> JumpEvent;
    Signal<GameManager&, const LotteryEventArgs&> LotteryEvent;
    Signal<GameManager&, const SetMoneySkinEventArgs&> SetMoneySkinEvent;
    Signal<GameManager&, const SetCharacterSkinEventArgs&> SetCharacterSkinEvent;
    std::vector<std::string> positiveDoorTexts;
    std::vector<std::string> negativeDoorTexts;
    std::vector<engine::Sprite*> positiveSprites;
    std::vector<engine::Sprite*> negativeSprites;
    std::vector<engine::Sprite*> positiveEmojies;
    std::vector<engine::Sprite*> negativeEmojies;
    int totalCount = 0;
    Ambergrid::Variables::IntVariable* startStackCount = nullptr;
    Ref<engine::Image> transitionImage;
    int itemBought = 0;
    Ambergrid::Variables::IntVariable* activeMoneyIndex = nullptr;

    void Awake() override;
    void Start() override;

    int Left() const { return left_; }
    void SetLeft(int value);
    int Right() const { return right_; }
    void SetRight(int value);
    // The stored "ItemBought" (0 when absent), cached in itemBought.
    int ItemBought();

    void ScreenInTransition(Action action);
    void ScreenOutTransition(Action action);
    void SetMoneySkin(MoneySkin skin);
    // Only announces: the characters read the active couple skin themselves.
    void SetCharacterSkin(CharacterSkin skin);
    void Jump();
    void Lottery(float value, PlayerCharacterScript* character);

    void ShareStartStack();
    void IncreaseStartStackCount();
    void CreateStacks(int leftQuantity, int rightQuantity, bool instant);
    void CreateStackEfficient(int left, int right);
    void DestroyStacksOnHand(int leftQuantity, int rightQuantity);
    void ReArrangeStacks(PlayerChar side);
    void UpgradeDollars(const StackHandler::HandList& list);
    void TransferToBank(Transform& bank);
    void GetObjOutOfSight(GameObject& obj);

    // Remote tuning that every bill reads on each flight and landing, read
    // once per level when the game state wakes: a change made remotely during
    // a level applies from the next level on.
    float MoneyMovementDurationMultiplier() const { return moneyMovementDurationMultiplier_; }
    bool NoMoneyScale() const { return noMoneyScale_; }

    // The counter of a side (-1 left, else right) and its setter.
    int CountOf(int side) const { return side < 0 ? left_ : right_; }
    void SetCountOf(int side, int value);

private:
    // Steps 1-4 of creating a bill; null when the pool is out of bills.
    Stack* AddBill(int side);
    engine::Routine StackGradually(int side, int quantity);
    Transform* HandOf(int side) const { return side < 0 ? leftHand.Get() : rightHand.Get(); }
    void Fade(float alpha, Action action);

    int left_ = 0;
    int right_ = 0;
    float moneyMovementDurationMultiplier_ = 0.0f;
    bool noMoneyScale_ = true;
};
