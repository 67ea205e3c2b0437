// Counts heap allocations around steady loops of the pooled paths (events,
// conditionals, variable announcements). Global operator new/delete are
// replaced in this executable only; every plain variant goes through
// malloc/free so the sanitizers still see matching pairs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "common/conditionals/Conditional.h"
#include "common/conditionals/ConditionalsModule.h"
#include "common/events/EventExtensions.h"
#include "common/events/GenericEvent.h"
#include "common/variables/IntVariable.h"
#include "support/World.h"

namespace {
bool g_counting = false;
long g_allocations = 0;

void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

using Ambergrid::Modules::Conditional;
using Ambergrid::Modules::ConditionalsModule;

// Counts allocations made while it is alive.
class AllocationCounter {
public:
    AllocationCounter() {
        g_allocations = 0;
        g_counting = true;
    }
    ~AllocationCounter() { g_counting = false; }
    long count() const { return g_allocations; }
};

struct Hearer {
    long heard = 0;
    void OnVoid(Events::VoidEvent&) { ++heard; }
    void OnInt(Events::GenericEvent<int>& evt) { heard += evt.value; }
    void OnChanged(Ambergrid::Runtime::Variables::ValueChangedEvent<std::int32_t>& evt) {
        heard += evt.value;
    }
};

struct Token {};

TEST(SteadyStateAllocationTest, TheCounterSeesAllocations) {
    static int* volatile kept = nullptr;  // escapes, so the allocation is not elided
    AllocationCounter counter;
    kept = new int(1);
    EXPECT_EQ(counter.count(), 1);
    delete kept;
}

TEST(SteadyStateAllocationTest, SendsAnnouncementsAndConditionalsAllocateNothingOnceWarm) {
    testing_support::World world;
    ConditionalsModule& module = *ConditionalsModule::Instance();
    Token ctx;
    Hearer first, second;
    Events::AddListener(&ctx, &first, &Hearer::OnVoid);
    Events::AddListener(&ctx, &second, &Hearer::OnVoid, Events::Priority::High);
    Events::AddListener(&ctx, &first, &Hearer::OnInt);
    auto* coins = Ambergrid::Variables::Variable::Create<Ambergrid::Variables::IntVariable>();
    Events::AddListener(coins, &second, &Hearer::OnChanged);
    int fired = 0;

    auto frame = [&](int i) {
        Events::SendEvent(&ctx);
        Events::SendEvent(&ctx, Events::GenericEvent<int>::Get(i))->Dispose();
        coins->SetValue(i);
        // Two captured pointers still fit the function's own buffer.
        Conditional::WaitFrames(1).Do([&fired, coins] {
            if (coins->Value() >= 0) ++fired;
        });
        Conditional::Wait(0.0f).Do([&fired] { ++fired; }).OnComplete([&fired] { ++fired; });
        world.Step();
    };
    for (int i = 0; i < 20; ++i) frame(i);  // pools, lists and caches reach their size

    long allocations = 0;
    {
        AllocationCounter counter;
        for (int i = 20; i < 520; ++i) frame(i);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(fired, 3 * 520);
    EXPECT_EQ(module.PoolCount(), ConditionalsModule::POOL_CAPACITY);
    EXPECT_GT(first.heard, 0);
    EXPECT_GT(second.heard, 0);
}

}  // namespace
