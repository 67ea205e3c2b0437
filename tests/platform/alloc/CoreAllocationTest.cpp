// The engine's own steady paths allocate nothing once warm: frames, routine
// starts and ends, and toggling pooled objects on and off.
#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/CountingNew.inl"
#include "support/World.h"

namespace {

using testing_support::AllocationCounter;
using testing_support::World;

class Blinker : public Behaviour {
public:
    int updates = 0;
    int resumed = 0;
    void Update() override { ++updates; }
    Routine Blink() {
        co_await NextFrame{};
        co_await Seconds{0.02f};
        ++resumed;
    }
};

TEST(CoreAllocationTest, FramesRoutinesAndToggledObjectsAllocateNothingOnceWarm) {
    World world;
    std::vector<Blinker*> blinkers;
    world.Build([&] {
        for (int i = 0; i < 300; ++i) {
            GameObject* bill = world.Create("Bill");
            world.Create("Child", &bill->transform());
            blinkers.push_back(bill->AddComponent<Blinker>());
        }
    });
    auto frame = [&](int i) {
        Blinker* b = blinkers[static_cast<std::size_t>(i) % blinkers.size()];
        b->gameObject().SetActive(false);
        b->gameObject().SetActive(true);
        b->StartRoutine(b->Blink());
        b->transform().SetPosition({static_cast<float>(i), 0, 0});
        world.Step();
    };
    for (int i = 0; i < 30; ++i) frame(i);

    long allocations = 0;
    {
        AllocationCounter counter;
        for (int i = 30; i < 330; ++i) frame(i);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    int resumed = 0;
    for (Blinker* b : blinkers) resumed += b->resumed;
    EXPECT_GE(resumed, 320);
    EXPECT_GT(blinkers.front()->updates, 300);
}

}  // namespace
