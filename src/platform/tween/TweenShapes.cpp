/*
 * Computes the offsets of punch, shake, jump and spiral motions from eased progress. Punch, jump
 * and spiral depend on their arguments alone. A shake takes two steps: BuildShake draws random
 * points into the caller's vector, and SampleShake interpolates between them, so the path stays
 * the same from frame to frame until it is rebuilt.
 */
#include "platform/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Random.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Two unit vectors that with `axis` make a right-handed basis.
void Perpendiculars(Vector3 axis, Vector3& u, Vector3& v) {
    // With a unit axis within about 8 degrees of vertical, the cross product with up would shrink
    // towards zero and normalize badly, so right takes over.
    const Vector3 helper = std::abs(axis.y) < 0.99f ? Vec3::up : Vec3::right;
    u = Normalize(Cross(helper, axis));
    v = Cross(axis, u);
}

}  // namespace

Vector3 TweenShapes::Punch(Vector3 punch, int vibrato, float elasticity, float t) {
    if (t <= 0.0f || t >= 1.0f) return Vec3::zero;
    const float n = static_cast<float>(std::max(1, vibrato));
    float wave = std::sin(kTwoPi * n * t);
    // With vibrato 1, elasticity 0.5 and t = 0.75, the sine is -1, halved here to -0.5, and the
    // decay of 0.25 leaves -0.125 of `punch`.
    if (wave < 0.0f) wave *= std::clamp(elasticity, 0.0f, 1.0f);
    return punch * (wave * (1.0f - t));
}

void TweenShapes::BuildShake(std::vector<Vector3>& points, Vector3 strength, int vibrato,
                             float randomness, bool fadeOut, bool planar) {
    const int count = std::max(1, vibrato);
    points.clear();
    points.reserve(static_cast<std::size_t>(count + 2));
    points.push_back(Vec3::zero);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    Vector3 direction;
    if (planar) {
        const float a = Random::Range(0.0f, kTwoPi);
        direction = {std::cos(a), std::sin(a), 0.0f};
    } else {
        direction = Random::onUnitSphere();
    }
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // Roughly back the other way, turned by up to `spread` degrees.
            Vector3 axis;
            if (planar) {
                // Turning about z keeps a direction that began in the xy plane there.
                axis = Vec3::forward;
            } else {
                Vector3 u, v;
                Perpendiculars(direction, u, v);
                const float a = Random::Range(0.0f, kTwoPi);
                axis = u * std::cos(a) + v * std::sin(a);
            }
            direction = AngleAxis(Random::Range(-spread, spread), axis) * -direction;
        }
        // For vibrato 4 the factors are 1, 0.8, 0.6 and 0.4, and the closing zero point finishes
        // the fade.
        const float fade =
            fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count + 1) : 1.0f;
        points.push_back(Scale(direction, strength) * fade);
    }
    points.push_back(Vec3::zero);
}

Vector3 TweenShapes::SampleShake(const std::vector<Vector3>& points, float t) {
    if (points.size() < 2 || t <= 0.0f || t >= 1.0f) return Vec3::zero;
    const float segments = static_cast<float>(points.size() - 1);
    const float s = t * segments;
    // The cap guarantees that points[i + 1] exists. With 12 points, t = 0.5 gives s = 5.5, halfway
    // between points 5 and 6.
    const auto i = std::min(static_cast<std::size_t>(s), points.size() - 2);
    const float u = s - static_cast<float>(i);
    return points[i] + (points[i + 1] - points[i]) * u;
}

float TweenShapes::JumpHeight(float power, int jumps, float t) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float hops = static_cast<float>(std::max(1, jumps)) * t;
    // Two jumps at t = 0.25 give u = 0.5, the peak, where 4 * u * (1 - u) is 1; at t = 0.5 u wraps
    // to 0, back on the ground.
    const float u = hops - std::floor(hops);
    return power * 4.0f * u * (1.0f - u);
}

Vector3 TweenShapes::Spiral(Vector3 axis, SpiralMode mode, float speed, float frequency,
                            float depth, float duration, float t) {
    if (t <= 0.0f) return Vec3::zero;
    const Vector3 a = SqrMagnitude(axis) > 0.0f ? Normalize(axis) : Vec3::up;
    Vector3 u, v;
    Perpendiculars(a, u, v);
    const float elapsed = t * duration;
    // Contracting over 2 seconds, 1.5 elapsed leaves 0.5 of growth. An ease that overshoots t = 1
    // makes the remaining time negative, and the inner max holds the radius at 0.
    const float grow = mode == SpiralMode::Expand
                           ? elapsed
                           : std::min(elapsed, std::max(0.0f, duration - elapsed));
    const float radius = speed * grow;
    const float angle = kTwoPi * frequency * elapsed;
    return (u * std::cos(angle) + v * std::sin(angle)) * radius + a * (depth * t);
}

}  // namespace engine
