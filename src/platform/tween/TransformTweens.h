#pragma once
#include <initializer_list>
#include <span>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/path/SplineCurve.h"
#include "platform/tween/PathTweener.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenTypes.h"

// Tweens of a Transform. Each is bound to the transform (it dies with it, and
// Tween::Kill(transform) stops it) and reads its start value when it starts
// playing, after any delay. World-space versions use position()/rotation(),
// the Local ones localPosition()/localRotation(); scale is always local.
namespace engine::Tween {

TweenHandle Move(Transform& transform, Vector3 end, float duration);
TweenHandle MoveX(Transform& transform, float end, float duration);
TweenHandle MoveY(Transform& transform, float end, float duration);
TweenHandle MoveZ(Transform& transform, float end, float duration);
TweenHandle LocalMove(Transform& transform, Vector3 end, float duration);
TweenHandle LocalMoveX(Transform& transform, float end, float duration);
TweenHandle LocalMoveY(Transform& transform, float end, float duration);
TweenHandle LocalMoveZ(Transform& transform, float end, float duration);

// To Euler angles (degrees). Fast: the shortest way. FastBeyond360: the angles
// themselves, so (0, 0, 360) turns a full circle and (0, 0, 720) two.
// LocalAxisAdd: `euler` is an amount added about the object's own axes.
TweenHandle Rotate(Transform& transform, Vector3 euler, float duration,
                   RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& transform, Vector3 euler, float duration,
                        RotateMode mode = RotateMode::Fast);
TweenHandle RotateQuaternion(Transform& transform, Quaternion end, float duration);
TweenHandle LocalRotateQuaternion(Transform& transform, Quaternion end, float duration);

TweenHandle Scale(Transform& transform, Vector3 end, float duration);
TweenHandle Scale(Transform& transform, float uniformEnd, float duration);
TweenHandle ScaleX(Transform& transform, float end, float duration);
TweenHandle ScaleY(Transform& transform, float end, float duration);
TweenHandle ScaleZ(Transform& transform, float end, float duration);

// Punch: pushes the property by up to `punch` and lets it spring back, ending
// exactly where it started. It oscillates `vibrato` times about the start with
// an amplitude that decays to nothing; `elasticity` (0..1) is how far each
// swing back overshoots the start compared with the push outwards (0: it only
// ever returns to the start). Rotation punches are Euler degrees about the
// object's own axes. Local position, local scale, local rotation.
TweenHandle PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1.0f);
TweenHandle PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

// Shake: jolts the property through `vibrato` random offsets and back to
// exactly where it started. Each offset is `strength` long (per axis for a
// vector strength); each new one points roughly opposite to the last, turned by
// up to `randomness` degrees (0..180); `fadeOut` shrinks them towards the end.
// Offsets come from the engine's Random. Local position, local scale, local
// rotation (strength in degrees).
TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1.0f,
                          int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                       float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeScale(Transform& transform, float duration, float strength = 1.0f,
                       int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90.0f, bool fadeOut = true);
TweenHandle ShakeRotation(Transform& transform, float duration, float strength = 90.0f,
                          int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// Jump: moves in a straight line to `end` while adding `jumps` parabolic hops
// of height `power` along the up axis (world up, or the parent's for
// LocalJump); it lands exactly on `end`.
TweenHandle Jump(Transform& transform, Vector3 end, float power, int jumps, float duration);
TweenHandle LocalJump(Transform& transform, Vector3 end, float power, int jumps, float duration);

// Spiral: circles the world position about `axis` (through the start) at
// `frequency` turns per second, the radius growing by `speed` units per second
// (ExpandThenContract: growing for the first half, shrinking back to zero in
// the second), while moving `depth` units along the axis over the tween.
TweenHandle Spiral(Transform& transform, float duration, Vector3 axis = Vec3::up,
                   SpiralMode mode = SpiralMode::Expand, float speed = 1.0f,
                   float frequency = 10.0f, float depth = 0.0f);

// Turns the world rotation to face `point` (seen from where the object stands
// when the tween starts).
TweenHandle LookAt(Transform& transform, Vector3 point, float duration,
                   AxisConstraint constraint = AxisConstraint::None, Vector3 up = Vec3::up);

// Paths: from the present position through `waypoints`, at an even speed.
// Linear or Catmull-Rom (`resolution` samples per segment measure the curve's
// length). Path uses world positions, LocalPath local ones. Orientation along
// the path and closed paths through PathOptions.
TweenHandle Path(Transform& transform, std::span<const Vector3> waypoints, float duration,
                 PathType type = PathType::Linear, int resolution = 10);
TweenHandle Path(Transform& transform, std::initializer_list<Vector3> waypoints, float duration,
                 PathType type = PathType::Linear, int resolution = 10);
TweenHandle Path(Transform& transform, std::span<const Vector3> waypoints, float duration,
                 const PathOptions& options);
TweenHandle LocalPath(Transform& transform, std::span<const Vector3> waypoints, float duration,
                      PathType type = PathType::Linear, int resolution = 10);
TweenHandle LocalPath(Transform& transform, std::initializer_list<Vector3> waypoints,
                      float duration, PathType type = PathType::Linear, int resolution = 10);
TweenHandle LocalPath(Transform& transform, std::span<const Vector3> waypoints, float duration,
                      const PathOptions& options);

}  // namespace engine::Tween
