#pragma once
#include "platform/core/Math.h"
#include "platform/physics/WorldShape.h"

// Exact pair and ray tests on world shapes. Internal to the physics world and
// its queries.
namespace engine::detail {

struct CoreDistance {
    float distance = 0.0f;   // between the cores, radii excluded; 0 when they meet
    Vector3 pointA{0.0f};    // nearest points of the cores (meaningless when they meet)
    Vector3 pointB{0.0f};
    bool coresMeet = false;
};

// Distance between the cores of a and b (GJK). `sweepA` stretches a's core
// along the segment from 0 to sweepA, which turns a moving shape into the
// volume it passed through.
CoreDistance ComputeCoreDistance(const WorldShape& a, const WorldShape& b, Vector3 sweepA = Vector3{0.0f});

// Touching counts as overlapping; `margin` widens the test.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b, float margin = 0.0f);

// True when a, which moved by `displacement` relative to b during the step and
// now stands where it is, met b anywhere along the way.
bool SweptShapesOverlap(const WorldShape& a, Vector3 displacement, const WorldShape& b);

// A box whose axes lie along the world axes (in any order and sense): its
// bounds are the box itself, so box pairs need no GJK.
bool IsAxisAlignedBox(const WorldShape& shape);

// SweptShapesOverlap for two axis-aligned boxes, given by their bounds: the
// path of a's centre relative to b against the box the two extents span.
bool SweptAlignedBoxesOverlap(const Bounds& a, Vector3 displacement, const Bounds& b);

struct ContactInfo {
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};  // unit, from b towards a: the way a leaves b
    float depth = 0.0f;                // > 0 penetration, <= 0 separation
};

// Contact of two shapes closer than `margin`: the minimum translation that
// separates a from b (normal * depth), or their gap when they only touch.
bool ComputeContact(const WorldShape& a, const WorldShape& b, float margin, ContactInfo& out);

// First hit of a ray (unit direction) within maxDistance. A ray that starts
// inside the shape does not hit it.
bool RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                  float& distance, Vector3& normal);

bool SphereOverlapsShape(Vector3 centre, float radius, const WorldShape& shape);

}  // namespace engine::detail
