#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/services/Haptics.h"
#include "run/obstacles/EatingHazard.h"
#include "run/track/TrackFixture.h"
#include "support/AllocationCounter.h"
#include "support/CountingNew.inl"

namespace {

using namespace content::run;
using tracktest::TrackFixture;

class HazardAllocationTest : public TrackFixture, public ::testing::WithParamInterface<const char*> {};

// The couple stands still with a tall left stack; a thin slice of the hazard
// rises through it, meeting two bills a frame, which it takes, animates off
// and hands back to the pool.
TEST_P(HazardAllocationTest, EatingBillsEveryFrameDoesNotAllocate) {
    engine::Haptics::SetHapticsActive(false);
    Build({.level = 2, .poolSize = 360});
    s_.game->CreateStacks(335, 0, true);
    ASSERT_EQ(Count(-1), 340);
    // Out of the physics until its first frame has moved it to the lane's edge.
    GameObject* root = Place(GetParam(), {-2.0f, 0.0f, 0.0f});
    auto* eater = root->GetComponentInChildren<EatingHazard>();
    auto* box = eater->gameObject().GetComponent<engine::BoxCollider>();
    box->SetEnabled(false);
    world().Step();
    box->size.y = 0.15f;
    box->center.y = 0.0f;
    Transform& hazard = eater->transform();
    Vector3 at = hazard.position();
    at.y = 0.95f;
    hazard.SetPosition(at);
    box->SetEnabled(true);
    const auto rise = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            at.y += 0.2f;
            hazard.SetPosition(at);
            world().Step();
        }
    };
    // Warm-up: the engine's pools (tweens, physics slots, particles) grow to
    // hold well over a second of exits, the longest an exit takes.
    rise(100);
    const int before = Count(-1);
    ASSERT_FALSE(eater->isTriggered);
    ASSERT_LE(before, 145);
    long allocations = 0;
    {
        testing_support::AllocationCounter counter;
        rise(45);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GE(before - Count(-1), 80) << "bills were eaten in the window";
    ExpectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(Hazards, HazardAllocationTest, ::testing::Values(kSawWheel, kVacuum));

}  // namespace
