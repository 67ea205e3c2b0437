#pragma once

#include <string>

#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/tween/TweenHandle.h"
#include "run/gates/DoorType.h"

namespace engine {
class Collider;
class Image;
class Text;
}
class PlayerCharacterScript;

// A gate in one lane: when its character runs through, it adds, removes,
// multiplies or divides the bills of the hand on its side, gilds them, starts
// the lottery or shields the couple. A shield smashes negative gates instead.
class DoorScript : public Behaviour {
public:
    static constexpr int kLotteryBills = 20;

    DoorType doorType = DoorType::Add;
    Ref<engine::Collider> col;
    Ref<engine::Text> doorText;
    // The operand; a subtraction gate carries the bills it removes with a minus sign.
    int value = 1;
    // Bills the last operation adds or removes.
    int stackModifyValue = 0;
    Ref<engine::Text> valueText;
    // The running slide between the lanes, if any.
    engine::TweenHandle moveDoorSequence;
    bool movingDoor = false;
    bool iconDoor = false;
    Ref<engine::Image> image;
    bool gambleDoor = false;
    bool shieldDoor = false;
    bool goldDoor = false;
    bool lotteryDoor = false;
    bool isOperationCommutative = false;

    BILLFOLD_REFLECT(DoorScript, doorType, value, movingDoor, iconDoor, gambleDoor, shieldDoor, goldDoor,
                     lotteryDoor, isOperationCommutative)

    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void InitializeDoor();
    void DoorOperation();
    void SetStackModifyValue(int handCount);

    // The hand this gate serves where it stands now (-1 left, +1 right).
    int Side() const;

    // The value as the gate shows it: "+10", "-5", "x2", "÷2", or a lottery's plain "3".
    static std::string ValueLabel(DoorType type, int value, bool lottery = false);

private:
    void StartSliding();
    void Slide(float target);
    void ShieldHit(Transform& shield);
    void PartnerReaction(const PlayerCharacterScript& character, int side);
};
