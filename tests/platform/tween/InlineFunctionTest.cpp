/*
 * Checks where a callable wrapper stores its capture and that it destroys each one exactly once.
 * The tests pass in callables holding a shared_ptr, so its use_count tells how many captures are
 * alive while the integer behind it counts the calls that got through.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "platform/tween/InlineFunction.h"

using Callback = engine::InlineFunction<void()>;

namespace {

// Counts how many live copies of a capture exist, to catch leaks and double destroys.
struct Tracked {
    std::shared_ptr<int> calls;
    explicit Tracked(std::shared_ptr<int> c) : calls(std::move(c)) {}
    void operator()() const { ++*calls; }
};

TEST(InlineFunction, SmallCapturesStayInlineAndLargeOnesMoveToTheHeap) {
    auto calls = std::make_shared<int>(0);
    struct Large {
        Tracked tracked;
        std::array<double, 8> payload{};
        void operator()() const { tracked(); }
    };
    struct Case {
        const char* name;
        Callback callback;
        bool inlined;
    };
    // On a 64-bit build the second capture is a 16-byte shared_ptr plus four doubles, 48 bytes or
    // six pointers. Its values add up to 10, and 10 / 10 makes one call add 1, as in the other
    // cases.
    Case cases[] = {
        {"pointer-sized", Callback(Tracked(calls)), true},
        {"six pointers", Callback([calls, a = 1.0, b = 2.0, c = 3.0, d = 4.0] {
             *calls += static_cast<int>(a + b + c + d) / 10;
         }),
         true},
        {"larger than the buffer", Callback(Large{Tracked(calls)}), false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.callback.IsInline(), c.inlined);
        const int before = *calls;
        Callback moved = std::move(c.callback);
        EXPECT_FALSE(c.callback);
        moved();
        EXPECT_EQ(*calls, before + 1);
    }
    EXPECT_EQ(calls.use_count(), 1);  // every capture died with the callback it was moved into
}

TEST(InlineFunction, ResetAndReassignDestroyTheCaptureOnce) {
    auto calls = std::make_shared<int>(0);
    Callback a(Tracked{calls});
    EXPECT_EQ(calls.use_count(), 2);
    // The count stays at 2 only if the old capture is released when the new one takes its place.
    a = Tracked{calls};
    EXPECT_EQ(calls.use_count(), 2);
    a.Reset();
    EXPECT_EQ(calls.use_count(), 1);
    EXPECT_FALSE(a);
    a = std::function<void()>();  // an empty std::function stays empty
    EXPECT_FALSE(a);
}

}  // namespace
