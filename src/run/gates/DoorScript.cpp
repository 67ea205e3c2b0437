/*
 * Dresses a gate with its label and slogan or icon, and applies its effect on trigger contact.
 * OnTriggerEnter tries the special cases in a fixed order, namely shield impact, gold, shield
 * pick-up and lottery, and only then the arithmetic. There DoorOperation has SetStackModifyValue
 * turn type and operand into a number of bills, which the game manager adds to or removes from one
 * hand. That hand follows from the gate's current x, so a sliding gate serves the lane it is in at
 * contact.
 */
#include "run/gates/DoorScript.h"

#include "platform/audio/Audio.h"
#include <span>
#include <string>

#include <fmt/format.h>

#include "platform/physics/Collider.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/characters/PlayerCharacterScript.h"
#include "run/stack/StackHandler.h"
#include "run/state/GameManager.h"
#include "run/track/TrackContact.h"
#include "services/RCW.h"

namespace {

constexpr float kSlideDistance = 5.0f;
constexpr float kSlideDuration = 0.3f;
constexpr float kSlidePause = 1.0f;

// Returns a pointer into the given vector, valid only while that vector stays unchanged, or null
// for an empty set.
template <class T>
const T* PickFrom(const std::vector<T>& set) {
    if (set.empty()) return nullptr;
    return &set[static_cast<std::size_t>(Random::Range(0, static_cast<int>(set.size())))];
}

}  // namespace

int DoorScript::Side() const { return TrackContact::SideOf(transform().position().x); }

void DoorScript::Start() {
    if (col == nullptr) col = GetComponent<engine::Collider>();
    // Gold and shield gates have no operand to show; leaving here also means they never slide.
    if (shieldDoor || goldDoor) return;
    InitializeDoor();
    if (movingDoor) StartSliding();
}

// The handle holds the first leg and later the loop, so this stops whichever is running.
void DoorScript::OnDisable() { moveDoorSequence.Kill(); }

std::string DoorScript::ValueLabel(DoorType type, int value, bool lottery) {
    // The lottery shows its operand as a plain number (3, not 3.0).
    if (lottery) return fmt::format("{}", static_cast<float>(value));
    switch (type) {
    case DoorType::Add:
        return fmt::format("+{}", value);
    case DoorType::Substract:
        // The stored value already has its minus sign: -5 gives "-5".
        return std::to_string(value);
    case DoorType::Multiply:
        return fmt::format("x{}", value);
    case DoorType::Divide:
        return fmt::format("÷{}", value);
    }
    return {};
}

void DoorScript::InitializeDoor() {
    engine::Text* label = valueText.Get();
    // A lottery gate gets its number only; the slogan, the icon and isOperationCommutative stay as
    // they were.
    if (lotteryDoor) {
        if (label != nullptr) label->SetText(ValueLabel(doorType, value, true));
        return;
    }
    bool positive = false;
    switch (doorType) {
    case DoorType::Add:
    case DoorType::Multiply:
        positive = true;
        break;
    case DoorType::Substract:
    case DoorType::Divide:
        break;
    default:
        Debug::Log("default");
        return;
    }
    const std::string shown = ValueLabel(doorType, value);
    if (label != nullptr) label->SetText(shown);
    // True for add and multiply; a gamble gate chooses between "WIN!" and "LOSE!" by it.
    isOperationCommutative = positive;

    const GameManager* gm = GameManager::Instance();
    // The value label is already set, so without a game manager the gate lacks only its slogan or
    // icon.
    if (gm == nullptr) return;
    if (!iconDoor) {
        const std::string* slogan = PickFrom(positive ? gm->positiveDoorTexts : gm->negativeDoorTexts);
        if (slogan != nullptr && doorText != nullptr) doorText->SetText(*slogan);
        return;
    }
    if (doorText != nullptr) doorText->SetText("");
    engine::Sprite* const* sprite = PickFrom(positive ? gm->positiveSprites : gm->negativeSprites);
    if (sprite != nullptr && image != nullptr) image->SetSprite(*sprite);
}

void DoorScript::StartSliding() {
    const float x = transform().position().x;
    // A gate at x = 3 heads for -5 and one at -3 for 5; a gate at exactly 0 has no other lane and
    // stays.
    const float target = x > 0.0f ? -kSlideDistance : (x < 0.0f ? kSlideDistance : 0.0f);
    const Ref<DoorScript> self(this);
    // The first leg on its own, so the endless loop starts and ends at the same
    // x and its restarts never jump.
    moveDoorSequence = engine::Tween::MoveX(transform(), target, kSlideDuration)
                           .SetEase(engine::Ease::InOutQuad)
                           .OnComplete([self, target] {
                               if (DoorScript* door = self.Get()) door->Slide(target);
                           });
}

// Expects the gate to stand at target. With target -5 a round waits 1 s, moves to 5 in 0.3 s,
// waits 1 s and moves back, 2.6 s in all.
void DoorScript::Slide(float target) {
    Transform& t = transform();
    engine::Sequence loop = engine::Tween::Sequence();
    loop.AppendInterval(kSlidePause)
        .Append(engine::Tween::MoveX(t, -target, kSlideDuration).SetEase(engine::Ease::InOutQuad))
        .AppendInterval(kSlidePause)
        .Append(engine::Tween::MoveX(t, target, kSlideDuration).SetEase(engine::Ease::InOutQuad))
        .SetLoops(-1)
        .SetTarget(t);
    moveDoorSequence = loop;
}

void DoorScript::SetStackModifyValue(int handCount) {
    switch (doorType) {
    case DoorType::Add:
        stackModifyValue = value;
        break;
    case DoorType::Substract:
        // Turns the negative operand into a count of bills to remove: -5 gives 5.
        stackModifyValue = -value;
        break;
    case DoorType::Multiply:
        // Counts only the extra bills: 10 in hand at x3 gives 20 more, for 30 in all.
        stackModifyValue = handCount * (value - 1);
        break;
    // Integer division rounds down what is kept: 7 bills at ÷2 keep 3 and lose 4.
    case DoorType::Divide:
        // A divisor below 1 is no valid gate: it removes nothing rather than divide by zero.
        stackModifyValue = value >= 1 ? handCount - handCount / value : 0;
        break;
    default:
        Debug::Log("default");
        break;
    }
}

void DoorScript::DoorOperation() {
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) return;
    const int side = Side();
    // Must come before any bill is added or removed, since multiply and divide work from the
    // present count.
    SetStackModifyValue(gm->CountOf(side));
    // One side gets the whole amount and the other zero: 5 bills on the left go out as (5, 0).
    const int left = side < 0 ? stackModifyValue : 0;
    const int right = side < 0 ? 0 : stackModifyValue;
    switch (doorType) {
    case DoorType::Add:
    case DoorType::Multiply:
        if (RCW::MONEY_INCREMENT_METHOD_OLD()) gm->CreateStacks(left, right, true);
        else gm->CreateStackEfficient(left, right);
        break;
    case DoorType::Substract:
    case DoorType::Divide:
        gm->DestroyStacksOnHand(left, right);
        break;
    default:
        break;
    }
}

void DoorScript::ShieldHit(Transform& shield) {
    // Switched off first, so the smashed gate cannot trigger again on its way out.
    if (engine::Collider* c = col.Get()) c->SetEnabled(false);
    if (GameManager* gm = GameManager::Instance()) gm->GetObjOutOfSight(gameObject());
    TrackContact::ShieldImpact(shield);
}

// Called after DoorOperation, so a hand with no bills left by then draws no reaction. Add and
// subtract gates never draw one.
void DoorScript::PartnerReaction(const PlayerCharacterScript& character, int side) {
    const GameManager* gm = GameManager::Instance();
    PlayerCharacterScript* partner = character.other.Get();
    if (gm == nullptr || partner == nullptr || gm->CountOf(side) <= 0) return;
    if (doorType == DoorType::Divide) partner->CreateEmojiPopUp(gm->negativeEmojies);
    else if (doorType == DoorType::Multiply) partner->CreateEmojiPopUp(gm->positiveEmojies);
}

void DoorScript::OnTriggerEnter(engine::Collider& other) {
    const bool negative = doorType == DoorType::Substract || doorType == DoorType::Divide;
    // Gold and gamble gates are not smashed; there a shield goes on to the character check like
    // any other collider.
    if (TrackContact::IsShield(other) && negative && !goldDoor && !gambleDoor) {
        ShieldHit(other.transform());
        return;
    }
    auto* character = other.gameObject().GetComponent<PlayerCharacterScript>();
    GameManager* gm = GameManager::Instance();
    if (character == nullptr || gm == nullptr) return;

    if (goldDoor) {
        gm->UpgradeDollars(StackHandler::HandListOf(TrackContact::SideOf(transform().localPosition().x)));
        static constexpr engine::AudioCueId kGoldCue{"gate_gold"};
        engine::Audio::PlayCue(kGoldCue);
        return;
    }
    if (shieldDoor) {
        character->ActivateShield();
        return;
    }
    const int side = Side();
    if (lotteryDoor) {
        gm->Lottery(static_cast<float>(value), side < 0 ? gm->leftCharacter.Get() : gm->rightCharacter.Get());
        // The entry price comes off the hand on the gate's own side, the same side whose character
        // was passed to the lottery.
        if (side < 0) gm->DestroyStacksOnHand(kLotteryBills, 0);
        else gm->DestroyStacksOnHand(0, kLotteryBills);
        static constexpr engine::AudioCueId kLotteryCue{"gate_lottery"};
        engine::Audio::PlayCue(kLotteryCue);
        return;
    }

    DoorOperation();
    PartnerReaction(*character, side);
    if (gambleDoor) {
        // A hand with no bills left ends the gamble here, before the text, the cue and the impact.
        if (gm->CountOf(side) <= 0) return;
        if (isOperationCommutative) character->CreateTextPopUp("WIN!", Color::green());
        else character->CreateTextPopUp("LOSE!", Color::red());
    }
    static constexpr engine::AudioCueId kGood{"gate_good"}, kBad{"gate_bad"}, kMultiply{"gate_multiply"};
    // Subtract and divide share the bad cue, while multiply has one of its own.
    engine::Audio::PlayCue(doorType == DoorType::Multiply ? kMultiply : (doorType == DoorType::Add ? kGood : kBad));
    TrackContact::MediumImpact();
}
