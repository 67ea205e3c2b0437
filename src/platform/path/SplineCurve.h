#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class PathType : std::uint8_t {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through every point
};

struct PathSample {
    Vector3 position;
    Vector3 tangent;  // unit length, along the direction of travel
};

// A curve through control points, parameterised by distance along it. Catmull-
// Rom segments are sampled `resolution` times each into a polyline with a table
// of cumulative lengths; Evaluate(distance) walks that polyline, so it moves at
// exactly even speed, lands exactly on each control point at its distance and
// stays exactly straight on straight stretches (the cost: chords instead of the
// curve between samples). Rebuilding keeps the buffers, so a curve reused for a
// stream of path tweens stops allocating once it has seen its largest path.
class SplineCurve {
public:
    // Copies the points; resolution applies to Catmull-Rom (at least 1).
    void Build(std::span<const Vector3> points, PathType type, int resolution = 10,
               bool closed = false);
    void Clear();

    bool empty() const { return points_.empty(); }
    float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    int pointCount() const { return static_cast<int>(points_.size()); }
    const std::vector<Vector3>& points() const { return points_; }
    PathType type() const { return type_; }
    bool closed() const { return closed_; }

    // Distance from the start to control point i (0 for the first; for a closed
    // curve the first point is also at length()).
    float ControlPointDistance(int index) const;

    // Clamped to [0, length()] on an open curve, wrapped on a closed one. An empty
    // curve gives the origin facing +z; a single point gives that point.
    PathSample Evaluate(float distance) const;
    Vector3 PositionAt(float distance) const { return Evaluate(distance).position; }

private:
    int segmentCount() const;
    int samplesPerSegment() const { return type_ == PathType::Linear ? 1 : resolution_; }
    const Vector3& Point(int index) const;  // with the end extensions of an open curve
    Vector3 SegmentPoint(int segment, float u) const;
    Vector3 SegmentDerivative(int segment, float u) const;

    std::vector<Vector3> points_;
    std::vector<Vector3> samples_;
    std::vector<float> distances_;  // cumulative length at each sample
    Vector3 before_{0.0f};          // mirrored neighbours of the open end points
    Vector3 after_{0.0f};
    PathType type_ = PathType::Linear;
    int resolution_ = 10;
    bool closed_ = false;
};

}  // namespace engine
