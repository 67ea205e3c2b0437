#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsProbes.h"
#include "common/callbacks/CallbackEventDispatcher.h"
#include "common/callbacks/LifecycleCallbacks.h"
#include "support/World.h"

using namespace physics_test;
using engine::BoxCollider;
using engine::Collider;
using engine::PhysicsWorld;
using engine::Rigidbody;
using engine::SphereCollider;
using testing_support::World;

namespace {

// Hears exits only, through an override it keeps private.
class PrivateExitListener : public engine::Behaviour {
public:
    int exits = 0;

private:
    void OnTriggerExit(Collider&) override { ++exits; }
};

PhysicsWorld& Physics(World& world) { return world.engine().System<PhysicsWorld>(); }

struct ListenCase {
    const char* name;
    // Adds components to the scene of two overlapping trigger boxes A and B
    // (B a child of a kinematic body "Holder" under a plain parent "Couple").
    std::function<void(GameObject& a, GameObject& holder, GameObject& couple)> add;
    std::size_t pairs;
};

// Two overlapping triggers pair only when a behaviour on either collider's
// object, or on its body's object, overrides a contact callback.
TEST(ListenerPairingTest, PairsFormOnlyWhereSomeoneListens) {
    const ListenCase cases[] = {
        {"nobody listens", [](GameObject&, GameObject&, GameObject&) {}, 0},
        {"a probe on A", [](GameObject& a, GameObject&, GameObject&) { a.AddComponent<ContactProbe>(); }, 1},
        {"a probe on B's body", [](GameObject&, GameObject& h, GameObject&) { h.AddComponent<ContactProbe>(); }, 1},
        {"a probe above the body", [](GameObject&, GameObject&, GameObject& c) { c.AddComponent<ContactProbe>(); }, 0},
        {"only per-frame callbacks", [](GameObject& a, GameObject&, GameObject&) { a.AddComponent<Mover>(); }, 0},
        {"the callback relay",
         [](GameObject& a, GameObject&, GameObject&) {
             a.AddComponent<Events::CallbackBinding::CallbackEventDispatcher>();
         },
         1},
        {"lifecycle callbacks only",
         [](GameObject& a, GameObject&, GameObject&) { a.AddComponent<Events::CallbackBinding::LifecycleCallbacks>(); },
         0},
        {"a private override", [](GameObject& a, GameObject&, GameObject&) { a.AddComponent<PrivateExitListener>(); },
         1},
    };
    for (const ListenCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.Build([&] {
            BoxCollider* a = MakeBox("A", Vector3{0.0f}, Vector3{1.0f}, true);
            GameObject* couple = GameObject::Create("Couple");
            GameObject* holder = GameObject::Create("Holder", &couple->transform());
            holder->AddComponent<Rigidbody>()->isKinematic = true;
            BoxCollider* b = MakeCollider<BoxCollider>("B", {0.0f, 0.5f, 0.0f}, &holder->transform());
            b->isTrigger = true;
            c.add(a->gameObject(), *holder, *couple);
        });
        world.StepSeconds(0.05f);
        EXPECT_EQ(Physics(world).activePairCount(), c.pairs);
    }
}

// What a listener hears does not change: both sides of each pair it is in
// are told, and the pair ends when the listener goes.
TEST(ListenerPairingTest, ListenerComingAndGoingStartsAndEndsItsPairs) {
    World world;
    BoxCollider* a = nullptr;
    ContactProbe* b = nullptr;
    world.Build([&] {
        a = MakeBox("A", Vector3{0.0f}, Vector3{1.0f}, true);
        b = MakeBox("B", {0.0f, 0.5f, 0.0f}, Vector3{1.0f}, true)->gameObject().AddComponent<ContactProbe>();
        b->SetEnabled(false);  // present but switched off: the pair is kept, nothing heard
    });
    world.StepSeconds(0.05f);
    EXPECT_EQ(Physics(world).activePairCount(), 1u);
    EXPECT_EQ(b->triggerEnters, 0);

    engine::Object::Destroy(b);
    world.StepSeconds(0.05f);
    EXPECT_EQ(Physics(world).activePairCount(), 0u);

    // A listener arriving while the boxes overlap hears them at the next step.
    auto* late = a->gameObject().AddComponent<ContactProbe>();
    world.StepSeconds(0.05f);
    EXPECT_EQ(late->entered, std::vector<std::string>{"B"});
    EXPECT_EQ(Physics(world).activePairCount(), 1u);
}

// Nobody listens to a ball landing on the floor, and it still lands and rests.
TEST(ListenerPairingTest, UnheardBodyStillStopsOnTheFloor) {
    World world;
    Rigidbody* ball = nullptr;
    world.Build([&] {
        MakeBox("Floor", Vector3{0.0f}, {10.0f, 1.0f, 10.0f});
        SphereCollider* sphere = MakeSphere("Ball", {0.0f, 3.0f, 0.0f}, 0.5f);
        ball = sphere->gameObject().AddComponent<Rigidbody>();
    });
    world.StepSeconds(2.0f);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);
    EXPECT_NEAR(ball->velocity.y, 0.0f, 0.25f);
    EXPECT_EQ(Physics(world).activePairCount(), 0u);
}

// The body a collider reports for follows it when it, or a parent of it, is
// re-parented, and the contacts go to the new body's object.
TEST(ListenerPairingTest, RigidbodyFollowsReparenting) {
    World world;
    Rigidbody* first = nullptr;
    Rigidbody* second = nullptr;
    ContactProbe* firstProbe = nullptr;
    ContactProbe* secondProbe = nullptr;
    Transform* arm = nullptr;
    SphereCollider* hand = nullptr;
    world.Build([&] {
        MakeBox("Gate", Vector3{0.0f}, {2.0f, 2.0f, 0.2f}, true);
        auto makeRunner = [](const char* name, Vector3 at, Rigidbody*& body, ContactProbe*& probe) {
            GameObject* runner = GameObject::Create(name);
            runner->transform().SetPosition(at);
            body = runner->AddComponent<Rigidbody>();
            body->isKinematic = true;
            probe = runner->AddComponent<ContactProbe>();
        };
        makeRunner("First", {10.0f, 0.0f, 0.0f}, first, firstProbe);
        makeRunner("Second", {20.0f, 0.0f, 0.0f}, second, secondProbe);
        arm = &GameObject::Create("Arm", &first->transform())->transform();
        hand = MakeCollider<SphereCollider>("Hand", {10.0f, 0.0f, -3.0f}, arm);
        hand->radius = 0.1f;
    });
    world.StepSeconds(0.05f);
    EXPECT_EQ(hand->attachedRigidbody(), first);

    arm->SetParent(&second->transform());  // a parent moves, the collider with it
    world.StepSeconds(0.05f);
    EXPECT_EQ(hand->attachedRigidbody(), second);
    hand->transform().SetPosition({0.0f, 0.0f, -3.0f});
    hand->ResetSweep();
    world.StepSeconds(0.05f);
    hand->transform().SetPosition({0.0f, 0.0f, 3.0f});  // swept through the gate
    world.StepSeconds(0.05f);
    EXPECT_EQ(secondProbe->entered, std::vector<std::string>{"Gate"});
    EXPECT_EQ(firstProbe->triggerEnters, 0);

    hand->transform().SetParent(nullptr);
    EXPECT_EQ(hand->attachedRigidbody(), nullptr);
    hand->transform().SetPosition({0.0f, 0.0f, -3.0f});  // back through it, with no body to tell
    world.StepSeconds(0.05f);
    EXPECT_EQ(secondProbe->triggerEnters, 1);
    EXPECT_EQ(Physics(world).activePairCount(), 0u);
}

// With two bodies on one object the first enabled one in component order is
// the colliders'; switching bodies on and off moves the colliders between
// them and, with none left, to a parent's body.
TEST(ListenerPairingTest, RigidbodyIsTheFirstEnabledOneOnTheNearestObject) {
    World world;
    Rigidbody* parentBody = nullptr;
    Rigidbody* first = nullptr;
    Rigidbody* second = nullptr;
    SphereCollider* hand = nullptr;
    world.Build([&] {
        GameObject* parent = GameObject::Create("Parent");
        parentBody = parent->AddComponent<Rigidbody>();
        GameObject* child = GameObject::Create("Child", &parent->transform());
        first = child->AddComponent<Rigidbody>();
        second = child->AddComponent<Rigidbody>();
        hand = MakeCollider<SphereCollider>("Hand", Vector3{0.0f}, &child->transform());
    });
    EXPECT_EQ(hand->attachedRigidbody(), first);
    first->SetEnabled(false);
    EXPECT_EQ(hand->attachedRigidbody(), second);
    first->SetEnabled(true);  // back in front of the second, as the components stand
    second->SetEnabled(false);
    second->SetEnabled(true);
    EXPECT_EQ(hand->attachedRigidbody(), first);
    first->SetEnabled(false);
    second->SetEnabled(false);
    EXPECT_EQ(hand->attachedRigidbody(), parentBody);
    world.StepSeconds(0.05f);
    EXPECT_EQ(hand->attachedRigidbody(), parentBody);
}

struct StackRun {
    const char* name;
    float speed;       // units per second
    Vector3 billTurn;  // Euler degrees of the bills (quarter turns stay axis-aligned)
};

// Two stacks of overlapping trigger bills ride forward under the hands; a thin
// gate on the left hears every left bill once, on the step its box reaches the
// gate (also when one step carries it past), and never pairs a right bill. The
// only bill pairs formed are those of the one bill that listens itself.
TEST(ListenerPairingTest, EveryStackedBillEntersTheGateOnTheStepItReachesIt) {
    const StackRun runs[] = {
        {"walking pace", 10.0f, {0.0f, 0.0f, 180.0f}},
        {"past the gate in one step", 60.0f, {0.0f, 0.0f, 180.0f}},
        {"turned bills", 10.0f, {0.0f, 30.0f, 0.0f}},
    };
    constexpr int kPerHand = 40;
    constexpr float kGateZ = 5.6f;  // the fast stack stands before it at one step and past it at the next
    constexpr float kStep = 0.02f;
    for (const StackRun& run : runs) {
        SCOPED_TRACE(run.name);
        World world;
        Transform* couple = nullptr;
        ContactProbe* gate = nullptr;
        ContactProbe* topBill = nullptr;
        std::vector<BoxCollider*> bills;
        world.Build([&] {
            couple = &GameObject::Create("Couple")->transform();
            for (int side = 0; side < 2; ++side) {
                Transform* hand = &GameObject::Create(side == 0 ? "LeftHand" : "RightHand", couple)->transform();
                hand->SetLocalPosition({side == 0 ? -1.5f : 1.5f, 1.0f, 0.0f});
                for (int i = 0; i < kPerHand; ++i) {
                    BoxCollider* bill = MakeCollider<BoxCollider>(side == 0 ? "Left" : "Right", Vector3{0.0f}, hand);
                    bill->transform().SetLocalPosition({0.0f, 0.1f * static_cast<float>(i), 0.0f});
                    bill->transform().SetLocalEulerAngles(run.billTurn);
                    bill->size = {1.0f, 0.95f, 0.5f};
                    bill->isTrigger = true;
                    bills.push_back(bill);
                }
            }
            topBill = bills[kPerHand - 1]->gameObject().AddComponent<ContactProbe>();
            BoxCollider* g = MakeBox("Gate", {-1.5f, 0.0f, kGateZ}, {2.5f, 40.0f, 0.2f}, true);
            gate = g->gameObject().AddComponent<ContactProbe>();
        });
        auto& physics = Physics(world);
        physics.Step(kStep);
        const std::size_t billPairs = physics.activePairCount();
        EXPECT_EQ(billPairs, 9u);  // the top bill and the nine below it that its box reaches
        const float halfDepth = bills[0]->bounds().extents.z;

        float z = 0.0f;
        int enteredAt = -1;
        for (int step = 1; step <= 120; ++step) {
            const float before = z;
            z += run.speed * kStep;
            couple->SetPosition({0.0f, 0.0f, z});
            physics.Step(kStep);
            // The bills' swept z-interval first meets the gate.
            const bool reaches = z + halfDepth >= kGateZ - 0.1f && before - halfDepth <= kGateZ + 0.1f;
            if (reaches && enteredAt < 0) {
                enteredAt = step;
                EXPECT_EQ(gate->triggerEnters, kPerHand);
                EXPECT_EQ(physics.activePairCount(), billPairs + kPerHand);
            }
            if (enteredAt < 0) {
                EXPECT_EQ(gate->triggerEnters, 0);
            }
        }
        ASSERT_GT(enteredAt, 0);
        EXPECT_EQ(gate->triggerEnters, kPerHand);
        EXPECT_EQ(gate->triggerExits, kPerHand);
        EXPECT_EQ(std::count(gate->entered.begin(), gate->entered.end(), "Left"), kPerHand);
        EXPECT_EQ(std::count(topBill->entered.begin(), topBill->entered.end(), "Gate"), 1);
        EXPECT_EQ(physics.activePairCount(), billPairs);
    }
}

}  // namespace
