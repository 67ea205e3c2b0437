#pragma once

// Names of the track objects' prefabs, as scene builders and level files
// refer to them. Values go in as field overrides, for example
//   {"DoorScript": {"doorType": "Multiply", "value": 3}}
// on a gate, or {"Door": {"DoorScript": {"value": -6}}} on the changed gate.
namespace content::run {

// Gates: a trigger across one lane with the value and slogan above it.
inline constexpr const char* kAddGate = "AddGate";
inline constexpr const char* kSubtractGate = "SubtractGate";
inline constexpr const char* kMultiplyGate = "MultiplyGate";
inline constexpr const char* kDivideGate = "DivideGate";
inline constexpr const char* kGoldGate = "GoldGate";
inline constexpr const char* kShieldGate = "ShieldGate";
inline constexpr const char* kLotteryGate = "LotteryGate";
inline constexpr const char* kGambleGate = "GambleGate";
inline constexpr const char* kIconGate = "IconGate";
inline constexpr const char* kMovingGate = "MovingGate";
// Two gates on one holder ("Door0" shown first, "Door1"), flipping every 2 s.
inline constexpr const char* kFlippingGate = "FlippingGate";
// A negative gate ("Door") with the changer ("Changer") 15 units before it.
inline constexpr const char* kGateChanger = "GateChanger";

// Hazards.
inline constexpr const char* kBarrier = "Barrier";
inline constexpr const char* kSawWheel = "SawWheel";
inline constexpr const char* kVacuum = "Vacuum";
inline constexpr const char* kAirFan = "AirFan";
inline constexpr const char* kStumbleBlock = "StumbleBlock";
inline constexpr const char* kAxe = "Axe";
inline constexpr const char* kSpinningPart = "SpinningPart";

// Track triggers and markers.
inline constexpr const char* kShieldPickUp = "ShieldPickUp";
inline constexpr const char* kJumpPad = "JumpPad";
inline constexpr const char* kBank = "Bank";
inline constexpr const char* kTutorialTrigger = "TutorialTrigger";
inline constexpr const char* kFinishLine = "FinishLine";
inline constexpr const char* kFinishDecoration = "FinishDecoration";

// Effects of the template container: a shield meeting a hazard, a gate changing.
inline constexpr const char* kShieldImpact = "ShieldImpact";
inline constexpr const char* kDoorChangeEffect = "DoorChangeEffect";

// The jump pad's animator controller.
inline constexpr const char* kJumpPadController = "JumpPad";

}  // namespace content::run
