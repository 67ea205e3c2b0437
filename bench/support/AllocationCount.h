#pragma once
// The allocation count of a benchmark program whose main file includes CountingNew.inl.
#include <atomic>

namespace billfold_bench {
inline std::atomic<long> g_allocations{0};
inline long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace billfold_bench
