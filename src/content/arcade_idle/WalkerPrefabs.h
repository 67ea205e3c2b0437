#pragma once

#include <string_view>

class ArcadeIdleCharacterBehaviour;
class ArcadeIdleCharacterController;
class ArcadeIdleMoney;
class ArcadeIdleSafe;
namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

// The arcade idle walker, its banknote prop and the safe.
//
// "ArcadeIdleWalker": a rigid body on the player layer (a solid capsule and a
// trigger sphere) carrying the ArcadeIdleCharacterController, which tests the
// Area layer; children "CharacterHolder" (where the couple stands, with the
// safe's carry point "SafePos" under it), the man and the woman model holders
// (hidden until the mode shows them, one model per couple skin, each with an
// animator reacting to "State" and "WalkSpeed") standing 3 units behind on
// either side, and the floating stick's overlay. The scene wires the holders'
// activeCoupleIndex. The body does not fall: it walks on the plane it is placed on.
// "ArcadeIdleMoney": a banknote prop, hidden (scale 0) and free.
// "ArcadeIdleSafe": a box with a door hinged on its right edge and a lock dial on the door.
inline constexpr std::string_view kWalkerPrefab = "ArcadeIdleWalker";
inline constexpr std::string_view kMoneyPropPrefab = "ArcadeIdleMoney";
inline constexpr std::string_view kSafePrefab = "ArcadeIdleSafe";
inline constexpr std::string_view kWalkerAnimatorController = "ArcadeIdleCouple";
inline constexpr int kCoupleSkinCount = 6;

// Registers the three templates and the models' animator controller. Idempotent.
void RegisterWalkerPrefabs();

// The parts of an instance of the walker that the mode's rig wires.
struct WalkerParts {
    ArcadeIdleCharacterController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Transform* characterHolder = nullptr;
    engine::Transform* safePos = nullptr;
    ArcadeIdleCharacterBehaviour* man = nullptr;
    ArcadeIdleCharacterBehaviour* woman = nullptr;
    engine::Animator* manAnim = nullptr;
    engine::Animator* womanAnim = nullptr;
};
// Found in an instance of kWalkerPrefab (null members when it is not one).
WalkerParts FindWalkerParts(engine::Transform& walkerRoot);
