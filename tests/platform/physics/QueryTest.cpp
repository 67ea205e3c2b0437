/*
 * Checks ray casts and sphere overlaps against colliders whose surfaces lie at distances worked
 * out by hand. The fixtures build a small scene and keep pointers to its colliders; several tests
 * then change a position, layer or flag and query at once, without a step, so an answer drawn from
 * stale data would show. Tables of rows probe the limits of distance, layer mask and trigger
 * handling, and a further scene sets the shapes apart along x to tell exact hits from near misses.
 * The expected lists also fix the order of results: nearest first for rays, creation order for
 * overlaps.
 */
#include <gtest/gtest.h>

#include <optional>

#include "PhysicsProbes.h"
#include "support/World.h"

using namespace physics_test;
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::SphereCollider;
using testing_support::World;

namespace {

// The layer must be 0 to 31, since shifting a 32-bit value any further is undefined. Bit(9) gives
// 0x200, a mask that lets a query see layer 9 alone.
constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

// Three unit boxes in a row along +z, on layers 8, 9 and 8, made farthest
// first so the nearest is not simply the first one looked at.
class RaycastTest : public ::testing::Test {
protected:
    // The boxes are one unit deep, so each near face is half a unit before its centre: 4.5, 9.5
    // and 14.5 from the origin. The distances and limits in the tests come from these.
    void SetUp() override {
        world.Build([&] {
            far = MakeBox("Far", {0.0f, 0.0f, 15.0f}, Vector3{1.0f});
            far->gameObject().SetLayer(8);
            middle = MakeBox("Middle", {0.0f, 0.0f, 10.0f}, Vector3{1.0f});
            middle->gameObject().SetLayer(9);
            near = MakeBox("Near", {0.0f, 0.0f, 5.0f}, Vector3{1.0f});
            near->gameObject().SetLayer(8);
        });
    }

    World world;
    BoxCollider* near = nullptr;
    BoxCollider* middle = nullptr;
    BoxCollider* far = nullptr;
};

struct MaskCase {
    const char* name;
    std::uint32_t mask;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    // Stays 0 in the rows that expect a miss, where the loop moves on before comparing it.
    float distance;
};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMaskWithinItsDistance) {
    // Near's face is at 4.5, so a limit of 4.5 hits and 4.49 does not: the limit is inclusive. On
    // layer 9 a limit of 9.0 must miss although Near is within reach, because the mask leaves Near
    // out and Middle's face is at 9.5.
    const MaskCase cases[] = {
        {"everything", Physics::kAllLayers, Mathf::Infinity, "Near", 4.5f},
        {"layer 9 only", Bit(9), Mathf::Infinity, "Middle", 9.5f},
        {"layer 8, far enough", Bit(8), 4.5f, "Near", 4.5f},
        {"layer 8, stops short", Bit(8), 4.49f, nullptr, 0.0f},
        {"layer 9, stops short", Bit(9), 9.0f, nullptr, 0.0f},
        {"no layer", 0u, Mathf::Infinity, nullptr, 0.0f},
        {"negative distance", Physics::kAllLayers, -1.0f, nullptr, 0.0f},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2, yet the distance must come back in world units. If the
        // length were not divided out, Near would be reported at 2.25 instead of 4.5.
        const bool found = Physics::Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        EXPECT_FLOAT_EQ(hit.distance, c.distance);
        // The ray starts at the origin and runs along +z, so the z of the hit point equals the
        // distance travelled.
        EXPECT_FLOAT_EQ(hit.point.z, c.distance);
        EXPECT_EQ(hit.normal, (Vector3{0.0f, 0.0f, -1.0f}));
        EXPECT_EQ(hit.transform(), &hit.collider->transform());
    }
}

TEST_F(RaycastTest, SeesMovesAndLayerChangesOfThisFrameWithoutAStep) {
    // Near now spans y 2.5 to 3.5, so a ray along y 0 passes under it to Middle, while one along y
    // 3 meets it.
    near->transform().SetPosition({0.0f, 3.0f, 5.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider, middle);
    ASSERT_TRUE(Physics::Raycast({0.0f, 3.0f, 0.0f}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider, near);

    // The layers as the queries above read them change, with no step in between.
    middle->gameObject().SetLayer(8);
    // Near shares layer 8 but is still up at y 3, so Middle is the answer only if its new layer is
    // read. With the old one the ray would go on to Far.
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Vec3::forward, hit, Mathf::Infinity, Bit(8)));
    EXPECT_EQ(hit.collider, middle);
    EXPECT_FALSE(Physics::Raycast(Vector3{0.0f}, Vec3::forward, hit, Mathf::Infinity, Bit(9)));
}

TEST_F(RaycastTest, DisabledCollidersAndIgnoreRaycastLayerAreSkipped) {
    near->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider, middle);

    // The default mask leaves this layer out, so a call without a mask passes through Middle to
    // Far. Asking for kAllLayers brings Middle back, but not Near, which is disabled and so hidden
    // whatever the mask.
    middle->gameObject().SetLayer(Physics::kIgnoreRaycastLayer);
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Vec3::forward, hit));
    EXPECT_EQ(hit.collider, far);
    ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Vec3::forward, hit, 100.0f, Physics::kAllLayers));
    EXPECT_EQ(hit.collider, middle);
}

TEST_F(RaycastTest, TriggersFollowTheQueryAndGlobalSetting) {
    near->isTrigger = true;
    // UseGlobal takes its answer from the global setting, while Ignore and Collide overrule it;
    // the last two rows set the global the opposite way to prove that. When Near is passed over,
    // the ray must go on to Middle rather than end in a miss.
    struct {
        bool global;
        QueryTriggerInteraction query;
        Collider* expected;
    } cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, near},
        {false, QueryTriggerInteraction::UseGlobal, middle},
        {true, QueryTriggerInteraction::Ignore, middle},
        {false, QueryTriggerInteraction::Collide, near},
    };
    for (const auto& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3{0.0f}, Vec3::forward, hit, 100.0f, Physics::kAllLayers, c.query));
        EXPECT_EQ(hit.collider, c.expected);
    }
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    // A reach of 12 takes in the faces at 4.5 and 9.5 but not Far's at 14.5. The boxes were made
    // farthest first, so a list in creation order would fail here.
    const auto hits = Physics::RaycastAll(Vector3{0.0f}, Vec3::forward, 12.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, middle);
    EXPECT_TRUE(Physics::RaycastAll(Vector3{0.0f}, Vec3::back).empty());
}

struct ShapeRayCase {
    const char* name;
    Vector3 origin;
    // Need not have unit length: the slanted rows pass (1, 0, 1) and still expect a distance in
    // world units.
    Vector3 direction;
    std::optional<float> distance;  // nullopt: miss
    Vector3 normal;  // zero: not checked (an edge hit has no single face)
};

// One of each shape, hit exactly rather than by its bounds.
TEST(RaycastShapesTest, ExactShapes) {
    World world;
    world.Build([] {
        // A unit cube turned 45 degrees about y: its corner points at -z.
        BoxCollider* diamond = MakeBox("Diamond", {0.0f, 0.0f, 0.0f}, Vector3{1.0f});
        // The turned cube's bounds reach 0.707 along x and z, which leaves empty corners for a ray
        // to cross without touching the cube.
        diamond->transform().SetRotation(engine::Euler(0.0f, 45.0f, 0.0f));
        MakeSphere("Ball", {10.0f, 0.0f, 0.0f}, 1.0f);
        auto* pill = MakeCollider<CapsuleCollider>("Pill", {20.0f, 0.0f, 0.0f});
        pill->radius = 0.5f;
        // The height includes both caps, so 3 - 2 * 0.5 leaves a core 2 long, and the top of the
        // pill is at y 1.5.
        pill->height = 3.0f;  // core from y -1 to 1
        auto* scaled = MakeCollider<SphereCollider>("Scaled", {30.0f, 0.0f, 0.0f});
        // The radius itself is left at its default. The top of the ball comes to y 1.5, so a ray
        // down from y 5 travels 3.5.
        scaled->transform().SetLocalScale({1.0f, 3.0f, 1.0f});  // radius 0.5 * 3
    });
    const float halfDiagonal = std::sqrt(0.5f);
    const float s = std::sqrt(0.5f);
    // Two of the misses pass inside a shape's bounds. The ray from (-4.55, -5.45) keeps x - z at
    // 0.9, so it passes 0.9 / sqrt(2) = 0.64 from the cube's centre, beyond the face at 0.5.
    // Beside the pill, the ray is 0.35 to the side and 0.4 above the core's end, which is 0.53
    // away, beyond the radius of 0.5. A ray that starts inside a shape, or has no direction,
    // counts as a miss.
    const ShapeRayCase cases[] = {
        {"box corner head on", {0.0f, 0.0f, -5.0f}, Vec3::forward, 5.0f - halfDiagonal, {}},
        {"through the box bounds, past the box", {-4.55f, 0.0f, -5.45f}, {1.0f, 0.0f, 1.0f}, std::nullopt, {}},
        {"box face at an angle", {-5.0f, 0.0f, -5.0f}, {1.0f, 0.0f, 1.0f}, 5.0f * std::sqrt(2.0f) - 0.5f, {-s, 0.0f, -s}},
        {"sphere", {10.0f, 0.0f, -5.0f}, Vec3::forward, 4.0f, {0.0f, 0.0f, -1.0f}},
        {"sphere grazed", {10.0f, 1.01f, -5.0f}, Vec3::forward, std::nullopt, {}},
        {"capsule side", {20.0f, 0.9f, -5.0f}, Vec3::forward, 4.5f, {0.0f, 0.0f, -1.0f}},
        {"capsule cap from above", {20.0f, 5.0f, 0.0f}, Vec3::down, 3.5f, {0.0f, 1.0f, 0.0f}},
        {"beside the capsule cap", {20.35f, 1.4f, -5.0f}, Vec3::forward, std::nullopt, {}},
        {"scaled sphere", {30.0f, 5.0f, 0.0f}, Vec3::down, 3.5f, {0.0f, 1.0f, 0.0f}},
        {"starting inside the sphere", {10.0f, 0.0f, 0.0f}, Vec3::forward, std::nullopt, {}},
        {"starting inside the box", {0.0f, 0.0f, 0.0f}, Vec3::forward, std::nullopt, {}},
        {"zero direction", {10.0f, 0.0f, -5.0f}, Vec3::zero, std::nullopt, {}},
    };
    for (const ShapeRayCase& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, hit, 50.0f);
        ASSERT_EQ(found, c.distance.has_value()) << (found ? hit.collider->gameObject().name() : "");
        if (!found) continue;
        EXPECT_NEAR(hit.distance, *c.distance, 1e-4f);
        if (c.normal == Vec3::zero) continue;
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
    }
}

TEST(RaycastShapesTest, ColliderRaycastTestsThatColliderAlone) {
    World world;
    SphereCollider* front = nullptr;
    SphereCollider* back = nullptr;
    world.Build([&] {
        front = MakeSphere("Front", {0.0f, 0.0f, 5.0f}, 1.0f);
        back = MakeSphere("Back", {0.0f, 0.0f, 10.0f}, 1.0f);
    });
    RaycastHit hit;
    const engine::Ray ray(Vector3{0.0f}, Vec3::forward);
    // On this ray Front's surface is at 4 and Back's at 9. Back must report its own 9 although
    // Front stands in the way, and a limit equal to Front's distance still hits.
    ASSERT_TRUE(back->Raycast(ray, hit, 100.0f));
    EXPECT_EQ(hit.collider, back);
    EXPECT_FLOAT_EQ(hit.distance, 9.0f);
    EXPECT_FALSE(back->Raycast(ray, hit, 8.9f));
    EXPECT_TRUE(front->Raycast(ray, hit, 4.0f));
}

// Colliders created in a known order, two of them into slots freed by
// destroyed ones, so the world's storage order differs from creation order.
class OverlapSphereTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Build([&] {
            MakeSphere("Doomed", {50.0f, 0.0f, 0.0f}, 0.5f);
            // The figures are distances from the origin to each surface, here 3 - 0.5. A is made
            // first but is farther away than B, C and E, so a list sorted by distance would differ
            // from one in creation order.
            a = MakeSphere("A", {3.0f, 0.0f, 0.0f}, 0.5f);           // surface 2.5 from the origin
            b = MakeBox("B", {0.0f, 0.0f, 2.2f}, Vector3{1.0f});     // 1.7
            c = MakeCollider<CapsuleCollider>("C", {-2.4f, 0.0f, 0.0f});  // 1.9
        });
        // The step lets the destruction finish before E and D are made, so that a freed slot is
        // there to reuse. Without it, storage order could still match creation order and the order
        // checks would prove less.
        engine::Object::Destroy(GameObject::Find("Doomed"));
        world.Step();
        world.Build([&] {
            e = MakeSphere("E", {0.0f, 0.0f, -2.5f}, 0.5f, true);  // 2.0, a trigger
            d = MakeSphere("D", {0.0f, 5.0f, 0.0f}, 0.5f);         // 4.5
        });
        b->gameObject().SetLayer(9);
    }

    World world;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Collider* c = nullptr;
    Collider* d = nullptr;
    Collider* e = nullptr;
};

TEST_F(OverlapSphereTest, FindsTheCollidersWithinItsRadiusInCreationOrder) {
    // A's surface is exactly 2.5 away, so the radius is inclusive. E is listed before D because it
    // was made first. A radius of 0 acts as a point test and finds the box around the point, while
    // a negative radius finds nothing at that same spot.
    struct {
        const char* name;
        Vector3 centre;
        float radius;
        std::uint32_t mask;
        QueryTriggerInteraction triggers;
        std::vector<Collider*> expected;
    } cases[] = {
        {"touching counts", Vector3{0.0f}, 2.5f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, {a, b, c, e}},
        {"just short of A", Vector3{0.0f}, 2.49f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, {b, c, e}},
        {"without triggers", Vector3{0.0f}, 2.5f, Physics::kAllLayers, QueryTriggerInteraction::Ignore, {a, b, c}},
        {"layer 9 only", Vector3{0.0f}, 2.5f, Bit(9), QueryTriggerInteraction::UseGlobal, {b}},
        {"everything", Vector3{0.0f}, 10.0f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, {a, b, c, e, d}},
        {"nothing near", Vector3{0.0f}, 1.0f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, {}},
        {"point inside the box", {0.0f, 0.0f, 2.2f}, 0.0f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, {b}},
        {"negative radius", {0.0f, 0.0f, 2.2f}, -1.0f, Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Physics::OverlapSphere(row.centre, row.radius, row.mask, row.triggers), row.expected);
    }
}

TEST_F(OverlapSphereTest, NonAllocVersionReusesTheCallersStorage) {
    std::vector<Collider*> results;
    // Room for 8 covers the four results, so clearing and refilling the vector needs no new
    // allocation. An unchanged data() pointer then shows that the caller's buffer was kept.
    results.reserve(8);
    results.push_back(d);  // stale content is cleared first
    const Collider* const* storage = results.data();
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3{0.0f}, 2.5f, results), 4);
    EXPECT_EQ(results, (std::vector<Collider*>{a, b, c, e}));
    EXPECT_EQ(results.data(), storage);
}

TEST_F(OverlapSphereTest, SeesMovesOfThisFrame) {
    // This brings D's surface to 0.5 from the origin. The next nearest is B at 1.7, outside the
    // radius of 1, so D must be alone in the list.
    d->transform().SetPosition({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(Physics::OverlapSphere(Vector3{0.0f}, 1.0f), std::vector<Collider*>{d});
}

}  // namespace
