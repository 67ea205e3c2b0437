/*
 * Implements vector, quaternion, matrix and box maths on top of glm. Normalize underlies much of
 * it: it returns exactly zero for a near-zero vector, which lets callers compare with Vec3::zero
 * and fall back to identity or a zero angle. Angles enter and leave in degrees, with radians used
 * inside. Nothing is remembered between calls; SmoothDamp keeps its velocity in the caller's
 * variable, which must be passed back on the next step.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace engine {

namespace {

// Compared with squared lengths, so the cut-off is a length of 1e-6.
constexpr float kTinySqr = 1e-12f;  // below this a vector counts as zero

// Degrees into [0, 360), with -0 and values that round up to 360 mapped to 0.
float WrapDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0.0) d += 360.0;
    auto f = static_cast<float>(d);
    // -1e-9 becomes 359.999999999 in double, which rounds to 360.0f as a float and would break the
    // half-open range. The comparison with zero also matches -0, which is then stored as +0.
    if (f >= 360.0f || f == 0.0f) f = 0.0f;
    return f;
}

Vector3 AnyPerpendicular(Vector3 v) {
    Vector3 p = glm::cross(v, Vec3::right);
    // When v lies almost along x, its cross product with right vanishes, so up is used instead:
    // (1, 0, 0) gives (0, 0, 1).
    if (glm::dot(p, p) < 1e-6f) p = glm::cross(v, Vec3::up);
    return Normalize(p);
}

}  // namespace

// ---- Quaternions -----------------------------------------------------------

Quaternion MakeQuaternion(float w, float x, float y, float z) {
    Quaternion q;
    q.w = w;
    q.x = x;
    q.y = y;
    q.z = z;
    return q;
}

Quaternion QuaternionIdentity() { return MakeQuaternion(1.0f, 0.0f, 0.0f, 0.0f); }

Quaternion Euler(float x, float y, float z) {
    // qy * qx * qz expanded, in double: near gimbal lock float composition error
    // shows up as thousandths of a degree in EulerAngles.
    constexpr double kHalfDeg2Rad = 3.14159265358979323846 / 360.0;
    // A quaternion holds half angles, hence pi / 360 rather than pi / 180. Euler(0, 90, 0) gives w
    // = y = 0.7071 and x = z = 0.
    const double cx = std::cos(x * kHalfDeg2Rad), sx = std::sin(x * kHalfDeg2Rad);
    const double cy = std::cos(y * kHalfDeg2Rad), sy = std::sin(y * kHalfDeg2Rad);
    const double cz = std::cos(z * kHalfDeg2Rad), sz = std::sin(z * kHalfDeg2Rad);
    return MakeQuaternion(static_cast<float>(cy * cx * cz + sy * sx * sz),
                          static_cast<float>(cy * sx * cz + sy * cx * sz),
                          static_cast<float>(sy * cx * cz - cy * sx * sz),
                          static_cast<float>(cy * cx * sz - sy * sx * cz));
}

Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Vector3 EulerAngles(Quaternion q) {
    // Rotation matrix entries (row, column) of q = Ry * Rx * Rz, in double so the
    // round trip stays well inside a thousandth of a degree:
    //   m12 = -sin x, m10 = cos x sin z, m11 = cos x cos z,
    //   m02 = sin y cos x, m22 = cos y cos x.
    const double n = std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y +
                               double(q.z) * q.z);
    if (n <= 0.0) return Vec3::zero;
    // Dividing by the length lets a quaternion that is not unit length read as the rotation it
    // stands for; the matrix formulas below hold only for unit ones.
    const double w = q.w / n, x = q.x / n, y = q.y / n, z = q.z / n;
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    // This root is never negative, so x comes out within -90..90 before wrapping. Angles outside
    // that return as an equivalent triple: Euler(100, 0, 0) reads back as (80, 180, 180).
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey, ez;
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: y and z turn about the same axis; put it all in y
        // (with z = 0 the first column is (cos y, 0, -sin y)).
        ez = 0.0;
        // At x = 90 only y - z can be recovered, so Euler(90, 30, 10) reads back as (90, 20, 0).
        ey = std::atan2(-m20, m00);
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = Normalize(axis);
    // glm::angleAxis needs a unit axis, and a zero axis names no rotation.
    if (n == Vec3::zero) return QuaternionIdentity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = Normalize(forward);
    if (f == Vec3::zero) return QuaternionIdentity();
    Vector3 r = glm::cross(up, f);
    // With up parallel to forward, or zero, there is no sideways direction to build a basis from.
    if (glm::dot(r, r) < 1e-10f) return FromToRotation(Vec3::forward, f);
    r = glm::normalize(r);
    // Already unit length, since f and r are unit and perpendicular. The operand order keeps the
    // basis right-handed, which quat_cast needs: f = +z and r = +x give u = +y.
    const Vector3 u = glm::cross(f, r);
    const glm::mat3 basis(r, u, f);  // columns: where +x, +y, +z go
    return Normalize(glm::quat_cast(basis));
}

float Dot(Quaternion a, Quaternion b) { return glm::dot(a, b); }

Quaternion Normalize(Quaternion q) {
    const float len = std::sqrt(glm::dot(q, q));
    if (len < 1e-12f) return QuaternionIdentity();
    return MakeQuaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {  // q and -q are the same rotation: take the short way
        b = -b;
        cosTheta = -cosTheta;
    }
    // Here theta is under about 1.8 degrees and sin(theta) nears zero, so the division below would
    // lose precision. A straight blend, renormalised, is practically the same over so small an
    // arc.
    if (cosTheta > 0.9995f) {
        return Normalize(MakeQuaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                        a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
    }
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const float s = std::sin(theta);
    // The weights give constant turning speed. For rotations 90 degrees apart theta is 45, and t =
    // 0.5 makes both weights 0.3827 / 0.7071 = 0.541. A t outside 0..1 extrapolates along the same
    // arc.
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Normalize(MakeQuaternion(wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y,
                                    wa * a.z + wb * b.z));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    // Blends components and renormalises, so the turning speed varies slightly over t, unlike
    // Slerp.
    return Normalize(MakeQuaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t,
                                    a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

float Angle(Quaternion a, Quaternion b) {
    // Angle of the relative rotation from its sine and cosine halves: exact near 0
    // where acos of a dot product loses all precision.
    const Quaternion rel = glm::conjugate(Normalize(a)) * Normalize(b);
    const float s = std::sqrt(rel.x * rel.x + rel.y * rel.y + rel.z * rel.z);
    // Taking the absolute w treats q and -q as one rotation and keeps the result at 180 or below.
    return 2.0f * std::atan2(s, std::abs(rel.w)) * Mathf::Rad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Equal rotations would otherwise divide by zero below.
    if (angle == 0.0f) return Normalize(to);
    // The cap prevents overshoot: 90 degrees apart with maxDegrees 30 gives t = 1/3.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = Normalize(from);
    const Vector3 b = Normalize(to);
    if (a == Vec3::zero || b == Vec3::zero) return QuaternionIdentity();
    const float d = glm::dot(a, b);
    // For opposite directions both 1 + d and the cross product vanish, leaving nothing to
    // normalise. Any perpendicular axis serves for the half turn.
    if (d < -0.999999f) return glm::angleAxis(Mathf::PI, AnyPerpendicular(a));
    const Vector3 c = glm::cross(a, b);
    // (1 + d, cross) is the half-angle quaternion up to a scale, so normalising finishes it
    // without trigonometry. From +z to +x, d = 0 and c = +y, giving w = y = 0.7071, which is 90
    // degrees about y.
    return Normalize(MakeQuaternion(1.0f + d, c.x, c.y, c.z));
}

Quaternion Inverse(Quaternion q) { return glm::inverse(q); }

// ---- Vectors ----------------------------------------------------------------

float Distance(Vector3 a, Vector3 b) { return Magnitude(a - b); }
float Distance(Vector2 a, Vector2 b) { return Magnitude(a - b); }
float Magnitude(Vector3 v) { return std::sqrt(SqrMagnitude(v)); }
float Magnitude(Vector2 v) { return std::sqrt(SqrMagnitude(v)); }

Vector3 Normalize(Vector3 v) {
    const float sq = SqrMagnitude(v);
    return sq > kTinySqr ? v / std::sqrt(sq) : Vec3::zero;
}

Vector2 Normalize(Vector2 v) {
    const float sq = SqrMagnitude(v);
    return sq > kTinySqr ? v / std::sqrt(sq) : Vec2::zero;
}

namespace {
template <class V>
V MoveTowardsImpl(V current, V target, float maxDelta) {
    const V delta = target - current;
    const float dist = std::sqrt(glm::dot(delta, delta));
    // Returns target itself, so callers can test arrival with ==. The zero check protects the
    // division when maxDelta is negative.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + delta / dist * maxDelta;
}

template <class V>
V ClampMagnitudeImpl(V v, float maxLength) {
    const float sq = glm::dot(v, v);
    // A zero vector always leaves here, so the division below has a positive length.
    if (sq <= maxLength * maxLength) return v;
    return v / std::sqrt(sq) * maxLength;
}
}  // namespace

Vector3 MoveTowards(Vector3 c, Vector3 t, float maxDelta) { return MoveTowardsImpl(c, t, maxDelta); }
Vector2 MoveTowards(Vector2 c, Vector2 t, float maxDelta) { return MoveTowardsImpl(c, t, maxDelta); }
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Project(Vector3 v, Vector3 onNormal) {
    const float sq = SqrMagnitude(onNormal);
    if (sq < kTinySqr) return Vec3::zero;
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) on (2, 0, 0) gives
    // a factor of 6 / 4 = 1.5 and the result (3, 0, 0).
    return onNormal * (glm::dot(v, onNormal) / sq);
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) { return v - Project(v, normal); }

Vector3 Reflect(Vector3 direction, Vector3 normal) {
    // The normal must be unit length. (1, -1, 0) against up has dot -1 and becomes (1, 1, 0).
    return direction - 2.0f * glm::dot(direction, normal) * normal;
}

float Angle(Vector3 from, Vector3 to) {
    const Vector3 a = Normalize(from);
    const Vector3 b = Normalize(to);
    if (a == Vec3::zero || b == Vec3::zero) return 0.0f;
    // atan2 of sine and cosine stays accurate near 0 and 180 degrees, where acos does not.
    return std::atan2(Magnitude(glm::cross(a, b)), glm::dot(a, b)) * Mathf::Rad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    const float angle = Angle(from, to);
    // From +z to +x the cross product is +y, so about +y the angle is +90 and about -y it is -90.
    // A zero dot, as with exactly opposite vectors, keeps the positive angle.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
Vector2 ClampMagnitude(Vector2 v, float maxLength) { return ClampMagnitudeImpl(v, maxLength); }
Vector3 Scale(Vector3 a, Vector3 b) { return a * b; }
Vector3 Min(Vector3 a, Vector3 b) { return glm::min(a, b); }
Vector3 Max(Vector3 a, Vector3 b) { return glm::max(a, b); }

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    // Written as a negation so that NaN is caught too; velocity is left unchanged.
    if (!(deltaTime > 0.0f)) return current;
    // The scalar spring, applied to the offset vector as a whole so the path stays
    // straight and maxSpeed limits the speed, not each axis.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A cheap approximation of e^-x: at x = 1 it gives 1 / 2.715 = 0.3683 against 0.3679.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = target;
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // The spring aims at this nearer point when the offset was clamped; originalTo keeps the real
    // goal for the overshoot test.
    target = current - change;
    // Must be computed before velocity is overwritten, as both the new velocity and the output
    // depend on the old one.
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = target + (change + temp) * exp;
    // A positive dot means the step went past the goal. Moving from 0 to 10 with output 10.2 gives
    // 10 * 0.2 > 0, so it lands on 10 and velocity becomes zero.
    if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale) {
    Matrix4x4 m = glm::mat4_cast(Normalize(rotation));
    // Scaling the rotation's columns applies scale first, then rotation, then translation.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(translation, 1.0f);
    return m;
}

Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 point) {
    const Vector4 p = m * Vector4(point, 1.0f);
    // A point with w = 0 has no finite projection and is returned undivided.
    return p.w != 0.0f ? Vector3(p) / p.w : Vector3(p);
}

Vector3 MultiplyPoint3x4(const Matrix4x4& m, Vector3 point) {
    return Vector3(m * Vector4(point, 1.0f));
}

Vector3 MultiplyVector(const Matrix4x4& m, Vector3 direction) {
    // With w = 0 the translation column drops out; scale still applies, so length may change.
    return Vector3(m * Vector4(direction, 0.0f));
}

// ---- Shapes -----------------------------------------------------------------

Bounds Bounds::FromCenterSize(Vector3 c, Vector3 s) { return {c, s * 0.5f}; }

Bounds Bounds::FromMinMax(Vector3 mn, Vector3 mx) {
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

Vector3 Bounds::min() const { return center - extents; }
Vector3 Bounds::max() const { return center + extents; }
Vector3 Bounds::size() const { return extents * 2.0f; }

void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    // Uses the extents just set, so the order of these two lines matters.
    center = mn + extents;
}

// Grows from the current box, so a default Bounds keeps the origin: adding (5, 5, 5) gives 0..5 on
// each axis.
void Bounds::Encapsulate(Vector3 point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// Each face moves by half the amount, so 2 pushes every face out by 1.
void Bounds::Expand(float amount) { extents += Vector3(amount * 0.5f); }

bool Bounds::Contains(Vector3 p) const {
    const Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 amin = min(), amax = max(), bmin = o.min(), bmax = o.max();
    return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y &&
           amin.z <= bmax.z && amax.z >= bmin.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const { return glm::clamp(p, min(), max()); }

// Zero for points inside or on the box, as they are their own closest point.
float Bounds::SqrDistance(Vector3 p) const { return SqrMagnitude(p - ClosestPoint(p)); }

// A unit direction makes GetPoint's distance a true length; a near-zero direction becomes zero,
// and GetPoint then returns the origin.
Ray::Ray(Vector3 o, Vector3 d) : origin(o), direction(Normalize(d)) {}

Vector3 Ray::GetPoint(float distance) const { return origin + direction * distance; }

bool Rect::Contains(Vector2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
}

bool Rect::Overlaps(const Rect& o) const {
    // Strict comparisons mean rects that only share an edge do not overlap: x spans 0..10 and
    // 10..20 fail on 10 < 10.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
}

Rect Rect::MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
}

}  // namespace engine
