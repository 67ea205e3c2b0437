/*
 * Builds the tweens that move, turn and scale a Transform. Plain position and scale tweens pair a
 * getter with a setter and go through To as value tweens, while rotations, punches, shakes, jumps,
 * spirals and look-ats go through Make, which asks the manager for a dedicated tweener. Paths take
 * a third route, since their waypoints must also be copied into the new record. Whichever route is
 * taken, the transform is passed as the tween's target and the caller gets a handle, not the
 * tweener itself.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/tween/JumpTweener.h"
#include "platform/tween/LookAtTweener.h"
#include "platform/tween/PunchTweener.h"
#include "platform/tween/RotationTweener.h"
#include "platform/tween/ShakeTweener.h"
#include "platform/tween/SpiralTweener.h"
#include "platform/tween/TransformAccess.h"

namespace engine::Tween {

namespace {

// Creates a tweener of type T bound to the transform. The arguments after the duration are
// forwarded for T's constructor, so their order must match it, and a tweener that needs the
// transform itself has to be given it again among them.
template <class T, class... Args>
TweenHandle Make(Transform& transform, float duration, Args&&... args) {
    return TweenHandle(
        TweenManager::Get().CreateTweener<T>(&transform, duration, std::forward<Args>(args)...));
}

// One axis of a vector property, the others left as they are at each write.
template <int Axis, class Get, class Set>
TweenHandle MakeAxis(Transform& transform, float end, float duration, Get get, Set set) {
    return To(
        transform, [get] { return get()[Axis]; },
        [get, set](float v) {
            // The whole vector is read afresh on each write, so MoveX and MoveY can run on one
            // transform together: with (1, 2, 3) in place, writing 5 to axis 0 sets (5, 2, 3).
            Vector3 value = get();
            value[Axis] = v;
            set(value);
        },
        end, duration);
}

// Returns the getter first and the setter second, the order MakeVector and MakeVectorAxis rely on.
// Both lambdas hold the transform's address, so the transform must outlive their last call.
auto WorldPosition(Transform& t) {
    return std::pair{[p = &t] { return p->position(); },
                     [p = &t](Vector3 v) { p->SetPosition(v); }};
}
auto LocalPosition(Transform& t) {
    return std::pair{[p = &t] { return p->localPosition(); },
                     [p = &t](Vector3 v) { p->SetLocalPosition(v); }};
}
auto LocalScale(Transform& t) {
    return std::pair{[p = &t] { return p->localScale(); },
                     [p = &t](Vector3 v) { p->SetLocalScale(v); }};
}

template <class Accessors>
TweenHandle MakeVector(Transform& t, Vector3 end, float duration, Accessors a) {
    return To(t, a.first, a.second, end, duration);
}
template <int Axis, class Accessors>
TweenHandle MakeVectorAxis(Transform& t, float end, float duration, Accessors a) {
    return MakeAxis<Axis>(t, end, duration, a.first, a.second);
}

// Creates the path tween first, because the waypoints go into the scratch buffer of its record.
// They are copied there, so the caller's span need only last for this call.
TweenHandle MakePath(Transform& transform, Space space, std::span<const Vector3> waypoints,
                     float duration, const PathOptions& options) {
    TweenManager& manager = TweenManager::Get();
    const TweenId id = manager.CreateTweener<PathTweener>(
        &transform, duration, PositionAccess{&transform, space}, options);
    TweenRecord* record = manager.Resolve(id);
    // Reserving before the copy lets one more point be added later without a second allocation:
    // three waypoints reserve room for four.
    record->scratch.reserve(waypoints.size() + 1);  // room for the start point
    record->scratch.assign(waypoints.begin(), waypoints.end());
    return TweenHandle(id);
}

// Sets only the curve type and the resolution. The other options keep their defaults, so a caller
// wanting orientation or a closed path passes a PathOptions of its own.
PathOptions Options(PathType type, int resolution) {
    PathOptions options;
    options.type = type;
    options.resolution = resolution;
    return options;
}

}  // namespace

TweenHandle Move(Transform& t, Vector3 end, float d) {
    return MakeVector(t, end, d, WorldPosition(t));
}
TweenHandle MoveX(Transform& t, float end, float d) {
    return MakeVectorAxis<0>(t, end, d, WorldPosition(t));
}
TweenHandle MoveY(Transform& t, float end, float d) {
    return MakeVectorAxis<1>(t, end, d, WorldPosition(t));
}
TweenHandle MoveZ(Transform& t, float end, float d) {
    return MakeVectorAxis<2>(t, end, d, WorldPosition(t));
}
TweenHandle LocalMove(Transform& t, Vector3 end, float d) {
    return MakeVector(t, end, d, LocalPosition(t));
}
TweenHandle LocalMoveX(Transform& t, float end, float d) {
    return MakeVectorAxis<0>(t, end, d, LocalPosition(t));
}
TweenHandle LocalMoveY(Transform& t, float end, float d) {
    return MakeVectorAxis<1>(t, end, d, LocalPosition(t));
}
TweenHandle LocalMoveZ(Transform& t, float end, float d) {
    return MakeVectorAxis<2>(t, end, d, LocalPosition(t));
}

// The transform appears twice: first as the target the tween is bound to, then as the one
// RotationTweener turns.
TweenHandle Rotate(Transform& t, Vector3 euler, float d, RotateMode mode) {
    return Make<RotationTweener>(t, d, t, Space::World, euler, mode);
}
// Any space but World makes RotationTweener read and write the local rotation, so the angles are
// relative to the parent.
TweenHandle LocalRotate(Transform& t, Vector3 euler, float d, RotateMode mode) {
    return Make<RotationTweener>(t, d, t, Space::Self, euler, mode);
}
// With no mode argument the quaternion constructor is picked, and the tween slerps instead of
// adding Euler angles.
TweenHandle RotateQuaternion(Transform& t, Quaternion end, float d) {
    return Make<RotationTweener>(t, d, t, Space::World, end);
}
TweenHandle LocalRotateQuaternion(Transform& t, Quaternion end, float d) {
    return Make<RotationTweener>(t, d, t, Space::Self, end);
}

TweenHandle Scale(Transform& t, Vector3 end, float d) {
    return MakeVector(t, end, d, LocalScale(t));
}
TweenHandle Scale(Transform& t, float end, float d) {
    // One number fills all three axes: 1.25 ends at (1.25, 1.25, 1.25).
    return MakeVector(t, Vector3(end), d, LocalScale(t));
}
TweenHandle ScaleX(Transform& t, float end, float d) {
    return MakeVectorAxis<0>(t, end, d, LocalScale(t));
}
TweenHandle ScaleY(Transform& t, float end, float d) {
    return MakeVectorAxis<1>(t, end, d, LocalScale(t));
}
TweenHandle ScaleZ(Transform& t, float end, float d) {
    return MakeVectorAxis<2>(t, end, d, LocalScale(t));
}

// Works on the local position, so the punch direction turns with the parent and a moving parent
// carries the object along.
TweenHandle PunchPosition(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Make<PunchTweener<PositionAccess>>(t, d, PositionAccess{&t, Space::Self}, punch, vibrato,
                                              elasticity);
}
TweenHandle PunchScale(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Make<PunchTweener<ScaleAccess>>(t, d, ScaleAccess{&t}, punch, vibrato, elasticity);
}
// RotationAccess multiplies each offset onto the base rotation, where the position and scale
// versions add it.
TweenHandle PunchRotation(Transform& t, Vector3 punch, float d, int vibrato, float elasticity) {
    return Make<PunchTweener<RotationAccess>>(t, d, RotationAccess{&t}, punch, vibrato, elasticity);
}

// The last argument switches planar off, as in the scale and rotation versions. It follows fadeOut
// and both are bool, so swapping them would still compile.
TweenHandle ShakePosition(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    return Make<ShakeTweener<PositionAccess>>(t, d, PositionAccess{&t, Space::Self}, strength,
                                              vibrato, randomness, fadeOut, false);
}
TweenHandle ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return ShakePosition(t, d, Vector3(strength), vibrato, randomness, fadeOut);
}
TweenHandle ShakeScale(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                       bool fadeOut) {
    return Make<ShakeTweener<ScaleAccess>>(t, d, ScaleAccess{&t}, strength, vibrato, randomness,
                                           fadeOut, false);
}
TweenHandle ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness,
                       bool fadeOut) {
    return ShakeScale(t, d, Vector3(strength), vibrato, randomness, fadeOut);
}
TweenHandle ShakeRotation(Transform& t, float d, Vector3 strength, int vibrato, float randomness,
                          bool fadeOut) {
    return Make<ShakeTweener<RotationAccess>>(t, d, RotationAccess{&t}, strength, vibrato,
                                              randomness, fadeOut, false);
}
TweenHandle ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    return ShakeRotation(t, d, Vector3(strength), vibrato, randomness, fadeOut);
}

TweenHandle Jump(Transform& t, Vector3 end, float power, int jumps, float d) {
    return Make<JumpTweener>(t, d, PositionAccess{&t, Space::World}, end, power, jumps);
}
TweenHandle LocalJump(Transform& t, Vector3 end, float power, int jumps, float d) {
    return Make<JumpTweener>(t, d, PositionAccess{&t, Space::Self}, end, power, jumps);
}

// Uses world space, so the axis is a world direction and the parent's rotation doesn't tilt it.
TweenHandle Spiral(Transform& t, float d, Vector3 axis, SpiralMode mode, float speed,
                   float frequency, float depth) {
    return Make<SpiralTweener>(t, d, PositionAccess{&t, Space::World}, axis, mode, speed, frequency,
                               depth);
}

TweenHandle LookAt(Transform& t, Vector3 point, float d, AxisConstraint constraint, Vector3 up) {
    return Make<LookAtTweener>(t, d, t, point, constraint, up);
}

TweenHandle Path(Transform& t, std::span<const Vector3> points, float d, PathType type,
                 int resolution) {
    return MakePath(t, Space::World, points, d, Options(type, resolution));
}
TweenHandle Path(Transform& t, std::initializer_list<Vector3> points, float d, PathType type,
                 int resolution) {
    // The span views the list's own array, which lives until the end of the caller's full
    // expression. MakePath has copied the points by then.
    return MakePath(t, Space::World, std::span<const Vector3>(points.begin(), points.size()), d,
                    Options(type, resolution));
}
TweenHandle Path(Transform& t, std::span<const Vector3> points, float d,
                 const PathOptions& options) {
    return MakePath(t, Space::World, points, d, options);
}
TweenHandle LocalPath(Transform& t, std::span<const Vector3> points, float d, PathType type,
                      int resolution) {
    return MakePath(t, Space::Self, points, d, Options(type, resolution));
}
TweenHandle LocalPath(Transform& t, std::initializer_list<Vector3> points, float d, PathType type,
                      int resolution) {
    return MakePath(t, Space::Self, std::span<const Vector3>(points.begin(), points.size()), d,
                    Options(type, resolution));
}
TweenHandle LocalPath(Transform& t, std::span<const Vector3> points, float d,
                      const PathOptions& options) {
    return MakePath(t, Space::Self, points, d, options);
}

}  // namespace engine::Tween
