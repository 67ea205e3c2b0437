// The engine's own steady paths allocate nothing once warm: frames, routine
// starts and ends, and toggling pooled objects on and off.
#include <gtest/gtest.h>

#include "platform/ui/UiFixture.h"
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
        // Longer than one frame of 1/60 s, so the routine really waits on the clock after its
        // one-frame wait.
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
            // The child makes each toggle go through a hierarchy and not just a single object.
            world.Create("Child", &bill->transform());
            blinkers.push_back(bill->AddComponent<Blinker>());
        }
    });
    // One frame of steady work on one bill: off, on, start a routine, move, step. A bill's turn
    // comes round again after 300 frames, long after its routine has ended.
    auto frame = [&](int i) {
        Blinker* b = blinkers[static_cast<std::size_t>(i) % blinkers.size()];
        b->gameObject().SetActive(false);
        b->gameObject().SetActive(true);
        b->StartRoutine(b->Blink());
        b->transform().SetPosition({static_cast<float>(i), 0, 0});
        world.Step();
    };
    // Only the first 30 bills are touched while warming up, so the counted frames also include the
    // first toggle of the other 270.
    for (int i = 0; i < 30; ++i) frame(i);

    long allocations = 0;
    {
        AllocationCounter counter;
        for (int i = 30; i < 330; ++i) frame(i);
        // Read inside the counter's scope and checked outside it, so what the test macros allocate
        // is not counted.
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    int resumed = 0;
    for (Blinker* b : blinkers) resumed += b->resumed;
    // 330 routines were started; the last few are still waiting when the loop ends, hence the
    // lower bound.
    EXPECT_GE(resumed, 320);
    EXPECT_GT(blinkers.front()->updates, 300);
}

// Counts the pointer callbacks its object gets.
class PointerCounter : public engine::UIBehaviour {
public:
    int enters = 0, exits = 0, drags = 0;
    void OnPointerEnter(const engine::PointerEventData&) override { ++enters; }
    void OnPointerExit(const engine::PointerEventData&) override { ++exits; }
    void OnDrag(const engine::PointerEventData&) override { ++drags; }
};

class UiAllocationTest : public ui_test::UiFixture {};

TEST_F(UiAllocationTest, APointerHeldAndSweptAcrossTheUiAllocatesNothingOnceWarm) {
    // A held finger swept back and forth over two panels: each pass leaves one
    // and enters the other, and the one pressed first is dragged all along.
    PointerCounter* panels[2];
    for (int i = 0; i < 2; ++i) {
        engine::Image* image = MakeImage(i == 0 ? "Left" : "Right", root(), {270.0f + 540.0f * i, 960.0f},
                                         {500.0f, 500.0f});
        panels[i] = image->gameObject().AddComponent<PointerCounter>();
    }
    input().Press({270.0f, 960.0f});
    world.Step();
    // A triangle wave of 40 frames: x is 100 at frame 0, 540 at frame 10, 980 at frame 20, and
    // then runs back.
    auto sweep = [&](int frame) {
        const float t = static_cast<float>(frame % 40) / 40.0f;
        const float x = 100.0f + 880.0f * (t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t);
        input().Move({x, 960.0f});
        world.Step();
    };
    // Two full sweeps there and back visit both panels, so the first enter, exit and drag happen
    // before counting.
    for (int i = 0; i < 80; ++i) sweep(i);
    long allocations = 0;
    {
        AllocationCounter counter;
        for (int i = 80; i < 480; ++i) sweep(i);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    // The 400 counted frames are ten full sweeps, each entering and leaving the right panel once.
    EXPECT_GE(panels[1]->enters, 10);
    EXPECT_GE(panels[1]->exits, 10);
    // Drags go to the panel that was pressed, even while the pointer is over the other one.
    EXPECT_GE(panels[0]->drags, 400);
}

}  // namespace
