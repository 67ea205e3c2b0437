#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/services/Haptics.h"
#include "run/RunFixture.h"

// This executable counts every allocation made through operator new.
namespace {
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    void* p = std::aligned_alloc(a, ((size == 0 ? 1 : size) + a - 1) / a * a);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t& tag) noexcept {
    return operator new(size, align, tag);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

using runtest::RunFixture;
using runtest::RunScene;

namespace {

class FlightAllocationTest : public RunFixture {
protected:
    long CountDuring(int frames) {
        allocations = 0;
        counting = true;
        world().Step(frames);
        counting = false;
        return allocations.load();
    }
    static int Flying() {
        int n = 0;
        for (Stack* b : engine::FindObjectsOfType<Stack>()) n += b->hasPath ? 1 : 0;
        return n;
    }
    // Every bill of one hand takes off at once.
    void LaunchAll(int from) {
        const auto bills = Hand(from);
        for (Stack* b : bills) b->ActOnSwipe(-from);
    }
};

TEST_F(FlightAllocationTest, FramesWithHundredsOfBillsInFlightDoNotAllocate) {
    // 10 + 2 x 195 = 400 bills.
    RunScene s = BuildRun({.level = 2, .startStackCount = 195, .poolSize = 420});
    s.leftLabel->shown.reserve(100000);
    s.rightLabel->shown.reserve(100000);
    world().Step(1);
    ASSERT_EQ(s.game->totalCount, 400);
    // Warm the pools (routine frames, tweens) with one full exchange each way.
    LaunchAll(-1);
    LaunchAll(1);
    world().StepSeconds(0.5f);
    ASSERT_EQ(Flying(), 0);

    LaunchAll(-1);
    LaunchAll(1);
    world().Step(2);
    ASSERT_GE(Flying(), 300);
    EXPECT_EQ(CountDuring(5), 0);
    ASSERT_GE(Flying(), 300);  // still in the air: these were flight frames
}

TEST_F(FlightAllocationTest, AHeldSwipeLaunchingAndLandingEveryFrameDoesNotAllocate) {
    // Haptics go to the test's recorder, which keeps a list of cues; the device has none.
    engine::Haptics::SetHapticsActive(false);
    RunScene s = BuildRun({.level = 2, .startStackCount = 150, .poolSize = 320});
    // The stand-in count labels keep every count they are shown: room for all of them.
    s.leftLabel->shown.reserve(100000);
    s.rightLabel->shown.reserve(100000);
    world().Step(1);
    // Switched on as the level start does, without moving the couple towards the finish.
    s.input->inputOn = true;
    s.input->swipeOn = true;
    s.game->gameOn = true;
    pointer().Press({500.0f, 300.0f});
    world().Step(1);
    pointer().Move({600.0f, 300.0f});
    world().Step(60);  // warm-up: the rhythm runs, the first bills land
    ASSERT_GT(Flying(), 5);
    const std::size_t landedBefore = Hand(1).size();
    EXPECT_EQ(CountDuring(60), 0);
    EXPECT_GT(Flying(), 5);
    EXPECT_GT(Hand(1).size(), landedBefore + 20);  // landings happened in the window

}

}  // namespace
