#pragma once
#include "platform/Prelude.h"
#include "platform/data/Reflect.h"
#include "platform/physics/Collider.h"

// A wall of the minigame course. Lower than the tower it costs bills and is
// passed; otherwise it blocks the couple.
class MinigameObstacle : public Behaviour {
public:
    float height = 0.0f;
    Ref<engine::Collider> obstacleCollider;

    BILLFOLD_REFLECT(MinigameObstacle, height, obstacleCollider)

    void SetHeight(float heightAmount, float widthAmount);
    // The wall stays in sight; only the rays stop seeing it.
    void DeactivateObstacle();
};
