/*
 * Each Update turns speed and frame time into a step along the path; Advance collects the control
 * points crossed, places the object and only then calls the handlers. distance_ is the place on
 * the path and next_ the first point not yet passed, so the two must be kept in step. SetDistance
 * starts a pass, and PlaceAtControlPoint and SetPath go through it.
 */
#include "platform/path/PathFollower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace engine {

namespace {

// Distances along a path accumulate frame steps in float.
constexpr float kReachTolerance = 1e-4f;

}  // namespace

void PathFollower::Start() {
    if (playOnStart) Play();
}

void PathFollower::Update() {
    if (!playing_) return;
    SplinePath* p = path.Get();
    // playing_ stays set here, so movement begins by itself once the path has points.
    if (p == nullptr || p->ControlPointCount() == 0) return;
    Advance(*p, speed * Time::deltaTime());
}

void PathFollower::Advance(SplinePath& p, float step) {
    const float length = p.Length();
    const int count = p.ControlPointCount();
    reached_.clear();
    if (step < 0.0f) {
        // Going back reports nothing; points ahead are reached again on the way forward.
        distance_ = std::max(0.0f, distance_ + step);
        next_ = 0;
        while (next_ < count && p.ControlPointDistance(next_) <= distance_ + kReachTolerance)
            ++next_;
        Place(p);
        return;
    }

    float target = distance_ + step;
    // Example: length 10, distance 8, step 5 and loop on give target 13. The first round reports
    // points up to 10, then target becomes 3 and next_ 0, and the second round reports those up to
    // 3, the start point included.
    for (int lap = 0;; ++lap) {
        const float lapEnd = std::min(target, length);
        while (next_ < count && p.ControlPointDistance(next_) <= lapEnd + kReachTolerance) {
            const int index = next_++;
            reached_.push_back(index);
            if (stopAtNextControlPoint) {
                // The rest of the step is dropped, so the object halts on the point and not beyond
                // it.
                target = p.ControlPointDistance(index);
                playing_ = false;
                break;
            }
        }
        if (!playing_ || target < length || !loop || length <= 0.0f) break;
        // A new pass; a frame longer than two laps keeps only its last one.
        target = lap == 0 ? target - length : std::fmod(target, length);
        next_ = 0;
    }
    if (target >= length && !loop) {
        target = length;
        playing_ = false;
    }
    distance_ = target;
    Place(p);

    const std::uint64_t placement = placements_;
    for (const int index : reached_) {
        onControlPointReached.Invoke(index);
        if (placements_ != placement) break;  // a handler moved the follower
    }
}

void PathFollower::Place(SplinePath& p) {
    const PathSample sample = p.Evaluate(distance_);
    Transform& t = transform();
    if (followDirection) {
        t.SetPositionAndRotation(sample.position, LookRotation(sample.tangent, up));
    } else {
        t.SetPosition(sample.position);
    }
}

void PathFollower::SetDistance(float distance) {
    // Bumped before the early return, so a jump without a path also ends the reports in progress.
    ++placements_;
    SplinePath* p = path.Get();
    if (p == nullptr) {
        distance_ = std::max(0.0f, distance);
        next_ = 0;
        return;
    }
    const float length = p->Length();
    distance_ = std::clamp(distance, 0.0f, length);
    const int count = p->ControlPointCount();
    next_ = 0;
    while (next_ < count && p->ControlPointDistance(next_) <= distance_ + kReachTolerance) ++next_;
    // With no points the transform is left as it is.
    if (count > 0) Place(*p);
}

void PathFollower::PlaceAtControlPoint(int index) {
    SplinePath* p = path.Get();
    if (p == nullptr) return;
    SetDistance(p->ControlPointDistance(index));
}

void PathFollower::SetPath(SplinePath* newPath, float distance) {
    path = newPath;
    SetDistance(distance);
}

}  // namespace engine
