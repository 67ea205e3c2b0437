#pragma once

// glm is included only through this header so the configuration below is the
// same in every translation unit (vectors and quaternions zero/identity
// initialised, so public fields of components start in a known state).
#ifndef GLM_FORCE_CTOR_INIT
#define GLM_FORCE_CTOR_INIT
#endif
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#ifndef GLM_FORCE_SILENT_WARNINGS
#define GLM_FORCE_SILENT_WARNINGS
#endif

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <limits>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// World axes: +x right, +y up, +z forward.
namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
}  // namespace Vec3

namespace Vec2 {
inline constexpr Vector2 zero{0.0f, 0.0f};
inline constexpr Vector2 one{1.0f, 1.0f};
inline constexpr Vector2 up{0.0f, 1.0f};
inline constexpr Vector2 down{0.0f, -1.0f};
inline constexpr Vector2 left{-1.0f, 0.0f};
inline constexpr Vector2 right{1.0f, 0.0f};
}  // namespace Vec2

// ---- Quaternions -----------------------------------------------------------
// Euler angles are in degrees and applied Z, then X, then Y (q = qy * qx * qz).
// Rotations follow glm's right-handed rule about each axis, which with our axes
// means +90 about y takes +z to +x, +90 about x takes +y to +z and +z to -y,
// +90 about z takes +x to +y.

// Builds a quaternion from components without depending on glm's constructor order.
Quaternion MakeQuaternion(float w, float x, float y, float z);
Quaternion QuaternionIdentity();
Quaternion Euler(Vector3 degrees);
Quaternion Euler(float x, float y, float z);
// Each angle in [0, 360). At gimbal lock (x = +-90) z is 0 and y carries the rest.
Vector3 EulerAngles(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
// +z of the result points along forward, +y as close to up as possible.
// A zero forward gives identity; an up parallel to forward gives the shortest
// rotation from +z to forward.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
Quaternion Slerp(Quaternion a, Quaternion b, float t);  // t clamped, shortest path
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
Quaternion Lerp(Quaternion a, Quaternion b, float t);  // normalised, t clamped, shortest path
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
float Angle(Quaternion a, Quaternion b);  // degrees, 0..180
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Inverse(Quaternion q);
Quaternion Normalize(Quaternion q);  // zero quaternion gives identity
float Dot(Quaternion a, Quaternion b);

// ---- Vectors ----------------------------------------------------------------
float Distance(Vector3 a, Vector3 b);
float Distance(Vector2 a, Vector2 b);
Vector3 Normalize(Vector3 v);  // zero (or tiny) vector stays zero
Vector2 Normalize(Vector2 v);
float Magnitude(Vector3 v);
float Magnitude(Vector2 v);
// Inline: culling and physics call these for every object every frame.
inline float SqrMagnitude(Vector3 v) { return glm::dot(v, v); }
inline float SqrMagnitude(Vector2 v) { return glm::dot(v, v); }
inline float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
inline Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t clamped to 0..1
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t);
Vector3 Project(Vector3 v, Vector3 onNormal);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
Vector3 Reflect(Vector3 direction, Vector3 normal);
float Angle(Vector3 from, Vector3 to);  // degrees, 0..180
// Positive when the rotation from `from` to `to` is positive about `axis`.
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
Vector2 ClampMagnitude(Vector2 v, float maxLength);
Vector3 Scale(Vector3 a, Vector3 b);
Vector3 Min(Vector3 a, Vector3 b);
Vector3 Max(Vector3 a, Vector3 b);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Matrix4x4 TRS(Vector3 translation, Quaternion rotation, Vector3 scale);
Vector3 MultiplyPoint(const Matrix4x4& m, Vector3 point);    // with perspective divide
Vector3 MultiplyPoint3x4(const Matrix4x4& m, Vector3 point); // affine only
Vector3 MultiplyVector(const Matrix4x4& m, Vector3 direction);

// ---- Shapes -----------------------------------------------------------------
// Axis-aligned box. Aggregate of {center, extents}; extents are half the size.
struct Bounds {
    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 extents{0.0f, 0.0f, 0.0f};

    static Bounds FromCenterSize(Vector3 center, Vector3 size);
    static Bounds FromMinMax(Vector3 min, Vector3 max);

    Vector3 min() const;
    Vector3 max() const;
    Vector3 size() const;
    void SetMinMax(Vector3 min, Vector3 max);
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount);  // grows the size by amount on every axis
    bool Contains(Vector3 point) const;  // faces included
    bool Intersects(const Bounds& other) const;  // touching counts
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;
    bool operator==(const Bounds&) const = default;
};

struct Ray {
    Vector3 origin{0.0f, 0.0f, 0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction);  // direction is normalised
    Vector3 GetPoint(float distance) const;
};

// Screen/UI rectangle: x, y is the minimum corner. Contains includes the min edges
// and excludes the max edges, so adjacent rects never both contain a point.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax);
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
