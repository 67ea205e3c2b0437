/*
 * Checks that pooled objects are handed out again after release and that pool contents end with
 * their engine. Get takes a released object if there is one and otherwise makes a new one; Release
 * moves ownership back into the pool. The pools are reached through static calls but belong to the
 * current world, so a new world starts with empty ones. The ring queue is also tested on its own,
 * without a world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/pooling/AutoPool.h"
#include "common/pooling/FactoryPool.h"
#include "common/pooling/ListPool.h"
#include "common/pooling/RingQueue.h"
#include "support/World.h"

namespace pooltest {

struct Particle {
    int id = 0;
};
// Kept apart from Particle because its pool can't make an object until a factory is set.
struct Unmade {
    int id = 0;
};

}  // namespace pooltest

namespace {

using pooltest::Particle;
using pooltest::Unmade;

class GenericPoolTest : public ::testing::Test {
protected:
    testing_support::World world;
};

TEST_F(GenericPoolTest, AutoPoolReusesReleasedObjectsAsTheyWere) {
    auto first = Pooling::AutoPool<Particle>::Get();
    first->id = 7;
    Particle* address = first.get();
    Pooling::AutoPool<Particle>::Release(std::move(first));

    auto again = Pooling::AutoPool<Particle>::Get();
    EXPECT_EQ(again.get(), address);
    EXPECT_EQ(again->id, 7) << "no reset on release";
    // The only released object is held by again, so the pool is empty and has to make a new one,
    // with id still 0.
    auto fresh = Pooling::AutoPool<Particle>::Get();
    EXPECT_NE(fresh.get(), address);
    EXPECT_EQ(fresh->id, 0);
}

TEST_F(GenericPoolTest, FactoryPoolWithoutFactoryNamesTheType) {
    try {
        Pooling::FactoryPool<Unmade>::Get();
        FAIL() << "expected a failure";
    } catch (const std::logic_error& e) {
        // The pool fails on an empty Get without a factory, and its message gives the type name
        // without the namespace.
        EXPECT_STREQ(e.what(), "Pool of type Unmade has no factory method");
    }
}

TEST_F(GenericPoolTest, FactoryPoolCallsItsFactoryOnlyWhenEmpty) {
    int made = 0;
    // The factory holds a reference to the local counter, so it may be called only while this test
    // is running.
    Pooling::FactoryPool<Unmade>::SetFactoryMethod([&made] {
        auto u = std::make_unique<Unmade>();
        u->id = ++made;
        return u;
    });
    // The first Get makes id 1, which goes back and comes out again as b. The pool is then empty,
    // so c makes id 2, and three Gets cost two factory calls.
    auto a = Pooling::FactoryPool<Unmade>::Get();
    Pooling::FactoryPool<Unmade>::Release(std::move(a));
    auto b = Pooling::FactoryPool<Unmade>::Get();
    auto c = Pooling::FactoryPool<Unmade>::Get();
    EXPECT_EQ(b->id, 1);
    EXPECT_EQ(c->id, 2);
    EXPECT_EQ(made, 2);
}

TEST_F(GenericPoolTest, ListPoolGivesBackEmptyListsThatKeepTheirStorage) {
    std::vector<int> list = Pooling::ListPool<int>::Get();
    list.assign({1, 2, 3, 4, 5});
    // Kept only to compare addresses; the elements are gone once the list is released.
    const int* storage = list.data();
    Pooling::ListPool<int>::Release(std::move(list));

    std::vector<int> again = Pooling::ListPool<int>::Get();
    EXPECT_TRUE(again.empty());
    EXPECT_GE(again.capacity(), 5u);
    // One element fits in the kept capacity of at least 5, so the push doesn't reallocate and the
    // address can be compared.
    again.push_back(9);
    EXPECT_EQ(again.data(), storage) << "the buffer was reused";
}

// Uses no fixture, because the first world must be gone before the second is created.
TEST(GenericPoolLifetime, PoolsStartEmptyInEveryEngine) {
    {
        testing_support::World first;
        Pooling::AutoPool<Particle>::Release(std::make_unique<Particle>());
        Pooling::ListPool<std::string>::Release(std::vector<std::string>{});
        Pooling::FactoryPool<Unmade>::SetFactoryMethod([] { return std::make_unique<Unmade>(); });
        EXPECT_EQ(Pooling::AutoPool<Particle>::Queue().Count(), 1);
    }
    testing_support::World second;
    EXPECT_EQ(Pooling::AutoPool<Particle>::Queue().Count(), 0);
    EXPECT_EQ(Pooling::ListPool<std::string>::Queue().Count(), 0);
    // The factory goes with its engine too, so it must be set again for each new one.
    EXPECT_FALSE(Pooling::FactoryPool<Unmade>::FactoryMethod());
}

TEST(RingQueue, KeepsOrderAcrossWrapAndGrowth) {
    Pooling::RingQueue<int> queue(4);
    int next = 0;
    int expected = 0;
    // Cycling within the capacity never grows the buffer.
    for (int round = 0; round < 10; ++round) {
        // Three in and three out for ten rounds sends 30 values through four slots, so the
        // positions wrap many times while at most three are in use.
        for (int i = 0; i < 3; ++i) queue.Enqueue(next++);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(queue.Dequeue(), expected++);
    }
    EXPECT_EQ(queue.Capacity(), 4u);
    // Growing while wrapped keeps the order.
    for (int i = 0; i < 3; ++i) queue.Enqueue(next++);
    queue.Dequeue();
    ++expected;
    // Two values are left from the three above, and six more make eight, twice the capacity, so
    // the buffer has to grow while it holds values.
    for (int i = 0; i < 6; ++i) queue.Enqueue(next++);
    EXPECT_EQ(queue.Count(), 8);
    while (!queue.Empty()) EXPECT_EQ(queue.Dequeue(), expected++);
    // Equal counters mean that every value put in came out, with none lost or repeated.
    EXPECT_EQ(expected, next);
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);

    // Flags are stored as flags, not as the proxies of std::vector<bool>.
    Pooling::RingQueue<bool> flags;
    // Stores false, true, false, true, false. Peek reads the front and index 1 is the one behind
    // it, counted from the front.
    for (int i = 0; i < 5; ++i) flags.Enqueue(i % 2 == 1);
    EXPECT_FALSE(flags.Peek());
    EXPECT_TRUE(flags[1]);
    Pooling::RingQueue<bool> moved = std::move(flags);
    EXPECT_EQ(moved.Count(), 5);
    EXPECT_EQ(flags.Count(), 0);  // NOLINT: a moved-from queue is empty and reusable
    flags.Enqueue(true);
    EXPECT_TRUE(flags.Dequeue());
}

}  // namespace
