/*
 * Keeps a wall's stored height equal to its vertical scale, and switches its collider off when
 * asked.
 */
#include "minigame/MinigameObstacle.h"

#include "platform/physics/Collider.h"

void MinigameObstacle::SetHeight(float heightAmount, float widthAmount) {
    height = heightAmount;
    transform().SetLocalScale({widthAmount, heightAmount, 1.0f});
}

void MinigameObstacle::DeactivateObstacle() {
    if (engine::Collider* c = obstacleCollider.Get()) c->SetEnabled(false);
}
