#pragma once

#include <string_view>

#include "platform/Prelude.h"

namespace engine {
class Collider;
}

// What gates, hazards and track triggers share when something enters them:
// the lane a track object serves, the tags that tell the couple and its
// shield apart, the shield's impact effect and the impact cue.
class TrackContact {
public:
    static constexpr std::string_view kPlayerTag = "Player";
    static constexpr std::string_view kShieldTag = "shield";

    // -1 (left) when x < 0, otherwise +1: the centre line counts as right.
    static int SideOf(float x) { return x < 0.0f ? -1 : 1; }
    static bool IsShield(const engine::Collider& other);
    static bool IsPlayer(const engine::Collider& other);

    // The template container's shield impact, at the shield's position + (0, 0, 0.5),
    // unrotated, as a child of the shield.
    static void ShieldImpact(Transform& shield);
    static void MediumImpact();
};
