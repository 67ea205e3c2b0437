#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/TweenTypes.h"

namespace engine {

// The motion curves of the effect tweens, as offsets from where the target
// started. Each takes eased progress t in 0..1.
struct TweenShapes {
    // Punch: a sine of `vibrato` full oscillations whose amplitude falls
    // linearly to 0, so it ends exactly at the start. The outward lobes reach
    // `punch` (scaled by the decay); the lobes back past the start are scaled by
    // `elasticity` (0: never swings back past the start, 1: as far as outwards).
    static Vector3 Punch(Vector3 punch, int vibrato, float elasticity, float t);

    // Shake: `vibrato` random offsets visited one after another, then back to
    // the start. Each offset has the length of `strength` (per axis); its
    // direction turns roughly opposite to the previous one, off by up to
    // `randomness` degrees (0: straight back and forth, 180: anywhere). With
    // `fadeOut` the offsets shrink linearly towards the end. `planar` keeps
    // them in the xy plane (UI). Fills `points` (reusing its capacity).
    static void BuildShake(std::vector<Vector3>& points, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut, bool planar);
    static Vector3 SampleShake(const std::vector<Vector3>& points, float t);

    // Jump: `jumps` equal parabolic hops of height `power` over the straight
    // move from start to end; the height is 0 at the start, between hops and
    // at the end.
    static float JumpHeight(float power, int jumps, float t);

    // Spiral: circles about `axis` (through the start) at `frequency` turns per
    // second while the radius grows by `speed` units per second (with
    // ExpandThenContract it grows for the first half and shrinks back to 0),
    // and moves along the axis by `depth` over the whole tween. Time is t times
    // the tween's `duration`, so the ease warps the turning as well.
    static Vector3 Spiral(Vector3 axis, SpiralMode mode, float speed, float frequency, float depth,
                          float duration, float t);
};

}  // namespace engine
