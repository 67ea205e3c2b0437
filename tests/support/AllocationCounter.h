#pragma once
// Counts heap allocations while alive, for tests that prove a steady loop
// allocates nothing. The counting operator new lives in
// support/CountingNew.inl: include that once in the test executable that
// counts (in its own tests/<suite>/alloc folder, so no other suite is affected).
#include <atomic>

namespace testing_support {

namespace detail {
// Atomic: worker threads (the analytics check) may allocate meanwhile.
extern std::atomic<bool> g_countAllocations;
extern std::atomic<long> g_allocationCount;
}  // namespace detail

class AllocationCounter {
public:
    AllocationCounter() {
        detail::g_allocationCount = 0;
        detail::g_countAllocations = true;
    }
    ~AllocationCounter() { detail::g_countAllocations = false; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    long count() const { return detail::g_allocationCount.load(); }
};

}  // namespace testing_support
