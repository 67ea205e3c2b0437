#pragma once
#include "platform/Prelude.h"

namespace Events {
class EventContext;
}
namespace engine {
class Animator;
}
class CameraBehaviour;
class MinigameCharacterController;
class MinigameController;
class MinigameGenerator;
class MinigameSettings;

// What a level scene hands the minigame: its settings and the run's pieces
// the minigame plays with.
struct MinigameRigDef {
    const MinigameSettings* settings = nullptr;
    Events::EventContext* levelCompletedEvent = nullptr;
    Ref<CameraBehaviour> cameraBehaviour;
    Ref<Transform> manT;
    Ref<Transform> womanT;
    Ref<engine::Animator> manAnim;
    Ref<engine::Animator> womanAnim;
};

struct MinigameRig {
    MinigameGenerator* generator = nullptr;
    MinigameController* controller = nullptr;
    MinigameCharacterController* steering = nullptr;
};

// Builds the course generator, then the controller with the couple's holder
// under it, from the minigame prefabs (registered here if need be). Call it
// inside the scene's build scope; the generator is made first so the course
// exists when the controller starts.
MinigameRig BuildMinigameRig(const MinigameRigDef& def);
