/*
 * Checks when trigger and collision callbacks are sent, and to which objects, by running small
 * scenes and counting calls. Scenes are created inside World::Build, with ContactProbe components
 * recording enters, exits and the names of what entered; StepSeconds then runs the simulation and
 * the counts are compared. The cases cover fast movers, colliders that leave and return, ignored
 * layers, pairs that must not form, teleports and throwing handlers. The probes add up over a
 * whole test, so a later expectation includes the calls counted earlier in it.
 */
#include <gtest/gtest.h>

#include "PhysicsProbes.h"
#include "support/World.h"

using namespace physics_test;
using engine::BoxCollider;
using engine::Collider;
using engine::Physics;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::SphereCollider;
using testing_support::World;

namespace {

// Ways to move the same sphere: by the simulation itself, by writing the transform once a frame or
// once a physics step, and through a kinematic body.
enum class Motion { RigidbodyVelocity, TransformInUpdate, TransformInFixedUpdate, KinematicMovePosition };

// The speed is in units per second along z, and it also sets how long the case runs.
struct PassCase {
    const char* name;
    Motion motion;
    float speed;
};

// A small sphere crossing a box trigger 0.2 deep. At 30 units/s and 50 steps a
// second it moves 0.6 per step, and its positions at the steps straddle the
// box, so only the sweep between two steps can see the crossing.
TEST(TriggerTest, SphereCrossingThinTriggerEntersAndExitsOnceOnBothObjects) {
    // The slow row covers the opposite danger to the fast ones: at 0.02 per step the sphere is
    // inside the gate for many steps and must still enter once. At 30 the positions at the steps
    // run -2.7, -2.1, and so on to -0.3 and 0.3, while contact needs a centre within 0.1 + 0.05 =
    // 0.15 of zero.
    const PassCase cases[] = {
        {"velocity 30", Motion::RigidbodyVelocity, 30.0f},
        {"velocity 1", Motion::RigidbodyVelocity, 1.0f},
        {"transform in Update 30", Motion::TransformInUpdate, 30.0f},
        {"transform in FixedUpdate 30", Motion::TransformInFixedUpdate, 30.0f},
        {"kinematic MovePosition 30", Motion::KinematicMovePosition, 30.0f},
        {"transform in Update 120", Motion::TransformInUpdate, 120.0f},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        ContactProbe* boxProbe = nullptr;
        ContactProbe* sphereProbe = nullptr;
        SphereCollider* sphere = nullptr;
        world.Build([&] {
            BoxCollider* box = MakeBox("Gate", Vector3{0.0f}, Vector3{2.0f, 2.0f, 0.2f}, true);
            boxProbe = box->gameObject().AddComponent<ContactProbe>();
            sphere = MakeSphere("Runner", Vector3{0.0f, 0.0f, -2.7f}, 0.05f);
            sphereProbe = sphere->gameObject().AddComponent<ContactProbe>();
            const Vector3 velocity{0.0f, 0.0f, c.speed};
            // A simulated body is driven by its own velocity. The other cases get a Mover, and the
            // kinematic one also gets a body for the Mover to move.
            if (c.motion == Motion::RigidbodyVelocity) {
                auto* body = sphere->gameObject().AddComponent<Rigidbody>();
                // At speed 1 the sphere needs more than two seconds to reach the gate, long enough
                // for gravity to pull it below.
                body->useGravity = false;
                body->velocity = velocity;
            } else {
                auto* mover = sphere->gameObject().AddComponent<Mover>();
                mover->velocity = velocity;
                mover->mode = c.motion == Motion::TransformInUpdate     ? Mover::Mode::Update
                              : c.motion == Motion::TransformInFixedUpdate ? Mover::Mode::FixedUpdate
                                                                           : Mover::Mode::MovePosition;
                if (c.motion == Motion::KinematicMovePosition) {
                    sphere->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
                }
            }
        });
        // The time shrinks as the speed grows, so each case covers about 6 units, from -2.7 to
        // about 3.3, with a tenth of a second to spare.
        world.StepSeconds(6.0f / c.speed + 0.1f);
        // Stops the case if the sphere has not left the gate behind; without that, the Exit counts
        // below would prove nothing.
        ASSERT_GT(sphere->transform().position().z, 1.0f);
        EXPECT_EQ(boxProbe->triggerEnters, 1);
        EXPECT_EQ(boxProbe->triggerExits, 1);
        EXPECT_EQ(sphereProbe->triggerEnters, 1);
        EXPECT_EQ(sphereProbe->triggerExits, 1);
        // Comparing the whole list catches a second entry as well as a wrong name.
        EXPECT_EQ(boxProbe->entered, std::vector<std::string>{"Runner"});
        // A trigger pair must not be reported as a collision as well.
        EXPECT_EQ(sphereProbe->collisionEnters + boxProbe->collisionEnters, 0);
    }
}

// A collider on a child of the moving body reports on its own object and on
// the body's object.
TEST(TriggerTest, ChildColliderAlsoNotifiesTheObjectOfItsRigidbody) {
    World world;
    ContactProbe* runnerProbe = nullptr;
    ContactProbe* handProbe = nullptr;
    ContactProbe* gateProbe = nullptr;
    world.Build([&] {
        gateProbe = MakeBox("Gate", Vector3{0.0f}, Vector3{4.0f, 4.0f, 0.2f}, true)
                        ->gameObject()
                        .AddComponent<ContactProbe>();
        // The runner has no collider of its own, so whatever its probe counts must have come from
        // the hand.
        GameObject* runner = GameObject::Create("Runner");
        runner->transform().SetPosition({0.0f, 0.0f, -2.0f});
        auto* body = runner->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->velocity = {0.0f, 0.0f, 10.0f};
        runnerProbe = runner->AddComponent<ContactProbe>();
        auto* hand = MakeCollider<SphereCollider>("Hand", {1.0f, 0.0f, -2.0f}, &runner->transform());
        hand->radius = 0.1f;
        handProbe = hand->gameObject().AddComponent<ContactProbe>();
    });
    // The body covers 5 units in this time, so the hand goes in and comes out again.
    world.StepSeconds(0.5f);
    EXPECT_EQ(handProbe->triggerEnters, 1);
    EXPECT_EQ(runnerProbe->triggerEnters, 1);
    // The gate is told of the object that holds the collider, not of the object with the
    // Rigidbody.
    EXPECT_EQ(gateProbe->entered, std::vector<std::string>{"Hand"});
    EXPECT_EQ(handProbe->triggerExits, 1);
    EXPECT_EQ(runnerProbe->triggerExits, 1);
    EXPECT_EQ(gateProbe->triggerExits, 1);
}

// A gate switches its collider off on the first entrant: a second collider
// entering in the same step, and any later one, reports nothing.
TEST(TriggerTest, TriggerDisabledOnEnterReportsNoFurtherEnter) {
    World world;
    BoxCollider* gate = nullptr;
    ContactProbe* gateProbe = nullptr;
    std::vector<ContactProbe*> runners;
    world.Build([&] {
        gate = MakeBox("Gate", Vector3{0.0f}, Vector3{6.0f, 2.0f, 0.2f}, true);
        gateProbe = gate->gameObject().AddComponent<ContactProbe>();
        // The handler switches the gate off while the enters of the step are still being reported,
        // so a second entrant found in that step has to be dropped at this point.
        gateProbe->onEnter = [&](Collider&) { gate->SetEnabled(false); };
        for (int i = 0; i < 2; ++i) {
            // The spheres stand at x -1 and x 1 with the same z and speed, so both reach the gate
            // in the same step.
            SphereCollider* s = MakeSphere(i == 0 ? "A" : "B", {i * 2.0f - 1.0f, 0.0f, -1.0f}, 0.2f);
            auto* mover = s->gameObject().AddComponent<Mover>();
            mover->velocity = {0.0f, 0.0f, 5.0f};
            mover->mode = Mover::Mode::FixedUpdate;
            runners.push_back(s->gameObject().AddComponent<ContactProbe>());
        }
    });
    world.StepSeconds(0.6f);
    EXPECT_EQ(gateProbe->triggerEnters, 1);
    // The sum is checked because either sphere may be reported first; just one of them may hear an
    // Enter.
    EXPECT_EQ(runners[0]->triggerEnters + runners[1]->triggerEnters, 1);

    // A second Build adds to the running World, where the gate is still switched off.
    world.Build([&] {
        SphereCollider* late = MakeSphere("Late", {0.0f, 0.0f, -1.0f}, 0.2f);
        late->gameObject().AddComponent<Mover>()->velocity = {0.0f, 0.0f, 5.0f};
    });
    world.StepSeconds(0.6f);
    EXPECT_EQ(gateProbe->triggerEnters, 1);
    EXPECT_EQ(gateProbe->triggerExits, 0);
    // Both spheres have left the gate's space by now. Even the one that entered hears no Exit,
    // because disabling the gate forgot the pair.
    EXPECT_EQ(runners[0]->triggerExits + runners[1]->triggerExits, 0);
}

enum class Removal { DisableCollider, DeactivateObject, DestroyObject };

// Leaving the world forgets the pair without an Exit on either side; coming
// back while still overlapping is a fresh Enter.
TEST(TriggerTest, ColliderLeavingTheWorldSendsNoExitAndReturnsWithAFreshEnter) {
    const std::pair<const char*, Removal> cases[] = {
        {"disable collider", Removal::DisableCollider},
        {"deactivate object", Removal::DeactivateObject},
        {"destroy object", Removal::DestroyObject},
    };
    for (const auto& [name, removal] : cases) {
        SCOPED_TRACE(name);
        World world;
        ContactProbe* zoneProbe = nullptr;
        ContactProbe* visitorProbe = nullptr;
        SphereCollider* visitor = nullptr;
        world.Build([&] {
            zoneProbe = MakeBox("Zone", Vector3{0.0f}, Vector3{2.0f}, true)->gameObject().AddComponent<ContactProbe>();
            visitor = MakeSphere("Visitor", Vector3{0.0f}, 0.5f);
            visitorProbe = visitor->gameObject().AddComponent<ContactProbe>();
        });
        world.StepSeconds(0.05f);
        ASSERT_EQ(zoneProbe->triggerEnters, 1);
        // The tracked pairs are counted too, since a pair left behind after the removal would not
        // show up in the probes.
        ASSERT_EQ(world.engine().System<PhysicsWorld>().activePairCount(), 1u);

        if (removal == Removal::DisableCollider) visitor->SetEnabled(false);
        if (removal == Removal::DeactivateObject) visitor->gameObject().SetActive(false);
        // After the next step the visitor and its probe are gone, so their pointers must not be
        // used in this case any more.
        if (removal == Removal::DestroyObject) engine::Object::Destroy(&visitor->gameObject());
        world.StepSeconds(0.1f);
        EXPECT_EQ(zoneProbe->triggerExits, 0);
        EXPECT_EQ(world.engine().System<PhysicsWorld>().activePairCount(), 0u);

        // A destroyed visitor cannot come back, and reading its probe below would touch a deleted
        // object.
        if (removal == Removal::DestroyObject) continue;
        EXPECT_EQ(visitorProbe->triggerExits, 0);
        if (removal == Removal::DisableCollider) visitor->SetEnabled(true);
        if (removal == Removal::DeactivateObject) visitor->gameObject().SetActive(true);
        world.StepSeconds(0.05f);
        // One Enter from the start and one from the return.
        EXPECT_EQ(zoneProbe->triggerEnters, 2);
        EXPECT_EQ(visitorProbe->triggerEnters, 2);
    }
}

// Switching a collider off and on within one frame, or a new collider taking
// the freed place, still starts a fresh overlap.
TEST(TriggerTest, OverlapForgottenOnDisableIsNewAgainWithinTheSameFrame) {
    World world;
    ContactProbe* zoneProbe = nullptr;
    SphereCollider* visitor = nullptr;
    world.Build([&] {
        zoneProbe = MakeBox("Zone", Vector3{0.0f}, Vector3{2.0f}, true)->gameObject().AddComponent<ContactProbe>();
        visitor = MakeSphere("Visitor", Vector3{0.0f}, 0.5f);
    });
    world.StepSeconds(0.05f);
    ASSERT_EQ(zoneProbe->triggerEnters, 1);

    // No step runs between these two calls, so comparing the overlaps of one step with those of
    // the next would see no change. The pair has to be forgotten at the moment of disabling.
    visitor->SetEnabled(false);
    visitor->SetEnabled(true);
    world.StepSeconds(0.05f);
    EXPECT_EQ(zoneProbe->triggerEnters, 2);

    // The visitor stays off while the newcomer appears at the same spot. If pairs were known by
    // their place in a list alone, the newcomer could pass for the visitor and get no Enter.
    visitor->SetEnabled(false);
    world.Build([] { MakeSphere("Newcomer", Vector3{0.0f}, 0.5f); });
    world.StepSeconds(0.05f);
    EXPECT_EQ(zoneProbe->triggerEnters, 3);
    EXPECT_EQ(zoneProbe->entered.back(), "Newcomer");
    EXPECT_EQ(zoneProbe->triggerExits, 0);
}

// The zone and the wall go on layerA, the runner and the solid body on layerB. The ignored pair is
// given separately so that it can differ from the layers in use.
struct LayerCase {
    const char* name;
    int layerA;
    int layerB;
    int ignoreA;
    int ignoreB;
    bool reports;
};

TEST(TriggerTest, PairsOnIgnoredLayersNeverReport) {
    // The last row uses layers 8 and 9, which the first row ignored, so it also shows that a new
    // World starts with that pair reporting again.
    const LayerCase cases[] = {
        {"ignored pair", 8, 9, 8, 9, false},
        {"ignored pair, given the other way round", 8, 9, 9, 8, false},
        {"layer ignoring itself", 8, 8, 8, 8, false},
        {"other pair ignored", 8, 9, 8, 10, true},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Physics::IgnoreLayerCollision(c.ignoreA, c.ignoreB);
        // Asks with the layers swapped, since ignoring a pair has to work in both directions.
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(c.ignoreB, c.ignoreA));
        ContactProbe* zoneProbe = nullptr;
        ContactProbe* runnerProbe = nullptr;
        // Two separate meetings are set up: the runner crosses the zone near the origin, and five
        // units higher a solid body overlaps a wall from the start. One setting must silence both
        // the trigger and the collision.
        world.Build([&] {
            BoxCollider* zone = MakeBox("Zone", Vector3{0.0f}, Vector3{2.0f, 2.0f, 0.2f}, true);
            zone->gameObject().SetLayer(c.layerA);
            zoneProbe = zone->gameObject().AddComponent<ContactProbe>();
            SphereCollider* runner = MakeSphere("Runner", {0.0f, 0.0f, -2.7f}, 0.05f);
            runner->gameObject().SetLayer(c.layerB);
            runner->gameObject().AddComponent<Mover>()->velocity = {0.0f, 0.0f, 30.0f};
            runnerProbe = runner->gameObject().AddComponent<ContactProbe>();
            // A solid body on the same layer: no collision either.
            SphereCollider* solid = MakeSphere("Solid", {0.0f, 5.0f, 0.0f}, 0.5f);
            solid->gameObject().SetLayer(c.layerB);
            solid->gameObject().AddComponent<Rigidbody>()->useGravity = false;
            BoxCollider* wall = MakeBox("Wall", {0.0f, 5.0f, 0.0f}, Vector3{0.5f});
            wall->gameObject().SetLayer(c.layerA);
            wall->gameObject().AddComponent<ContactProbe>();
        });
        // The runner covers 9 units in this time, from z -2.7 right through the zone, so a missing
        // report cannot mean that it never got there.
        world.StepSeconds(0.3f);
        const int expected = c.reports ? 1 : 0;
        EXPECT_EQ(zoneProbe->triggerEnters, expected);
        EXPECT_EQ(runnerProbe->triggerEnters, expected);
        EXPECT_EQ(runnerProbe->triggerExits, expected);
        EXPECT_EQ(GameObject::Find("Wall")->GetComponent<ContactProbe>()->collisionEnters, expected);
    }
}

TEST(TriggerTest, LayerMatrixCanBeRestoredAndRejectsLayersOutOfRange) {
    World world;
    Physics::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
    // Ignoring 3 with 4 must leave layer 3 colliding with itself.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 3));
    // The third argument set to false makes the pair collide again, and the order of the layers
    // does not matter here either.
    Physics::IgnoreLayerCollision(4, 3, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));

    // Layer 32 is one past the last. The call logs an error and changes nothing, and asking about
    // such a layer answers false.
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "layers must be between 0 and 31"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 32));
}

// A is the sphere and B the box. Only A can get a body, so B is static in all the rows.
struct PairKindCase {
    const char* name;
    bool triggerA;
    bool triggerB;
    bool bodyA;
    int triggerEnters;
    int collisionEnters;
};

// Trigger pairs report with or without bodies; solid pairs need a body.
TEST(TriggerTest, WhichPairsReport) {
    const PairKindCase cases[] = {
        {"static trigger and static solid", true, false, false, 1, 0},
        {"two static triggers", true, true, false, 1, 0},
        {"two static solids", false, false, false, 0, 0},
        {"solid body and static solid", false, false, true, 0, 1},
        {"trigger body and static solid", true, false, true, 1, 0},
    };
    for (const PairKindCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        ContactProbe* a = nullptr;
        ContactProbe* b = nullptr;
        world.Build([&] {
            // The sphere reaches z 0.5 and the box starts at z 0.1, so they overlap by 0.4 from
            // the first step.
            SphereCollider* sa = MakeSphere("A", {0.0f, 0.0f, 0.0f}, 0.5f, c.triggerA);
            if (c.bodyA) {
                auto* body = sa->gameObject().AddComponent<Rigidbody>();
                // A kinematic body is not pushed out, so the overlap lasts for the whole run; the
                // solid row shows that such a body still counts as a body.
                body->isKinematic = true;
            }
            a = sa->gameObject().AddComponent<ContactProbe>();
            b = MakeBox("B", {0.0f, 0.0f, 0.6f}, Vector3{1.0f}, c.triggerB)->gameObject().AddComponent<ContactProbe>();
        });
        world.StepSeconds(0.1f);
        EXPECT_EQ(a->triggerEnters, c.triggerEnters);
        EXPECT_EQ(b->triggerEnters, c.triggerEnters);
        EXPECT_EQ(a->collisionEnters, c.collisionEnters);
        EXPECT_EQ(b->collisionEnters, c.collisionEnters);
    }
}

// Two colliders of one object never pair, nor two colliders of one body.
TEST(TriggerTest, CollidersOfOneObjectOrOneBodyDoNotPair) {
    World world;
    ContactProbe* probe = nullptr;
    world.Build([&] {
        // The capsule, the sphere and the shield all sit on the same spot. The shield has no
        // Rigidbody of its own and belongs to the character's body through its parent, so it must
        // stay out of a pair with the other two.
        GameObject* character = GameObject::Create("Character");
        character->AddComponent<Rigidbody>()->isKinematic = true;
        character->AddComponent<engine::CapsuleCollider>();
        character->AddComponent<SphereCollider>()->isTrigger = true;
        probe = character->AddComponent<ContactProbe>();
        MakeCollider<BoxCollider>("Shield", Vector3{0.0f}, &character->transform())->isTrigger = true;
    });
    world.StepSeconds(0.1f);
    EXPECT_EQ(probe->triggerEnters, 0);
    EXPECT_EQ(probe->collisionEnters, 0);
    // No pair may even be tracked; silent probes alone would not show that.
    EXPECT_EQ(world.engine().System<PhysicsWorld>().activePairCount(), 0u);
}

TEST(TriggerTest, TeleportAfterResetSweepSkipsWhatLiesBetween) {
    // The run without the reset proves that the zone really lies in the way: the jump from -10 to
    // 10 is swept and gives one Enter and one Exit.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "with ResetSweep" : "without");
        World world;
        ContactProbe* zoneProbe = nullptr;
        SphereCollider* walker = nullptr;
        world.Build([&] {
            zoneProbe = MakeBox("Zone", Vector3{0.0f}, Vector3{2.0f, 2.0f, 0.2f}, true)
                            ->gameObject()
                            .AddComponent<ContactProbe>();
            walker = MakeSphere("Walker", {0.0f, 0.0f, -10.0f}, 0.1f);
        });
        // The walker must have been through a step at -10 first, or there would be no earlier
        // place to sweep from.
        world.StepSeconds(0.05f);
        walker->transform().SetPosition({0.0f, 0.0f, 10.0f});
        // Called after the move, so that the walker's new place is the one the sweep starts again
        // from.
        if (reset) walker->ResetSweep();
        world.StepSeconds(0.1f);
        EXPECT_EQ(zoneProbe->triggerEnters, reset ? 0 : 1);
        EXPECT_EQ(zoneProbe->triggerExits, reset ? 0 : 1);
    }
}

// One side's handler throwing is logged; the other side still hears the Enter.
TEST(TriggerTest, ExceptionInTriggerCallbackIsLoggedAndTheOtherSideStillCalled) {
    World world;
    ContactProbe* zoneProbe = nullptr;
    ContactProbe* visitorProbe = nullptr;
    world.Build([&] {
        zoneProbe = MakeBox("Zone", Vector3{0.0f}, Vector3{2.0f}, true)->gameObject().AddComponent<ContactProbe>();
        visitorProbe = MakeSphere("Visitor", Vector3{0.0f}, 0.5f)->gameObject().AddComponent<ContactProbe>();
        // Both handlers throw, so the test does not depend on which side is called first: the
        // first exception must not keep the second handler from running.
        zoneProbe->onEnter = [](Collider&) { throw std::runtime_error("gate broke"); };
        visitorProbe->onEnter = [](Collider&) { throw std::runtime_error("visitor broke"); };
    });
    world.StepSeconds(0.05f);
    EXPECT_EQ(zoneProbe->triggerEnters, 1);
    EXPECT_EQ(visitorProbe->triggerEnters, 1);
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "gate broke"));
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, "visitor broke"));
}

}  // namespace
