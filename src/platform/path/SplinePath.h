#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/path/SplineCurve.h"

namespace engine {

// A path through control points in the scene: either the children of
// `pointsParent` (in sibling order, at their world positions) or, when that is
// not set, the `controlPoints` list in this object's local space. Linear or
// Catmull-Rom, measured by arc length. Every query works in world space and
// first rebuilds the curve if a control point, this transform or a setting
// changed, so moving a child takes effect at the next query.
class SplinePath : public Behaviour {
public:
    PathType type = PathType::CatmullRom;
    int resolution = 10;  // samples per Catmull-Rom segment
    bool closed = false;  // joins the last point back to the first
    Ref<Transform> pointsParent;
    std::vector<Vector3> controlPoints;

    float Length();
    int ControlPointCount();
    // Distance along the path of control point `index` (clamped to the points).
    float ControlPointDistance(int index);
    Vector3 ControlPointPosition(int index);
    // Position and direction at a distance from the start (clamped to the path,
    // wrapped round a closed one).
    PathSample Evaluate(float distance);
    Vector3 EvaluatePosition(float distance) { return Evaluate(distance).position; }
    Vector3 EvaluateTangent(float distance) { return Evaluate(distance).tangent; }
    // The measured curve, current as of this call.
    const SplineCurve& curve();

private:
    void Refresh();

    SplineCurve curve_;
    std::vector<Vector3> gathered_;  // world points of the last refresh
    std::vector<Vector3> scratch_;
    PathType builtType_ = PathType::Linear;
    int builtResolution_ = 0;
    bool builtClosed_ = false;
    bool built_ = false;
};

}  // namespace engine
