#pragma once
#include "platform/core/Math.h"
#include "platform/path/SplineCurve.h"
#include "platform/tween/TransformAccess.h"
#include "platform/tween/Tweener.h"

namespace engine {

struct PathOptions {
    PathType type = PathType::Linear;
    int resolution = 10;        // samples per Catmull-Rom segment
    bool closed = false;        // runs on from the last waypoint back to the start
    bool orientToPath = false;  // turn the object to face along the path
    float lookAhead =
        0.01f;  // when orienting: face the point this fraction of the path ahead (0: the tangent)
    Vector3 up = Vec3::up;
};

// Moves a position along a path from where it is through the waypoints, at an
// even speed (arc length); the ease warps the distance travelled. The
// waypoints wait in the record's scratch buffer until the tween starts, then
// the curve is built in the record's reusable SplineCurve.
class PathTweener final : public Tweener {
public:
    PathTweener(PositionAccess access, const PathOptions& options)
        : access_(access), options_(options) {}

    void Start(TweenRecord& record) override;
    void Apply(TweenRecord& record, float eased, int loop) override;

private:
    PositionAccess access_;
    PathOptions options_;
};

}  // namespace engine
