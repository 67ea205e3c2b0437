#pragma once

#include "platform/Prelude.h"
#include "platform/path/PathFollower.h"

// Carries the couple along the level's path at the tier speed; the finish
// point of the path ends the level.
class MoveScript : public engine::Behaviour {
public:
    float moveSpeed = 24.0f;

    void Awake() override;
    void Start() override;

    // Also hands the speed to a follower that is already moving.
    void SetMovementSpeed(float speed);
    void OnCPReached(int controlPointIndex);
    engine::PathFollower* follower() const { return follower_.Get(); }

private:
    void OnLevelLoad();

    Ref<engine::PathFollower> follower_;
    ScopedConnection load_;
    ScopedConnection start_;
    ScopedConnection end_;
    int cpListener_ = 0;
};
