/*
 * Checks which boxes, spheres and capsules overlap, at rest and while one of them moves. The first
 * two tests create their colliders inside a World made for the case, let it step, and read enter
 * and exit counts from ContactProbe components. The last test builds no World: it calls the
 * narrowphase functions on WorldShape values and compares the bounds test with the general one on
 * random boxes. Many positions in the tables sit a hundredth either side of touching, so changing
 * a size or a radius means working out the touching distance again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "PhysicsProbes.h"
#include "platform/physics/Narrowphase.h"
#include "support/World.h"

using namespace physics_test;
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::Euler;
using engine::SphereCollider;
using testing_support::World;

namespace {

// The shapes are kept as factories, not as colliders, because the objects have to be created
// inside Build of the World that belongs to the case.
struct PairCase {
    const char* name;
    std::function<Collider*()> makeA;  // made a trigger
    std::function<Collider*()> makeB;
    bool overlap;
};

// A unit box turned by 45 degrees about y: its corners reach 0.707 along x and z, while its faces
// stay 0.5 from the centre along the diagonals. The bounds therefore cover corner areas that the
// box itself leaves empty.
BoxCollider* Diamond() {
    BoxCollider* box = MakeBox("A", Vector3{0.0f}, Vector3{1.0f});
    box->transform().SetRotation(Euler(0.0f, 45.0f, 0.0f));  // |x| + |z| <= 0.707
    return box;
}

// The direction picks the long axis: 0 is x, 1 is y, 2 is z. The height includes the round ends,
// so the defaults give a core of half length 2 / 2 - 0.5 = 0.5 with 0.5 of radius around it.
CapsuleCollider* Capsule(std::string_view name, Vector3 position, int direction, float radius = 0.5f,
                         float height = 2.0f) {
    auto* c = MakeCollider<CapsuleCollider>(name, position);
    c->direction = direction;
    c->radius = radius;
    c->height = height;
    return c;
}

// Pairs whose bounds overlap while the shapes may not: each row is decided by
// the exact test, a hundredth of a unit either side.
TEST(ShapePairTest, ExactOverlapOfEveryShapePair) {
    // Where the first six rows touch: the sphere's centre is 0.6 * 1.414 = 0.849 from the turned
    // box's centre and the face is at 0.5, which leaves 0.349, between the radii 0.34 and 0.36.
    // The upright capsule meets the box at 0.5 + 0.5 = 1.0 along x, and the crossed capsules meet
    // where their two radii add up to 1.0 along z.
    const PairCase cases[] = {
        {"sphere off a turned box's edge", Diamond, [] { return MakeSphere("B", {0.6f, 0.0f, -0.6f}, 0.34f); }, false},
        {"sphere on a turned box's edge", Diamond, [] { return MakeSphere("B", {0.6f, 0.0f, -0.6f}, 0.36f); }, true},
        {"capsule beside a box", [] { return MakeBox("A", Vector3{0.0f}, Vector3{1.0f}); },
         [] { return Capsule("B", {1.01f, 0.0f, 0.0f}, 1); }, false},
        {"capsule against a box", [] { return MakeBox("A", Vector3{0.0f}, Vector3{1.0f}); },
         [] { return Capsule("B", {0.99f, 0.0f, 0.0f}, 1); }, true},
        {"crossed capsules apart", [] { return Capsule("A", Vector3{0.0f}, 1); },
         [] { return Capsule("B", {0.0f, 0.0f, 1.01f}, 0); }, false},
        {"crossed capsules touching", [] { return Capsule("A", Vector3{0.0f}, 1); },
         [] { return Capsule("B", {0.0f, 0.0f, 0.99f}, 0); }, true},
        {"box corner near a turned box's face", [] {
             // The nearest corner of B lies half a unit in from its centre: 0.86 puts it at (0.36,
             // 0.36), and 0.36 + 0.36 = 0.72 is outside 0.707. In the next row 0.84 gives 0.34 +
             // 0.34 = 0.68, which is inside.
             BoxCollider* a = MakeBox("A", Vector3{0.0f}, Vector3{1.0f});
             a->transform().SetRotation(Euler(0.0f, 0.0f, 45.0f));  // |x| + |y| <= 0.707
             return a;
         },
         [] { return MakeBox("B", {0.86f, 0.86f, 0.0f}, Vector3{1.0f}); }, false},
        {"box corner in a turned box's face", [] {
             BoxCollider* a = MakeBox("A", Vector3{0.0f}, Vector3{1.0f});
             a->transform().SetRotation(Euler(0.0f, 0.0f, 45.0f));
             return a;
         },
         [] { return MakeBox("B", {0.84f, 0.84f, 0.0f}, Vector3{1.0f}); }, true},
        {"box scaled along x, sphere inside its reach", [] {
             BoxCollider* a = MakeBox("A", Vector3{0.0f}, Vector3{1.0f});
             // The scale doubles the half extent along x from 0.5 to 1.0, so a sphere of radius
             // 0.1 touches at x 1.1. The two rows place it at 1.09 and at 1.11.
             a->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
             return a;
         },
         [] { return MakeSphere("B", {1.09f, 0.0f, 0.0f}, 0.1f); }, true},
        {"box scaled along x, sphere beyond it", [] {
             BoxCollider* a = MakeBox("A", Vector3{0.0f}, Vector3{1.0f});
             a->transform().SetLocalScale({2.0f, 1.0f, 1.0f});
             return a;
         },
         [] { return MakeSphere("B", {1.11f, 0.0f, 0.0f}, 0.1f); }, false},
        {"long box under a turned parent, along its length", [] {
             // The turn sits on the parent alone, so the box has to take it over to be long in z.
             // If the parent's turn were ignored, the box would reach x 2 and both this row and
             // the next would give the opposite answer.
             GameObject* parent = GameObject::Create("Parent");
             parent->transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
             auto* a = MakeCollider<BoxCollider>("A", Vector3{0.0f}, &parent->transform());
             a->size = {4.0f, 1.0f, 1.0f};  // world: along z
             return a;
         },
         [] { return MakeSphere("B", {0.0f, 0.0f, 1.95f}, 0.1f); }, true},
        {"long box under a turned parent, across it", [] {
             GameObject* parent = GameObject::Create("Parent");
             parent->transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));
             auto* a = MakeCollider<BoxCollider>("A", Vector3{0.0f}, &parent->transform());
             a->size = {4.0f, 1.0f, 1.0f};
             return a;
         },
         [] { return MakeSphere("B", {1.95f, 0.0f, 0.0f}, 0.1f); }, false},
        {"capsule along z under a centre offset", [] {
             // The core ends at 3 / 2 - 0.25 = 1.25, and the radii add 0.25 + 0.5 = 0.75, so the
             // sphere touches at z 2.0. This row uses 1.99 and the next 2.01.
             CapsuleCollider* a = Capsule("A", Vector3{0.0f}, 2, 0.25f, 3.0f);
             a->center = {0.0f, 1.0f, 0.0f};  // core from z -1.25 to 1.25 at y 1
             return a;
         },
         [] { return MakeSphere("B", {0.0f, 1.0f, 1.99f}, 0.5f); }, true},
        {"capsule along z under a centre offset, past its end", [] {
             CapsuleCollider* a = Capsule("A", Vector3{0.0f}, 2, 0.25f, 3.0f);
             a->center = {0.0f, 1.0f, 0.0f};
             return a;
         },
         [] { return MakeSphere("B", {0.0f, 1.0f, 2.01f}, 0.5f); }, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A World of its own keeps the colliders of earlier rows out of this one.
        World world;
        ContactProbe* probe = nullptr;
        world.Build([&] {
            Collider* a = c.makeA();
            // One trigger in the pair is enough for a report, so no row needs a Rigidbody.
            a->isTrigger = true;
            probe = a->gameObject().AddComponent<ContactProbe>();
            c.makeB();
        });
        // This spans more than one step of 0.02 seconds, so an overlap that lasts must still count
        // as a single Enter.
        world.StepSeconds(0.05f);
        EXPECT_EQ(probe->triggerEnters, c.overlap ? 1 : 0);
    }
}

// Every kind of moving shape is swept: a box, a sphere and a capsule crossing
// a trigger 0.1 deep at 40 units per second (0.8 per step, positions at the
// steps straddling the trigger).
TEST(ShapePairTest, EveryMovingShapeIsSwept) {
    // Starting at z -3.5 with 0.8 per step, the movers stand at -0.3 and then at 0.5. The trigger
    // is 0.05 deep on either side of zero, and even the turned box reaches no more than 0.087 from
    // its centre, so no position at a step touches the trigger.
    const std::pair<const char*, std::function<Collider*()>> movers[] = {
        {"box", [] { return MakeBox("Mover", {0.0f, 0.0f, -3.5f}, Vector3{0.1f}); }},
        {"sphere", [] { return MakeSphere("Mover", {0.0f, 0.0f, -3.5f}, 0.05f); }},
        {"capsule across the path", [] { return Capsule("Mover", {0.0f, 0.0f, -3.5f}, 0, 0.05f, 1.0f); }},
        {"turned box", [] {
             BoxCollider* b = MakeBox("Mover", {0.0f, 0.0f, -3.5f}, Vector3{0.1f});
             b->transform().SetRotation(Euler(30.0f, 45.0f, 10.0f));
             return b;
         }},
    };
    for (const auto& [name, make] : movers) {
        SCOPED_TRACE(name);
        World world;
        ContactProbe* zone = nullptr;
        ContactProbe* mover = nullptr;
        world.Build([&] {
            zone = MakeBox("Zone", Vector3{0.0f}, {3.0f, 3.0f, 0.1f}, true)->gameObject().AddComponent<ContactProbe>();
            Collider* m = make();
            auto* motion = m->gameObject().AddComponent<Mover>();
            motion->velocity = {0.0f, 0.0f, 40.0f};
            // Moving in FixedUpdate ties the movement to the physics steps, which keeps the
            // positions at the steps as worked out above.
            motion->mode = Mover::Mode::FixedUpdate;
            mover = m->gameObject().AddComponent<ContactProbe>();
        });
        // At 40 units per second this is 12 units of travel, from -3.5 to well beyond the trigger,
        // so the Exit falls within the run too.
        world.StepSeconds(0.3f);
        EXPECT_EQ(zone->triggerEnters, 1);
        EXPECT_EQ(zone->triggerExits, 1);
        EXPECT_EQ(mover->triggerEnters, 1);
        EXPECT_EQ(mover->triggerExits, 1);
    }
}

// Makes a box in world space without a collider: the axes are the turned right, up and forward
// directions, in the same order as the x, y and z of the half extents.
engine::WorldShape BoxShape(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    engine::WorldShape s;
    s.kind = engine::WorldShape::Kind::Box;
    s.center = center;
    s.axes[0] = rotation * Vec3::right;
    s.axes[1] = rotation * Vec3::up;
    s.axes[2] = rotation * Vec3::forward;
    s.halfExtents = halfExtents;
    return s;
}

// Boxes turned by quarter turns are tested by their bounds, without GJK; the
// two tests must agree wherever the answer is clear (a thousandth either way
// would not change it), moving or not.
TEST(ShapePairTest, QuarterTurnedBoxesNeedNoGjkAndAgreeWithIt) {
    using engine::detail::IsAxisAlignedBox;
    using engine::detail::SweptAlignedBoxesOverlap;
    using engine::detail::SweptShapesOverlap;
    // The fixed seed makes a failing case number come up again on a later run of the same build.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> place(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.05f, 1.0f);
    std::uniform_int_distribution<int> quarter(0, 3);
    std::uniform_int_distribution<int> percent(0, 99);
    auto turn = [&] {
        return Euler(90.0f * static_cast<float>(quarter(rng)), 90.0f * static_cast<float>(quarter(rng)),
                     90.0f * static_cast<float>(quarter(rng)));
    };
    // The shortcut must turn down a box at any other angle, since its bounds are larger than the
    // box.
    EXPECT_FALSE(IsAxisAlignedBox(BoxShape(Vector3{0.0f}, Vector3{1.0f}, Euler(0.0f, 30.0f, 0.0f))));

    int overlapping = 0;
    int apart = 0;
    for (int i = 0; i < 3000; ++i) {
        // Half extents start at 0.05, so taking a thousandth off below still leaves a box with
        // positive size.
        const Vector3 ha{size(rng), size(rng), size(rng)};
        const Vector3 hb{size(rng), size(rng), size(rng)};
        const Quaternion ra = turn();
        const Quaternion rb = turn();
        const Vector3 ca{place(rng), place(rng), place(rng)};
        const Vector3 cb{place(rng), place(rng), place(rng)};
        // About a quarter of the cases stand still, and the others move by up to 4 units along
        // each axis.
        const Vector3 move = percent(rng) < 25 ? Vector3{0.0f} : Vector3{place(rng), place(rng), place(rng)} * 2.0f;
        const engine::WorldShape a = BoxShape(ca, ha, ra);
        const engine::WorldShape b = BoxShape(cb, hb, rb);
        ASSERT_TRUE(IsAxisAlignedBox(a));
        const bool grown = SweptShapesOverlap(BoxShape(ca, ha + Vector3{1e-3f}, ra), move, b);
        const bool shrunk = SweptShapesOverlap(BoxShape(ca, ha - Vector3{1e-3f}, ra), move, b);
        if (grown != shrunk) continue;  // too close to touching to call
        const bool gjk = SweptShapesOverlap(a, move, b);
        // The bounds test has to match the general one on the unchanged boxes. The grown and
        // shrunk copies serve only to sort out cases where rounding could decide.
        ASSERT_EQ(SweptAlignedBoxesOverlap(a.bounds(), move, b.bounds()), gjk) << "case " << i;
        (gjk ? overlapping : apart) += 1;
    }
    // Both answers are well represented, so the agreement means something.
    EXPECT_GT(overlapping, 300);
    EXPECT_GT(apart, 300);
}

}  // namespace
