/*
 * Decides whether, where and how deeply two world shapes meet, and where a ray first enters one. A
 * shape counts as a core (point, segment or box) grown by its radius, so pair tests compare the
 * distance between cores with the sum of the radii. Gjk finds that distance by walking the
 * Minkowski difference of the cores towards the origin. Once the cores meet it has no direction to
 * offer, and ComputeContact turns to the separating-axis test. Nothing is kept between calls.
 */
#include "platform/physics/Narrowphase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.h"

namespace engine::detail {

namespace {

using dvec3 = glm::dvec3;

// Cores closer than this meet; positions are floats, so nothing finer is real.
constexpr double kMeetSq = 1e-12;
// The cores are polytopes, so GJK ends exactly; this only absorbs rounding.
constexpr double kRelativeTolerance = 1e-12;
// A backstop against endless cycling; when it is reached, the best simplex so far gives the
// answer.
constexpr int kMaxIterations = 64;

dvec3 ToD(Vector3 v) { return dvec3(v); }

// The core point farthest along dir, which need not be unit length since only signs of dot
// products matter. The radius is left out; callers add it themselves.
dvec3 CoreSupport(const WorldShape& s, const dvec3& dir) {
    const dvec3 c = ToD(s.center);
    switch (s.kind) {
        case WorldShape::Kind::Sphere:
            return c;
        case WorldShape::Kind::Capsule: {
            const dvec3 h = ToD(s.halfSegment);
            return glm::dot(dir, h) >= 0.0 ? c + h : c - h;
        }
        case WorldShape::Kind::Box: {
            dvec3 p = c;
            for (int i = 0; i < 3; ++i) {
                const dvec3 axis = ToD(s.axes[i]);
                const double h = s.halfExtents[i];
                p += axis * (glm::dot(dir, axis) >= 0.0 ? h : -h);
            }
            return p;
        }
    }
    return c;
}

// The points a and b travel with w so that Gjk can recover the nearest point on each core from the
// weights it found for w.
struct Vertex {
    dvec3 w;  // a - b: a point of the Minkowski difference
    dvec3 a;
    dvec3 b;
};

// The first count vertices are in use, and their lambda weights sum to 1 once a Solve function has
// run. Those functions also drop the vertices that do not support the closest point.
struct Simplex {
    Vertex v[4];
    double lambda[4] = {1.0, 0.0, 0.0, 0.0};
    int count = 0;

    dvec3 Closest() const {
        dvec3 p(0.0);
        for (int i = 0; i < count; ++i) p += v[i].w * lambda[i];
        return p;
    }
};

// Holds references, so both shapes must outlive it. Sweeping a adds a segment to its core, and the
// farthest point of that sum is a's own support plus whichever segment end lies farther along dir.
struct CorePair {
    const WorldShape& a;
    const WorldShape& b;
    dvec3 sweep;

    Vertex Support(const dvec3& dir) const {
        Vertex out;
        out.a = CoreSupport(a, dir);
        if (glm::dot(dir, sweep) > 0.0) out.a += sweep;
        out.b = CoreSupport(b, -dir);
        out.w = out.a - out.b;
        return out;
    }
};

// A zero-length edge yields 0 here, which selects its first corner instead of dividing by zero.
double SafeRatio(double num, double den) { return den > 0.0 ? num / den : 0.0; }

void KeepVertex(Simplex& s, int i) {
    s.v[0] = s.v[i];
    s.lambda[0] = 1.0;
    s.count = 1;
}

void KeepEdge(Simplex& s, int i, int j, double t) {
    const Vertex a = s.v[i];
    const Vertex b = s.v[j];
    s.v[0] = a;
    s.v[1] = b;
    s.lambda[0] = 1.0 - t;
    s.lambda[1] = t;
    s.count = 2;
}

void SolveSegment(Simplex& s) {
    const dvec3 a = s.v[0].w;
    const dvec3 ab = s.v[1].w - a;
    // Projects the origin onto the line: for corners (-1, 2, 0) and (3, 2, 0), t = 4 / 16 = 0.25
    // and the closest point is (0, 2, 0).
    const double t = SafeRatio(-glm::dot(a, ab), glm::dot(ab, ab));
    if (t <= 0.0) {
        KeepVertex(s, 0);
    } else if (t >= 1.0) {
        KeepVertex(s, 1);
    } else {
        KeepEdge(s, 0, 1, t);
    }
}

// Voronoi regions of a triangle seen from the origin.
void SolveTriangle(Simplex& s) {
    const dvec3 a = s.v[0].w;
    const dvec3 b = s.v[1].w;
    const dvec3 c = s.v[2].w;
    const dvec3 ab = b - a;
    const dvec3 ac = c - a;
    const double d1 = glm::dot(ab, -a);
    const double d2 = glm::dot(ac, -a);
    // Neither edge leaving a leads towards the origin, so the corner itself is nearest. The tests
    // at b and c follow the same idea.
    if (d1 <= 0.0 && d2 <= 0.0) return KeepVertex(s, 0);
    const double d3 = glm::dot(ab, -b);
    const double d4 = glm::dot(ac, -b);
    if (d3 >= 0.0 && d4 <= d3) return KeepVertex(s, 1);
    const double vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the ratio is the origin's projection along that
    // edge. A non-positive vc means the origin lies on or beyond ab.
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) return KeepEdge(s, 0, 1, SafeRatio(d1, d1 - d3));
    const double d5 = glm::dot(ab, -c);
    const double d6 = glm::dot(ac, -c);
    if (d6 >= 0.0 && d5 <= d6) return KeepVertex(s, 2);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) return KeepEdge(s, 0, 2, SafeRatio(d2, d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0) {
        return KeepEdge(s, 1, 2, SafeRatio(d4 - d3, (d4 - d3) + (d5 - d6)));
    }
    const double sum = va + vb + vc;
    // The sum is the squared length of the face normal. It vanishes for a degenerate triangle,
    // where the weights below would divide by zero.
    if (sum <= 1e-300) {
        // Collinear corners: the nearest of the three edges.
        Simplex best;
        double bestSq = INFINITY;
        const int edges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
        for (const auto& e : edges) {
            Simplex t;
            t.v[0] = s.v[e[0]];
            t.v[1] = s.v[e[1]];
            t.count = 2;
            SolveSegment(t);
            const dvec3 p = t.Closest();
            const double sq = glm::dot(p, p);
            if (sq < bestSq) {
                bestSq = sq;
                best = t;
            }
        }
        s = best;
        return;
    }
    // The origin projects into the interior, so all three vertices stay, weighted by their
    // barycentric shares.
    const double v = vb / sum;
    const double w = vc / sum;
    s.lambda[0] = 1.0 - v - w;
    s.lambda[1] = v;
    s.lambda[2] = w;
}

// True when the origin lies on the far side of face abc from d. A flat
// tetrahedron counts every face, so the nearest face decides.
bool OriginOutsideFace(const dvec3& a, const dvec3& b, const dvec3& c, const dvec3& d) {
    // Compares the signs of d and the origin relative to the face, so its winding does not matter.
    // For a face in the plane z = 1 with unit normal +z and d at z = 3, the sides are 2 and -1:
    // opposite signs, so the origin is outside.
    const dvec3 n = glm::cross(b - a, c - a);
    const double sideD = glm::dot(d - a, n);
    // The tolerance is scaled by the lengths involved, so flatness is judged alike for small and
    // large shapes.
    if (std::abs(sideD) <= 1e-12 * glm::length(n) * glm::length(d - a)) return true;
    return glm::dot(-a, n) * sideD < 0.0;
}

// Returns false when the origin is inside the tetrahedron.
bool SolveTetrahedron(Simplex& s) {
    // Each row names a face by three vertices and then the vertex opposite it, which tells
    // OriginOutsideFace which side is inward.
    const int faces[4][4] = {{0, 1, 2, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 3, 2, 0}};
    Simplex best;
    double bestSq = INFINITY;
    bool outside = false;
    for (const auto& f : faces) {
        if (!OriginOutsideFace(s.v[f[0]].w, s.v[f[1]].w, s.v[f[2]].w, s.v[f[3]].w)) continue;
        outside = true;
        Simplex t;
        t.v[0] = s.v[f[0]];
        t.v[1] = s.v[f[1]];
        t.v[2] = s.v[f[2]];
        t.count = 3;
        SolveTriangle(t);
        const dvec3 p = t.Closest();
        const double sq = glm::dot(p, p);
        if (sq < bestSq) {
            bestSq = sq;
            best = t;
        }
    }
    // An origin inside leaves s unreduced, which is fine because Gjk stops at once. Otherwise at
    // most three vertices remain, leaving room for the next one in v[4].
    if (outside) s = best;
    return outside;
}

// Each round adds the support point towards the origin, reduces the simplex to the part nearest
// the origin and repeats until no point gets closer. When the cores meet early, the result keeps
// zero distance and zero points.
CoreDistance Gjk(const CorePair& pair) {
    CoreDistance result;
    // The start direction joins the centres, with a's taken halfway along its sweep. It is only a
    // first guess, but it must not be zero, hence the x axis for coinciding centres.
    dvec3 dir = ToD(pair.a.center) - ToD(pair.b.center) + pair.sweep * 0.5;
    if (glm::dot(dir, dir) < 1e-18) dir = dvec3(1.0, 0.0, 0.0);

    Simplex s;
    s.v[0] = pair.Support(-dir);
    s.lambda[0] = 1.0;
    s.count = 1;
    dvec3 v = s.v[0].w;
    double vv = glm::dot(v, v);

    for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
        if (vv <= kMeetSq) {
            result.coresMeet = true;
            return result;
        }
        const Vertex w = pair.Support(-v);
        // Nothing lies farther towards the origin than v: v is the answer.
        if (vv - glm::dot(v, w.w) <= kRelativeTolerance * vv) break;
        // Adding a vertex already held would make the simplex degenerate without bringing it
        // closer.
        bool seen = false;
        for (int i = 0; i < s.count; ++i) seen = seen || s.v[i].w == w.w;
        if (seen) break;

        const Simplex previous = s;
        s.v[s.count++] = w;
        bool inside = false;
        switch (s.count) {
            case 2: SolveSegment(s); break;
            case 3: SolveTriangle(s); break;
            default: inside = !SolveTetrahedron(s); break;
        }
        if (inside) {
            result.coresMeet = true;
            return result;
        }
        const dvec3 next = s.Closest();
        const double nextSq = glm::dot(next, next);
        // The squared distance must shrink in every round. If it does not, the earlier simplex is
        // restored so that its weights still match v and vv.
        if (nextSq >= vv) {  // rounding stopped the progress
            s = previous;
            break;
        }
        v = next;
        vv = nextSq;
    }

    // The weights that give v from the differences also give the nearest points from each side, so
    // pa - pb equals v up to rounding. With a sweep, pa lies on the stretched core.
    dvec3 pa(0.0);
    dvec3 pb(0.0);
    for (int i = 0; i < s.count; ++i) {
        pa += s.v[i].a * s.lambda[i];
        pb += s.v[i].b * s.lambda[i];
    }
    result.pointA = Vector3(pa);
    result.pointB = Vector3(pb);
    result.distance = static_cast<float>(std::sqrt(vv));
    // The last permitted round may have reached the origin after the check at the top of the loop.
    result.coresMeet = vv <= kMeetSq;
    return result;
}

// Point cores have an exact nearest point on any other core.
bool PointCoreDistance(const WorldShape& a, const WorldShape& b, float& distance) {
    // Returns false when neither core is a point; distance is then unset and the caller has to run
    // Gjk.
    if (a.kind == WorldShape::Kind::Sphere) {
        distance = Distance(a.center, b.ClosestCorePoint(a.center));
        return true;
    }
    if (b.kind == WorldShape::Kind::Sphere) {
        distance = Distance(b.center, a.ClosestCorePoint(b.center));
        return true;
    }
    return false;
}

// Edge directions and face normals of a core, for the separating-axis test.
int CoreDirections(const WorldShape& s, Vector3* out) {
    switch (s.kind) {
        case WorldShape::Kind::Sphere:
            return 0;
        case WorldShape::Kind::Capsule:
            // A capsule shrunk to a sphere has no axis to normalize, so it offers no direction.
            if (SqrMagnitude(s.halfSegment) <= 0.0f) return 0;
            out[0] = Normalize(s.halfSegment);
            return 1;
        case WorldShape::Kind::Box:
            out[0] = s.axes[0];
            out[1] = s.axes[1];
            out[2] = s.axes[2];
            return 3;
    }
    return 0;
}

// Minimum translation between shapes whose cores meet: the separating-axis
// test over face normals, edge crosses and a few fallbacks. Every candidate is
// a valid way out, so a missed optimum only costs a slightly longer push.
bool SeparatingAxisContact(const WorldShape& a, const WorldShape& b, float margin, ContactInfo& out) {
    Vector3 dirsA[3];
    Vector3 dirsB[3];
    const int countA = CoreDirections(a, dirsA);
    const int countB = CoreDirections(b, dirsB);

    Vector3 axes[24];
    int axisCount = 0;
    auto add = [&](Vector3 axis) {
        const float sq = SqrMagnitude(axis);
        // Nearly parallel edges give a tiny cross product whose direction is mostly rounding, so
        // it is dropped. Faces and edge crosses come first and number at most 15, so the limit of
        // 24 can only cut late fallbacks.
        if (sq > 1e-6f && axisCount < 24) axes[axisCount++] = axis / std::sqrt(sq);
    };
    for (int i = 0; i < countA; ++i) {
        if (a.kind == WorldShape::Kind::Box) add(dirsA[i]);
    }
    for (int i = 0; i < countB; ++i) {
        if (b.kind == WorldShape::Kind::Box) add(dirsB[i]);
    }
    for (int i = 0; i < countA; ++i) {
        for (int j = 0; j < countB; ++j) add(Cross(dirsA[i], dirsB[j]));
    }
    // Round shapes often separate best along the line of centres. Coinciding centres give a zero
    // vector, which add discards.
    add(a.center - b.center);
    for (int i = 0; i < countA + countB; ++i) {
        const Vector3 d = i < countA ? dirsA[i] : dirsB[i - countA];
        // A direction perpendicular to d; switching to right when d is nearly vertical keeps the
        // cross product from vanishing.
        add(Cross(d, Mathf::Abs(d.y) < 0.9f ? Vec3::up : Vec3::right));
    }
    // These guarantee a candidate even for two spheres at the same centre, which have no other
    // axis.
    add(Vec3::up);
    add(Vec3::right);
    add(Vec3::forward);

    float bestDepth = Mathf::Infinity;
    Vector3 bestNormal = Vec3::up;
    for (int i = 0; i < axisCount; ++i) {
        const Vector3 n = axes[i];
        const float maxA = Dot(a.CoreSupport(n), n) + a.radius;
        const float minA = Dot(a.CoreSupport(-n), n) - a.radius;
        const float maxB = Dot(b.CoreSupport(n), n) + b.radius;
        const float minB = Dot(b.CoreSupport(-n), n) - b.radius;
        // If a spans 0 to 2 along n and b spans 1.5 to 4, down is 0.5 and up is 4, so a leaves
        // along -n by 0.5.
        const float down = maxA - minB;  // move a along -n by this much
        const float up = maxB - minA;    // or along +n by this much
        const float depth = Mathf::Min(down, up);
        // A gap wider than margin on a single axis proves the shapes apart, so the remaining axes
        // need no test.
        if (depth < -margin) return false;
        // The strict comparison lets the earlier axis win a tie, which favours face normals over
        // the fallbacks.
        if (depth < bestDepth) {
            bestDepth = depth;
            bestNormal = down < up ? -n : n;
        }
    }
    out.normal = bestNormal;
    out.depth = bestDepth;
    // The point of a that reaches farthest into b, moved back by half the depth to sit midway
    // through the overlap.
    const Vector3 deepest = a.CoreSupport(-bestNormal) - bestNormal * a.radius;
    out.point = deepest + bestNormal * (bestDepth * 0.5f);
    return true;
}

}  // namespace

CoreDistance ComputeCoreDistance(const WorldShape& a, const WorldShape& b, Vector3 sweepA) {
    return Gjk(CorePair{a, b, ToD(sweepA)});
}

bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float margin) {
    const float reach = a.radius + b.radius + margin;
    float distance = 0.0f;
    // A sphere on either side needs just one nearest-point query, which spares the iterative
    // search.
    if (PointCoreDistance(a, b, distance)) return distance <= reach;
    const CoreDistance d = ComputeCoreDistance(a, b);
    return d.coresMeet || d.distance <= reach;
}

bool SweptShapesOverlap(const WorldShape& a, Vector3 displacement, const WorldShape& b) {
    // A path shorter than about 1e-6 adds nothing, so the cheaper static test decides.
    if (SqrMagnitude(displacement) <= 1e-12f) return ShapesOverlap(a, b);
    // a's core stretched back over the path it came along.
    const CoreDistance d = ComputeCoreDistance(a, b, -displacement);
    return d.coresMeet || d.distance <= a.radius + b.radius;
}

bool IsAxisAlignedBox(const WorldShape& shape) {
    if (shape.kind != WorldShape::Kind::Box) return false;
    // Rotations by quarter turns leave rounding of about 1e-7 off the axes.
    constexpr float kOffAxis = 1e-6f;
    for (const Vector3& axis : shape.axes) {
        int along = 0;
        for (int i = 0; i < 3; ++i) {
            if (Mathf::Abs(axis[i]) > kOffAxis) ++along;
        }
        // Exactly one component may stand out: (0, -1, 4e-8) passes, while an axis turned by 45
        // degrees has two and fails.
        if (along != 1) return false;
    }
    return true;
}

bool SweptAlignedBoxesOverlap(const Bounds& a, Vector3 displacement, const Bounds& b) {
    // Gaps this small count as touching, as they do for GJK (kMeetSq).
    constexpr float kTouch = 1e-6f;
    // a stood at a.center - s * displacement for s from 1 (last step) to 0 (now).
    const Vector3 offset = a.center - b.center;
    const Vector3 reach = a.extents + b.extents + Vector3{kTouch};
    float sMin = 0.0f;
    float sMax = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = -displacement[i];
        // Without motion on this axis the offset alone decides, and dividing by d would be
        // meaningless.
        if (Mathf::Abs(d) < 1e-12f) {
            if (Mathf::Abs(offset[i]) > reach[i]) return false;
            continue;
        }
        // The range of s in which the boxes overlap on this axis. With offset 3, reach 1 and
        // displacement 5, d is -5 and the bounds 0.8 and 0.4 are swapped to 0.4..0.8. The boxes
        // meet only if the ranges of all three axes share some s within 0..1.
        float s1 = (-reach[i] - offset[i]) / d;
        float s2 = (reach[i] - offset[i]) / d;
        if (s1 > s2) std::swap(s1, s2);
        sMin = Mathf::Max(sMin, s1);
        sMax = Mathf::Min(sMax, s2);
        if (sMin > sMax) return false;
    }
    return true;
}

bool ComputeContact(const WorldShape& a, const WorldShape& b, float margin, ContactInfo& out) {
    const float reach = a.radius + b.radius;
    const CoreDistance d = ComputeCoreDistance(a, b);
    // Below this distance the difference of the nearest points is too short to give a reliable
    // normal, so the separating-axis test takes over even if the cores have not quite met.
    if (!d.coresMeet && d.distance > 1e-5f) {
        if (d.distance > reach + margin) return false;
        const Vector3 n = (d.pointA - d.pointB) / d.distance;
        out.normal = n;
        // Spheres of radius 0.5 with centres at x = 0.8 (a) and x = 0 (b) give depth 1 - 0.8 =
        // 0.2. Their facing surface points are 0.3 and 0.5, so the contact point lies at 0.4.
        out.depth = reach - d.distance;
        out.point = ((d.pointA - n * a.radius) + (d.pointB + n * b.radius)) * 0.5f;
        return true;
    }
    return SeparatingAxisContact(a, b, margin, out);
}

namespace {

// Solves the quadratic for a unit direction, so its leading factor is 1. From 3 units before the
// centre of a unit sphere, b = -3 and c = 8, so disc = 1 and t = 3 - 1 = 2.
bool RaySphere(Vector3 centre, float radius, Vector3 origin, Vector3 direction, float& t) {
    const Vector3 m = origin - centre;
    const float b = Dot(m, direction);
    const float c = Dot(m, m) - radius * radius;
    // The origin is outside and the ray points away from the centre, so any root would lie behind
    // it.
    if (c > 0.0f && b > 0.0f) return false;
    const float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = Mathf::Max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Clips the ray against the three pairs of faces in the box's own axes. The latest entry must come
// before the earliest exit, and the axis of that entry supplies the normal.
bool RayBox(const WorldShape& s, Vector3 origin, Vector3 direction, float& t, Vector3& normal) {
    const Vector3 offset = origin - s.center;
    float tMin = 0.0f;
    float tMax = Mathf::Infinity;
    int entryAxis = -1;
    float entrySign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = Dot(offset, s.axes[i]);
        const float d = Dot(direction, s.axes[i]);
        const float h = s.halfExtents[i];
        if (Mathf::Abs(d) < 1e-12f) {
            if (o < -h || o > h) return false;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        float sign = -1.0f;  // entering through the -axis face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // Since tMin starts at 0, faces crossed behind the origin never become the entry. A box
        // wholly behind gives a negative tMax and fails the check below.
        if (t1 > tMin) {
            tMin = t1;
            entryAxis = i;
            entrySign = sign;
        }
        tMax = Mathf::Min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (entryAxis < 0) return false;  // the origin is inside
    t = tMin;
    normal = s.axes[entryAxis] * entrySign;
    return true;
}

bool RayCapsule(const WorldShape& s, Vector3 origin, Vector3 direction, float& t, Vector3& normal) {
    const Vector3 p = s.center - s.halfSegment;
    const Vector3 ab = s.halfSegment * 2.0f;
    const float r = s.radius;
    const float lengthSq = Dot(ab, ab);
    float best = Mathf::Infinity;

    if (lengthSq > 1e-12f) {
        // Side of the cylinder: the ray's part across the axis.
        const Vector3 ao = origin - p;
        const float abD = Dot(ab, direction);
        const float abAo = Dot(ab, ao);
        // The axis ab is not normalized, so all three coefficients carry a factor lengthSq, which
        // cancels in hit. A ray parallel to the axis makes qa vanish and can then only strike a
        // cap.
        const float qa = lengthSq - abD * abD;
        const float qb = lengthSq * Dot(ao, direction) - abAo * abD;
        const float qc = lengthSq * Dot(ao, ao) - abAo * abAo - r * r * lengthSq;
        if (qa > 1e-12f) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0.0f) {
                const float hit = (-qb - std::sqrt(disc)) / qa;
                const float along = abAo + hit * abD;
                // The position along the axis is scaled by lengthSq too, so 0..lengthSq covers the
                // cylinder; beyond it the caps decide.
                if (hit >= 0.0f && along >= 0.0f && along <= lengthSq) best = hit;
            }
        }
    }
    float capHit = 0.0f;
    // Each cap is tested as a whole sphere. Its inner half cannot win, because a ray from outside
    // meets the capsule's surface first, and RaycastShape has already turned away inside starts.
    if (RaySphere(p, r, origin, direction, capHit)) best = Mathf::Min(best, capHit);
    if (RaySphere(p + ab, r, origin, direction, capHit)) best = Mathf::Min(best, capHit);
    if (best == Mathf::Infinity) return false;
    t = best;
    const Vector3 point = origin + direction * t;
    normal = Normalize(point - s.ClosestCorePoint(point));
    return true;
}

}  // namespace

// The direction must be unit length for t to be a distance. The outputs are written only on a hit
// within range.
bool RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                  float& distance, Vector3& normal) {
    // A ray starting inside (or on) the shape does not report it.
    if (Distance(origin, shape.ClosestCorePoint(origin)) <= shape.radius) return false;
    float t = 0.0f;
    Vector3 n{0.0f};
    bool hit = false;
    switch (shape.kind) {
        case WorldShape::Kind::Sphere:
            hit = RaySphere(shape.center, shape.radius, origin, direction, t);
            if (hit) n = Normalize(origin + direction * t - shape.center);
            break;
        case WorldShape::Kind::Capsule:
            hit = RayCapsule(shape, origin, direction, t, n);
            break;
        case WorldShape::Kind::Box:
            hit = RayBox(shape, origin, direction, t, n);
            break;
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

// Treats the sphere as a point and adds its radius to the shape's, so touching counts as overlap.
bool SphereOverlapsShape(Vector3 centre, float radius, const WorldShape& shape) {
    return Distance(centre, shape.ClosestCorePoint(centre)) <= radius + shape.radius;
}

}  // namespace engine::detail
