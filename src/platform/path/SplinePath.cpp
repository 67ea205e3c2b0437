/*
 * Gathers the control points in world space and hands them to a SplineCurve, which is rebuilt only
 * when the points or settings differ from the last build. Queries go through curve(), which calls
 * Refresh first, so each one costs a pass over the points even when nothing changed.
 */
#include "platform/path/SplinePath.h"

#include <algorithm>

namespace engine {

void SplinePath::Refresh() {
    scratch_.clear();
    if (Transform* parent = pointsParent.Get()) {
        for (const Transform* child : parent->children()) scratch_.push_back(child->position());
    } else {
        const Transform& own = transform();
        for (const Vector3& p : controlPoints) scratch_.push_back(own.TransformPoint(p));
    }
    if (built_ && scratch_ == gathered_ && builtType_ == type && builtResolution_ == resolution &&
        builtClosed_ == closed) {
        return;
    }
    // Swapping keeps both buffers' memory: the old points become the scratch space for the next
    // refresh.
    gathered_.swap(scratch_);
    builtType_ = type;
    builtResolution_ = resolution;
    builtClosed_ = closed;
    built_ = true;
    curve_.Build(gathered_, type, resolution, closed);
}

const SplineCurve& SplinePath::curve() {
    Refresh();
    return curve_;
}

float SplinePath::Length() {
    return curve().length();
}

int SplinePath::ControlPointCount() {
    return curve().pointCount();
}

float SplinePath::ControlPointDistance(int index) {
    const SplineCurve& c = curve();
    // On an empty path the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    return c.ControlPointDistance(std::clamp(index, 0, std::max(0, c.pointCount() - 1)));
}

Vector3 SplinePath::ControlPointPosition(int index) {
    const SplineCurve& c = curve();
    if (c.empty()) return transform().position();
    return c.points()[static_cast<std::size_t>(std::clamp(index, 0, c.pointCount() - 1))];
}

PathSample SplinePath::Evaluate(float distance) {
    const SplineCurve& c = curve();
    if (c.empty()) return {transform().position(), transform().forward()};
    return c.Evaluate(distance);
}

}  // namespace engine
