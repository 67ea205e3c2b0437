#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/core/Signal.h"

namespace engine {
namespace {

// A signal and a log of which slots ran, in order.
struct SignalFixture : testing::Test {
    Signal<int> signal;
    std::vector<std::string> calls;

    Connection Record(const std::string& name) {
        return signal.Connect([this, name](int v) { calls.push_back(name + std::to_string(v)); });
    }
};

TEST_F(SignalFixture, EmitsInConnectionOrderAndCountsListeners) {
    EXPECT_EQ(signal.ListenerCount(), 0u);
    signal.Emit(0);  // nobody listening
    Connection a = Record("a");
    Record("b");
    EXPECT_TRUE(a.Connected());
    EXPECT_EQ(signal.ListenerCount(), 2u);
    signal.Emit(1);
    signal(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));

    Connection copy = a;
    copy.Disconnect();
    EXPECT_FALSE(a.Connected());
    a.Disconnect();  // already gone
    EXPECT_EQ(signal.ListenerCount(), 1u);
    EXPECT_FALSE(Connection{}.Connected());
    EXPECT_FALSE(signal.Connect(nullptr).Connected());

    signal.DisconnectAll();
    calls.clear();
    signal.Emit(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST_F(SignalFixture, DisconnectDuringEmit) {
    Connection b;
    Connection self;
    self = signal.Connect([&](int v) {
        calls.push_back("self" + std::to_string(v));
        self.Disconnect();  // the running slot
        b.Disconnect();     // a later one
    });
    b = Record("b");
    Record("c");
    signal.Emit(1);
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "c1", "c2"}));
    EXPECT_EQ(signal.ListenerCount(), 1u);

    // DisconnectAll from a slot: nothing after it runs.
    calls.clear();
    signal.Connect([&](int) { signal.DisconnectAll(); });
    Record("d");
    signal.Emit(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"c3"}));
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST_F(SignalFixture, ConnectDuringEmitRunsFromTheNextEmit) {
    int added = 0;
    signal.Connect([&](int v) {
        // Enough new slots to make the slot list reallocate under the running loop.
        for (int i = 0; i < 16; ++i) {
            Record("n" + std::to_string(added++) + ":");
        }
        calls.push_back("adder" + std::to_string(v));
    });
    signal.Emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder1"}));
    EXPECT_EQ(signal.ListenerCount(), 17u);
    calls.clear();
    signal.Emit(2);
    ASSERT_EQ(calls.size(), 17u);
    EXPECT_EQ(calls[0], "adder2");
    EXPECT_EQ(calls[1], "n0:2");  // the slots added by the first Emit, in order
    EXPECT_EQ(calls[16], "n15:2");
}

TEST_F(SignalFixture, NestedEmitAndDestroyingTheSignalInsideASlot) {
    int depth = 0;
    Connection inner;
    signal.Connect([&](int v) {
        calls.push_back("outer" + std::to_string(v));
        if (v == 1) {
            ++depth;
            signal.Emit(2);  // nested: runs every live slot
            inner.Disconnect();
        }
    });
    inner = Record("inner");
    signal.Emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "outer2", "inner2"}));
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(signal.ListenerCount(), 1u);

    auto owned = std::make_unique<Signal<>>();
    int after = 0;
    Connection kept = owned->Connect([&] { owned.reset(); });
    owned->Connect([&] { ++after; });
    owned->Emit();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(after, 0);  // the signal went away before the second slot's turn
    EXPECT_FALSE(kept.Connected());
}

TEST_F(SignalFixture, ConnectionsOutlivingTheirSignal) {
    Connection c;
    ScopedConnection scoped;
    {
        Signal<std::string> temp;
        c = temp.Connect([](const std::string&) {});
        scoped = temp.Connect([](const std::string&) {});
        EXPECT_TRUE(c.Connected());
        EXPECT_TRUE(scoped.Connected());
    }
    EXPECT_FALSE(c.Connected());
    EXPECT_FALSE(scoped.Connected());
    c.Disconnect();
    // scoped's destructor runs after the signal is gone: must be harmless.
}

TEST_F(SignalFixture, ScopedConnection) {
    {
        ScopedConnection s = Record("a");
        signal.Emit(1);
    }
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));

    ScopedConnection s1 = Record("b");
    ScopedConnection s2 = std::move(s1);  // ownership moves, connection stays
    EXPECT_FALSE(s1.Connected());
    EXPECT_TRUE(s2.Connected());
    s2 = Record("c");  // reassignment drops the old one
    EXPECT_EQ(signal.ListenerCount(), 1u);
    calls.clear();
    signal.Emit(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"c3"}));

    Connection released = s2.Release();
    { ScopedConnection gone = std::move(s2); }
    EXPECT_TRUE(released.Connected());  // Release keeps it alive
    released.Disconnect();
    EXPECT_EQ(signal.ListenerCount(), 0u);
}

TEST_F(SignalFixture, ExceptionsPropagateAndLeaveTheSignalWorking) {
    Connection thrower;
    thrower = signal.Connect([&](int v) {
        calls.push_back("thrower" + std::to_string(v));
        if (v == 1) {
            thrower.Disconnect();
            throw std::runtime_error("slot failed");
        }
    });
    Record("after");
    EXPECT_THROW(signal.Emit(1), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"thrower1"}));
    EXPECT_EQ(signal.ListenerCount(), 1u);

    // Not stuck "emitting": a disconnect now takes effect at once and new slots run.
    calls.clear();
    Connection late = Record("late");
    signal.Emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"after2", "late2"}));
    late.Disconnect();
    EXPECT_EQ(signal.ListenerCount(), 1u);
}

TEST(CallbackListTest, AddRemoveInvoke) {
    CallbackList<int> list;
    std::vector<int> got;
    const int a = list.AddListener([&](int v) { got.push_back(v); });
    const int b = list.AddListener([&](int v) { got.push_back(v * 10); });
    EXPECT_NE(a, b);
    EXPECT_GT(a, 0);
    EXPECT_EQ(list.AddListener(nullptr), 0);
    EXPECT_EQ(list.Count(), 2u);

    const CallbackList<int>& constList = list;
    constList.Invoke(1);
    list.RemoveListener(a);
    list.RemoveListener(a);
    list.RemoveListener(999);
    list.Invoke(2);
    EXPECT_EQ(got, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(list.Count(), 1u);

    // A listener that removes itself and another during Invoke.
    got.clear();
    int self = 0;
    self = list.AddListener([&](int) {
        list.RemoveListener(self);
        list.RemoveListener(b);
    });
    list.AddListener([&](int v) { got.push_back(v + 100); });
    list.Invoke(3);
    EXPECT_EQ(got, (std::vector<int>{30, 103}));  // b ran before; the rest after removal
    EXPECT_EQ(list.Count(), 1u);

    list.RemoveAllListeners();
    list.Invoke(4);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_GT(list.AddListener([](int) {}), self);  // ids are not reused
}

}  // namespace
}  // namespace engine
