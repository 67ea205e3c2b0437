/*
 * Start turns the waypoints into a curve in the record, and Apply samples that curve by distance,
 * so Start has to run first.
 */
#include "platform/tween/PathTweener.h"

#include <algorithm>
#include <vector>

#include "platform/tween/TweenRecord.h"

namespace engine {

void PathTweener::Start(TweenRecord& record) {
    // The start goes in front of the waypoints (room for it was reserved with them).
    std::vector<Vector3>& points = record.scratch;
    points.push_back(access_.Read());
    // Moves the last element to the front and keeps the rest in order: [A, B, start] becomes
    // [start, A, B].
    std::rotate(points.begin(), points.end() - 1, points.end());
    record.curve.Build(record.scratch, options_.type, options_.resolution, options_.closed);
}

void PathTweener::Apply(TweenRecord& record, float eased, int loop) {
    const SplineCurve& curve = record.curve;
    const float length = curve.length();
    const PathSample sample = curve.Evaluate(eased * length);
    Vector3 position = sample.position;
    // Each loop continues from the previous one: with ends 3 units apart, loop 2 adds 6.
    if (loop > 0)
        position += (curve.points().back() - curve.points().front()) * static_cast<float>(loop);
    access_.Set(position);
    if (!options_.orientToPath) return;

    Vector3 direction = sample.tangent;
    if (options_.lookAhead > 0.0f) {
        // Capped at the path's end, where the two points meet and the tangent takes over. Both
        // points leave out the loop offset.
        const float ahead = std::min(eased + options_.lookAhead, 1.0f) * length;
        const Vector3 toward = curve.PositionAt(ahead) - sample.position;
        if (SqrMagnitude(toward) > 1e-8f) direction = toward;
    }
    const Quaternion facing = LookRotation(direction, options_.up);
    if (access_.space == Space::World) {
        access_.transform->SetRotation(facing);
    } else {
        access_.transform->SetLocalRotation(facing);
    }
}

}  // namespace engine
