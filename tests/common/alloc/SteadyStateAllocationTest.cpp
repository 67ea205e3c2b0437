// Counts heap allocations around steady loops of the pooled paths (events,
// conditionals, variable announcements).
#include <gtest/gtest.h>

#include "common/conditionals/Conditional.h"
#include "common/conditionals/ConditionalsModule.h"
#include "common/events/EventExtensions.h"
#include "common/events/GenericEvent.h"
#include "common/variables/IntVariable.h"
#include "support/AllocationCounter.h"
#include "support/CountingNew.inl"
#include "support/World.h"

namespace {

using testing_support::AllocationCounter;
using Ambergrid::Modules::Conditional;
using Ambergrid::Modules::ConditionalsModule;

// Each handler only adds to a plain counter, so listening allocates nothing itself, and the two
// sums prove at the end that events really arrived.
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
    Events::EventExtensions::AddListener(&ctx, &first, &Hearer::OnVoid);
    Events::EventExtensions::AddListener(&ctx, &second, &Hearer::OnVoid, Events::Priority::High);
    Events::EventExtensions::AddListener(&ctx, &first, &Hearer::OnInt);
    auto* coins = Ambergrid::Variables::Variable::Create<Ambergrid::Variables::IntVariable>();
    Events::EventExtensions::AddListener(coins, &second, &Hearer::OnChanged);
    int fired = 0;

    // One frame uses every measured path: two sends, one variable change and two conditionals. It
    // raises fired by three: one from the frame wait and two from the timed wait.
    auto frame = [&](int i) {
        Events::EventExtensions::SendEvent(&ctx);
        Events::EventExtensions::SendEvent(&ctx, Events::GenericEvent<int>::Get(i))->Dispose();
        coins->SetValue(i);
        // Two captured pointers still fit the function's own buffer.
        Conditional::WaitFrames(1).Do([&fired, coins] {
            if (coins->Value() >= 0) ++fired;
        });
        // A wait of zero seconds runs both Do and OnComplete in time for the Step below, which the
        // exact total of fired relies on.
        Conditional::Wait(0.0f).Do([&fired] { ++fired; }).OnComplete([&fired] { ++fired; });
        world.Step();
    };
    for (int i = 0; i < 20; ++i) frame(i);  // pools, lists and caches reach their size

    long allocations = 0;
    {
        // The counter gets its own scope and its count is copied out, so that it has ended before
        // the assertions run and their allocations cannot be counted.
        AllocationCounter counter;
        for (int i = 20; i < 520; ++i) frame(i);
        allocations = counter.count();
    }
    EXPECT_EQ(allocations, 0);
    // 20 warm-up frames and 500 measured ones, three increments each, give 1560.
    EXPECT_EQ(fired, 3 * 520);
    // The 1040 conditionals started here leave the pool at exactly its capacity, neither drained
    // nor grown.
    EXPECT_EQ(module.PoolCount(), ConditionalsModule::POOL_CAPACITY);
    EXPECT_GT(first.heard, 0);
    EXPECT_GT(second.heard, 0);
}

}  // namespace
