/*
 * Runs rigid bodies through simulated time and compares their motion with results worked out by
 * hand. The earlier tests use bodies without colliders to look at gravity, drag, spin, forces and
 * requested moves by themselves; the later ones add colliders to check landing, rolling, stopping,
 * sliding and pushing. Values set on a body take effect as the world runs its fixed steps of 0.02
 * s and are read back afterwards, while small behaviours on the same objects count steps, record
 * contacts or drive the motion. Many tolerances leave room for the error of moving in steps.
 */
#include <gtest/gtest.h>

#include "PhysicsProbes.h"
#include "support/World.h"

using namespace physics_test;
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::ForceMode;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::SphereCollider;
using testing_support::World;

namespace {

// Counts the fixed steps since it was added, so a test can stop right after a given step instead
// of guessing from elapsed time.
class StepCounter : public engine::Behaviour {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

// The body gets no collider, so several of them can share one spot without touching.
Rigidbody* MakeBody(std::string_view name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    return go->AddComponent<Rigidbody>();
}

TEST(RigidbodyTest, FallsUnderGravityForOneSecond) {
    World world;
    Rigidbody* body = world.Build([] { return MakeBody("Body", {0.0f, 100.0f, 0.0f}); });
    auto* counter = body->gameObject().AddComponent<StepCounter>();
    world.StepSeconds(1.0f);
    // One second holds 50 steps of 0.02 s. The figures below rest on that count, so the test stops
    // here if it is off.
    ASSERT_EQ(counter->steps, 50);
    EXPECT_NEAR(body->velocity.y, -9.81f, 1e-4f);
    const float drop = 100.0f - body->position().y;
    // The exact drop is 4.905. Moving in 50 steps shifts it by one part in 50, to about 5.00 if
    // the velocity is advanced before the position and 4.81 if after, and both fit the tolerance.
    EXPECT_NEAR(drop, 0.5f * 9.81f, 0.5f * 9.81f * 0.025f);  // Euler steps land within 2.5%
    EXPECT_EQ(body->position().x, 0.0f);
}

TEST(RigidbodyTest, VelocityDragAndSpin) {
    World world;
    Rigidbody* coasting = nullptr;
    Rigidbody* dragged = nullptr;
    Rigidbody* spinning = nullptr;
    Rigidbody* kinematic = nullptr;
    world.Build([&] {
        coasting = MakeBody("Coasting", Vector3{0.0f});
        coasting->useGravity = false;
        coasting->velocity = {3.0f, 0.0f, 0.0f};
        dragged = MakeBody("Dragged", Vector3{0.0f});
        dragged->useGravity = false;
        dragged->drag = 2.0f;
        dragged->velocity = {10.0f, 0.0f, 0.0f};
        spinning = MakeBody("Spinning", Vector3{0.0f});
        spinning->useGravity = false;
        // Any angular drag would slow the spin and leave it short of the half turn expected below.
        spinning->angularDrag = 0.0f;
        spinning->angularVelocity = {0.0f, Mathf::PI, 0.0f};
        kinematic = MakeBody("Kinematic", Vector3{0.0f});
        kinematic->isKinematic = true;
        // A kinematic body is not carried along by its velocity, so this one must still be at the
        // origin after the second.
        kinematic->velocity = {1.0f, 0.0f, 0.0f};
    });
    world.StepSeconds(1.0f);
    EXPECT_NEAR(coasting->position().x, 3.0f, 1e-4f);
    EXPECT_EQ(coasting->velocity, (Vector3{3.0f, 0.0f, 0.0f}));
    // Continuous drag 2/s leaves e^-2 (13.5%) after a second; the steps stay close.
    EXPECT_GT(dragged->velocity.x, 1.3f);
    // The bounds tell ways of stepping apart: dividing by 1.04 in each of the 50 steps leaves
    // 1.41, inside them, while multiplying by 0.96 leaves 1.299, just under the lower one.
    EXPECT_LT(dragged->velocity.x, 1.5f);
    // Continuous drag would carry the body 10 * (1 - e^-2) / 2 = 4.32 units; the 0.3 allows for
    // the steps.
    EXPECT_LT(dragged->position().x, 10.0f * (1.0f - std::exp(-2.0f)) / 2.0f + 0.3f);
    // Half a turn per second about y: forward now points back.
    const Vector3 forward = spinning->transform().forward();
    EXPECT_NEAR(forward.x, 0.0f, 1e-3f);
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
    EXPECT_EQ(kinematic->position(), Vector3{0.0f});
}

TEST(RigidbodyTest, AddForceModesChangeVelocityAtTheNextStep) {
    // The push is 4, the mass 2 and the step 0.02 s. Force is divided by mass and spread over the
    // step (0.04), Acceleration skips the mass (0.08), Impulse skips the time (2), and
    // VelocityChange skips both (4). A kinematic body ignores the push.
    struct {
        ForceMode mode;
        bool kinematic;
        float expected;
    } cases[] = {
        {ForceMode::Force, false, 4.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, false, 4.0f * 0.02f},
        {ForceMode::Impulse, false, 4.0f / 2.0f},
        {ForceMode::VelocityChange, false, 4.0f},
        {ForceMode::VelocityChange, true, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        World world;
        Rigidbody* body = world.Build([&] {
            Rigidbody* b = MakeBody("Body", Vector3{0.0f});
            b->useGravity = false;
            b->mass = 2.0f;
            b->isKinematic = c.kinematic;
            return b;
        });
        body->AddForce({4.0f, 0.0f, 0.0f}, c.mode);
        // AddForce only stores the push; the velocity must not change until a fixed step runs.
        EXPECT_EQ(body->velocity.x, 0.0f);
        auto* counter = body->gameObject().AddComponent<StepCounter>();
        ASSERT_TRUE(world.StepUntil([&] { return counter->steps == 1; }, 5));
        EXPECT_NEAR(body->velocity.x, c.expected, 1e-6f);
        // A push kept for a second step would double the result, from 0.04 to 0.08 in the first
        // row.
        world.StepUntil([&] { return counter->steps == 2; }, 5);
        EXPECT_NEAR(body->velocity.x, c.expected, 1e-6f);  // applied once
    }
}

TEST(RigidbodyTest, MovePositionTakesEffectAtTheNextFixedStep) {
    World world;
    Rigidbody* body = world.Build([] {
        Rigidbody* b = MakeBody("Platform", Vector3{0.0f});
        b->isKinematic = true;
        return b;
    });
    auto* counter = body->gameObject().AddComponent<StepCounter>();
    body->MovePosition({1.0f, 2.0f, 3.0f});
    body->MoveRotation(engine::Euler(0.0f, 90.0f, 0.0f));
    // Both requests are still pending here, so the old position must be reported until the fixed
    // step.
    EXPECT_EQ(body->position(), Vector3{0.0f});
    ASSERT_TRUE(world.StepUntil([&] { return counter->steps == 1; }, 5));
    EXPECT_EQ(body->position(), (Vector3{1.0f, 2.0f, 3.0f}));
    // A quarter turn about y swings forward from +z to +x.
    EXPECT_NEAR(body->transform().forward().x, 1.0f, 1e-5f);
}

// A ball dropped 2.5 units onto a floor lands, rests on it and reports one
// collision with its impact speed; lifting it off reports the exit.
TEST(RigidbodyTest, BallLandsOnFloorAndRests) {
    World world;
    Rigidbody* ball = nullptr;
    ContactProbe* ballProbe = nullptr;
    ContactProbe* floorProbe = nullptr;
    world.Build([&] {
        // The floor's top is at y 0. The ball's centre starts at 3 with radius 0.5, which gives
        // the 2.5 drop and a resting height of 0.5. The fall takes about 0.7 s, so the two seconds
        // below include more than a second at rest.
        floorProbe = MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f})->gameObject().AddComponent<ContactProbe>();
        SphereCollider* sphere = MakeSphere("Ball", {0.0f, 3.0f, 0.0f}, 0.5f);
        ball = sphere->gameObject().AddComponent<Rigidbody>();
        ballProbe = sphere->gameObject().AddComponent<ContactProbe>();
    });
    world.StepSeconds(2.0f);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);
    EXPECT_NEAR(ball->velocity.y, 0.0f, 1e-4f);
    EXPECT_EQ(ballProbe->collisionEnters, 1);
    EXPECT_EQ(floorProbe->collisionEnters, 1);
    // An exit here would mean that the resting ball had lost touch with the floor, by a bounce or
    // by jitter.
    EXPECT_EQ(ballProbe->collisionExits + floorProbe->collisionExits, 0);

    ASSERT_EQ(ballProbe->collisions.size(), 1u);
    const engine::Collision& onBall = ballProbe->collisions[0];
    EXPECT_EQ(onBall.gameObject, GameObject::Find("Floor"));
    // The floor has a collider but no Rigidbody, so the ball's report has none to name.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_EQ(onBall.contactCount, 1);
    // sqrt(2 g h) = 7.0 for h = 2.5; the Euler steps arrive slightly faster.
    EXPECT_GT(onBall.relativeVelocity.y, 6.8f);
    // The sign is positive although the ball falls: the velocity is the other side's minus the
    // receiver's own, here 0 - (-7). The floor's report therefore has the opposite sign, as does
    // its normal, which points towards the receiver.
    EXPECT_LT(onBall.relativeVelocity.y, 7.6f);
    EXPECT_NEAR(onBall.contact.normal.y, 1.0f, 1e-4f);
    // At 7 units a second the ball covers 0.14 in one step, so the contact may be found a little
    // off the surface.
    EXPECT_NEAR(onBall.contact.point.y, 0.0f, 0.2f);
    const engine::Collision& onFloor = floorProbe->collisions[0];
    EXPECT_EQ(onFloor.rigidbody, ball);
    EXPECT_NEAR(onFloor.contact.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(onFloor.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-5f);

    // With gravity off, half a second at speed 5 lifts the ball 2.5 units clear, so both sides
    // must report one exit and no new enter.
    ball->useGravity = false;
    ball->velocity = {0.0f, 5.0f, 0.0f};
    world.StepSeconds(0.5f);
    EXPECT_EQ(ballProbe->collisionExits, 1);
    EXPECT_EQ(floorProbe->collisionExits, 1);
    EXPECT_EQ(ballProbe->collisionEnters, 1);
}

TEST(RigidbodyTest, BallRollsAlongTheFloorWithoutLosingSpeed) {
    World world;
    Rigidbody* ball = world.Build([] {
        MakeBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        Rigidbody* b = MakeSphere("Ball", {0.0f, 0.5f, 0.0f}, 0.5f)->gameObject().AddComponent<Rigidbody>();
        b->velocity = {2.0f, 0.0f, 0.0f};
        return b;
    });
    world.StepSeconds(1.0f);
    EXPECT_NEAR(ball->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.01f);
    // Exact equality holds only if the floor's contact leaves the speed along the floor alone; any
    // friction or drag would lower it.
    EXPECT_EQ(ball->velocity.x, 2.0f);
}

// A box driven into a wall stops flush with it; a capsule driven at a slanted
// wall slides along it without going in.
TEST(RigidbodyTest, BodiesStopAtWallsAndSlideAlongSlantedOnes) {
    World world;
    Rigidbody* crate = nullptr;
    Rigidbody* walker = nullptr;
    BoxCollider* slanted = nullptr;
    world.Build([&] {
        // The wall's near face is at x 2.5 and the crate is half a unit deep on that side, so it
        // must stop at x 2. It gets there after 0.4 s and then keeps being held for the rest of
        // the run.
        MakeBox("Wall", {3.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
        crate = MakeBox("Crate", Vector3{0.0f}, Vector3{1.0f})->gameObject().AddComponent<Rigidbody>();
        crate->useGravity = false;
        crate->velocity = {5.0f, 0.0f, 0.0f};

        slanted = MakeBox("Slanted", {0.0f, 0.0f, 20.0f}, {10.0f, 4.0f, 1.0f});
        // The turn makes the wall's normal (0.5, 0, 0.866). Of the walker's speed of 4 along z,
        // 3.46 goes into the wall and is taken away, which leaves (-1.73, 0, 1) along it.
        slanted->transform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
        auto* capsule = MakeCollider<CapsuleCollider>("Walker", {0.0f, 0.0f, 15.0f});
        walker = capsule->gameObject().AddComponent<Rigidbody>();
        walker->useGravity = false;
        walker->velocity = {0.0f, 0.0f, 4.0f};
    });
    world.StepSeconds(2.0f);
    EXPECT_NEAR(crate->position().x, 2.0f, 1e-3f);
    EXPECT_EQ(crate->velocity.x, 0.0f);
    EXPECT_EQ(crate->position().y, 0.0f);
    EXPECT_EQ(crate->position().z, 0.0f);

    // The slanted wall's near face: points p with dot(p - centre, n) = -0.5.
    const Vector3 n = slanted->transform().forward();
    // The normal points away from the walker, hence the minus sign. The result is the distance
    // from the walker's centre to the near face, which should be about its radius.
    const float gap = -engine::Dot(walker->position() - slanted->transform().position(), n) - 0.5f;
    EXPECT_GT(gap, 0.5f - 0.01f);  // the capsule's radius, less the step's push tolerance
    EXPECT_LT(gap, 0.5f + PhysicsWorld::kContactOffset);
    // The walker meets the wall after nearly a second and slides for the other, ending near x
    // -1.8. One that merely stopped would stay at x 0.
    EXPECT_GT(Mathf::Abs(walker->position().x), 0.5f);  // it slid sideways
    EXPECT_NEAR(engine::Dot(walker->velocity, n), 0.0f, 1e-4f);
}

TEST(RigidbodyTest, KinematicPaddlePushesADynamicBall) {
    World world;
    Rigidbody* ball = nullptr;
    Rigidbody* paddle = nullptr;
    world.Build([&] {
        // The ball's near side is at x 0.5 and the paddle's face at 0.1, so the paddle closes the
        // gap of 0.4 after 0.2 s and pushes for the rest of the second.
        ball = MakeSphere("Ball", {1.0f, 0.0f, 0.0f}, 0.5f)->gameObject().AddComponent<Rigidbody>();
        ball->useGravity = false;
        BoxCollider* box = MakeBox("Paddle", Vector3{0.0f}, {0.2f, 2.0f, 2.0f});
        paddle = box->gameObject().AddComponent<Rigidbody>();
        paddle->isKinematic = true;
        auto* mover = box->gameObject().AddComponent<Mover>();
        mover->velocity = {2.0f, 0.0f, 0.0f};
        // In this mode Mover looks up the Rigidbody on its own object in each FixedUpdate, so the
        // paddle must have one before the steps begin.
        mover->mode = Mover::Mode::MovePosition;
    });
    world.StepSeconds(1.0f);
    EXPECT_NEAR(paddle->position().x, 2.0f, 1e-3f);
    // Half the paddle's width plus the ball's radius puts the ball at 2.6. A smaller value would
    // mean it had sunk into the paddle, a larger one that it had been knocked ahead.
    EXPECT_NEAR(ball->position().x, paddle->position().x + 0.1f + 0.5f, 1e-3f);
}

}  // namespace
