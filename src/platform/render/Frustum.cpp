/*
 * Turns a view-projection matrix into normalised planes and tests boxes or points against them.
 * Both tests stop at the first plane with the shape fully outside, so touching a plane counts as
 * inside.
 */
#include "platform/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::FromMatrix(const Matrix4x4& m) {
    // glm is column-major: row i is (m[0][i], m[1][i], m[2][i], m[3][i]).
    auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Frustum f;
    // Clipping keeps -w <= x <= w, so r3 + r0 encodes x + w >= 0 and r3 - r0 encodes w - x >= 0; y
    // and z work alike.
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& p : f.planes) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool Frustum::Intersects(const Bounds& b) const {
    for (const Vector4& p : planes) {
        const Vector3 n(p.x, p.y, p.z);
        // Distance of the box corner furthest along the normal.
        const float reach =
            std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
        if (Dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(Vector3 point) const {
    for (const Vector4& p : planes) {
        if (Dot(Vector3(p.x, p.y, p.z), point) + p.w < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
