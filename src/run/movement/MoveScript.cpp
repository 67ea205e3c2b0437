/*
 * Ties a path follower to the level's events: load gives it a path fitted to the finish line,
 * start plays it and end pauses it. Reaching control point 1 calls LevelManager::LevelEnd, whose
 * end event comes back here and pauses the follower.
 */
#include "run/movement/MoveScript.h"

#include "platform/path/PathFollower.h"
#include "platform/path/SplinePath.h"
#include "run/level/LevelManager.h"
#include "run/movement/MySpline.h"

void MoveScript::Awake() {
    follower_ = GetComponent<engine::PathFollower>();
    if (LevelManager* lm = LevelManager::Instance()) {
        load_ = lm->LevelLoadEvent.Connect([this](LevelManager&) { OnLevelLoad(); });
        start_ = lm->LevelStartEvent.Connect([this](LevelManager&) {
            if (engine::PathFollower* f = follower_.Get()) f->Play();
        });
        end_ = lm->LevelEndEvent.Connect([this](LevelManager&) {
            if (engine::PathFollower* f = follower_.Get()) f->Pause();
        });
    }
    if (engine::PathFollower* f = follower_.Get()) {
        cpListener_ = f->onControlPointReached.AddListener([this](int index) { OnCPReached(index); });
    }
}

void MoveScript::Start() {
    // If the tier speed was set earlier, moveSpeed already holds it, so this does not undo it.
    if (engine::PathFollower* f = follower_.Get()) f->speed = moveSpeed;
}

void MoveScript::SetMovementSpeed(float speed) {
    moveSpeed = speed;
    if (engine::PathFollower* f = follower_.Get()) f->speed = speed;
}

void MoveScript::OnLevelLoad() {
    engine::PathFollower* f = follower_.Get();
    MySpline* spline = engine::FindObjectOfType<MySpline>();
    if (f == nullptr || spline == nullptr) return;
    auto* path = spline->GetComponent<engine::SplinePath>();
    if (path == nullptr) return;
    LevelManager* lm = LevelManager::Instance();
    Transform* finish = lm != nullptr ? lm->finishLine.Get() : nullptr;
    // The spline object's children are the path's control points.
    if (path->pointsParent == nullptr) path->pointsParent = &spline->transform();
    Transform& points = *path->pointsParent;
    // Point 1 goes on the finish line and point 2 lies 15 units beyond, so the path runs on past
    // the finish. Both must be moved before SetPath hands the path over.
    if (finish != nullptr && points.childCount() > 2) {
        const Vector3 end = finish->position();
        points.GetChild(1)->SetPosition(Vector3(end.x, 0.0f, end.z));
        points.GetChild(2)->SetPosition(Vector3(end.x, 0.0f, end.z + 15.0f));
    }
    f->SetPath(path);
}

void MoveScript::OnCPReached(int controlPointIndex) {
    // Index 1 is the point OnLevelLoad places on the finish line; the other points end nothing.
    if (controlPointIndex != 1) return;
    if (LevelManager* lm = LevelManager::Instance()) lm->LevelEnd();
}
