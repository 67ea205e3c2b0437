/*
 * Build turns control points into a polyline of samples with a running length for each, and
 * Evaluate searches those lengths to turn a distance into a position and direction. Positions come
 * from the polyline, while tangents come from the curve formula at the same place. Build must run
 * again after a point changes, because the curve works on its own copy.
 */
#include "platform/path/SplineCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SplineCurve::Build(std::span<const Vector3> points, PathType type, int resolution,
                        bool closed) {
    points_.assign(points.begin(), points.end());
    type_ = type;
    resolution_ = std::max(1, resolution);
    // Closing needs three points; with two, the way back would only retrace the same segment.
    closed_ = closed && points_.size() > 2;
    samples_.clear();
    distances_.clear();
    if (points_.empty()) return;

    const int n = pointCount();
    // Open ends get a mirrored neighbour so the end segments leave straight.
    before_ = n > 1 ? 2.0f * points_[0] - points_[1] : points_[0];
    after_ = n > 1 ? 2.0f * points_[n - 1] - points_[n - 2] : points_[0];

    const int per = samplesPerSegment();
    const int segments = segmentCount();
    // Sample s * per is control point s: four open points at resolution 10 give 3 segments, 31
    // samples and point 2 at sample 20. ControlPointDistance relies on this layout.
    samples_.reserve(static_cast<std::size_t>(segments * per + 1));
    distances_.reserve(static_cast<std::size_t>(segments * per + 1));
    samples_.push_back(points_[0]);
    distances_.push_back(0.0f);
    float total = 0.0f;
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= per; ++k) {
            // The segment's last sample is its end point itself, not a rounded evaluation.
            const Vector3 p =
                k == per ? Point(s + 1)
                         : SegmentPoint(s, static_cast<float>(k) / static_cast<float>(per));
            total += Distance(samples_.back(), p);
            samples_.push_back(p);
            distances_.push_back(total);
        }
    }
}

void SplineCurve::Clear() {
    points_.clear();
    samples_.clear();
    distances_.clear();
}

int SplineCurve::segmentCount() const {
    const int n = pointCount();
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

const Vector3& SplineCurve::Point(int index) const {
    const int n = pointCount();
    // Wraps negatives too: with n = 4, index -1 becomes 3, the last point.
    if (closed_) return points_[static_cast<std::size_t>(((index % n) + n) % n)];
    if (index < 0) return before_;
    if (index >= n) return after_;
    return points_[static_cast<std::size_t>(index)];
}

Vector3 SplineCurve::SegmentPoint(int segment, float u) const {
    const Vector3& p1 = Point(segment);
    const Vector3& p2 = Point(segment + 1);
    // A repeated point is a pause, not a loop out and back.
    if (type_ == PathType::Linear || p1 == p2) return p1 + (p2 - p1) * u;
    // The outer neighbours set the slope at each end. On an open curve through x = 0 and 10 they
    // are -10 and 20, the square and cube terms cancel, and the result is 10 * u.
    const Vector3& p0 = Point(segment - 1);
    const Vector3& p3 = Point(segment + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// Derivative by u, not by distance, so its length varies and Evaluate normalises it.
Vector3 SplineCurve::SegmentDerivative(int segment, float u) const {
    const Vector3& p1 = Point(segment);
    const Vector3& p2 = Point(segment + 1);
    if (type_ == PathType::Linear || p1 == p2) return p2 - p1;
    const Vector3& p0 = Point(segment - 1);
    const Vector3& p3 = Point(segment + 2);
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u);
}

float SplineCurve::ControlPointDistance(int index) const {
    if (distances_.empty() || index <= 0) return 0.0f;
    const std::size_t sample =
        static_cast<std::size_t>(index) * static_cast<std::size_t>(samplesPerSegment());
    return sample < distances_.size() ? distances_[sample] : distances_.back();
}

PathSample SplineCurve::Evaluate(float distance) const {
    if (points_.empty()) return {Vec3::zero, Vec3::forward};
    const int segments = segmentCount();
    if (segments == 0) return {points_[0], Vec3::forward};

    const float total = length();
    if (closed_ && total > 0.0f) {
        // fmod keeps the sign, so -2 on a length of 10 becomes 8 after the correction.
        distance = std::fmod(distance, total);
        if (distance < 0.0f) distance += total;
    } else {
        distance = std::clamp(distance, 0.0f, total);
    }

    // The sample interval holding the distance: the position lies on its chord,
    // the tangent is the curve's at the matching parameter.
    const auto it = std::upper_bound(distances_.begin() + 1, distances_.end() - 1, distance);
    // Leaving the first and last entries out of the search keeps hi between 1 and the last index,
    // so lo and hi are valid even at either end of the curve.
    const auto hi = static_cast<std::size_t>(it - distances_.begin());
    const std::size_t lo = hi - 1;
    const float span = distances_[hi] - distances_[lo];
    const float f = span > 0.0f ? std::clamp((distance - distances_[lo]) / span, 0.0f, 1.0f) : 0.0f;
    const int per = samplesPerSegment();
    const int segment = std::min(static_cast<int>(lo) / per, segments - 1);
    // Example: 10 samples per segment, lo = 23 and f = 0.5 give segment 2 and u = 0.35.
    const float u =
        (static_cast<float>(static_cast<int>(lo) - segment * per) + f) / static_cast<float>(per);

    PathSample sample;
    const Vector3& a = samples_[lo];
    const Vector3& b = samples_[hi];
    sample.position = f <= 0.0f ? a : (f >= 1.0f ? b : a + (b - a) * f);
    Vector3 tangent = SegmentDerivative(segment, u);
    // The derivative can vanish, for instance at a point whose two neighbours coincide; the
    // segment's chord then gives the direction, and forward when the chord is zero too.
    if (SqrMagnitude(tangent) < 1e-12f) tangent = Point(segment + 1) - Point(segment);
    sample.tangent = SqrMagnitude(tangent) < 1e-12f ? Vec3::forward : Normalize(tangent);
    return sample;
}

}  // namespace engine
