#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/path/SplinePath.h"

namespace engine {

// Moves its object along a SplinePath at `speed` units per second (scaled
// time) and reports every control point it reaches with the point's index.
//
// It moves in Update (frame step 3), so other components' Update may run
// before or after it in the same frame, while LateUpdate (cameras) always sees
// the new position.
//
// A control point is reached when the follower moves onto or past it. Each is
// reported at most once per pass: a pass starts when the follower is placed
// (SetDistance, PlaceAtControlPoint, SetPath) and again when a looping
// follower wraps to the start. Points at or before the distance where it was
// placed count as passed, except at the very start of a fresh or wrapped pass,
// where the first move reports the points at the start as well. Several points
// crossed in one frame are reported in order, after the object was moved.
class PathFollower : public Behaviour {
public:
    Ref<SplinePath> path;
    float speed = 10.0f;
    bool playOnStart = false;
    // At the end: wrap to the start for a new pass (true) or stop there.
    bool loop = false;
    // Turn the object to face along the path (+z along the tangent, +y towards `up`).
    bool followDirection = false;
    Vector3 up = Vec3::up;
    // Pause on reaching the next control point, placed exactly on it.
    bool stopAtNextControlPoint = false;
    CallbackList<int> onControlPointReached;

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    float distance() const { return distance_; }
    // Places the object at a distance from the path's start (clamped) and starts a pass there.
    void SetDistance(float distance);
    void PlaceAtControlPoint(int index);
    // A new path, with the object placed at `distance` on it.
    void SetPath(SplinePath* newPath, float distance = 0.0f);
    // The control point this pass reports next (the point count when none is left).
    int nextControlPoint() const { return next_; }

    void Start() override;
    void Update() override;

private:
    void Place(SplinePath& p);
    void Advance(SplinePath& p, float step);

    float distance_ = 0.0f;
    bool playing_ = false;
    int next_ = 0;
    std::uint64_t placements_ =
        0;  // bumped by every placement, so a handler's jump stops stale reports
    std::vector<int> reached_;
};

}  // namespace engine
