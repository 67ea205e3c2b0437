// Replaces the global allocation functions of one test executable with
// counting ones. Every variant goes through malloc/free, so the sanitizers
// still see matching pairs. Include exactly once per executable.
#include <cstdlib>
#include <new>

// Optimised builds inline these into callers and then see new paired with
// free; here every variant allocates with malloc, so the pairing is right.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "support/AllocationCounter.h"

namespace testing_support::detail {
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocationCount{0};
}  // namespace testing_support::detail

namespace {
void CountOne() {
    using namespace testing_support::detail;
    if (g_countAllocations.load(std::memory_order_relaxed)) g_allocationCount.fetch_add(1, std::memory_order_relaxed);
}
void* CountedAllocate(std::size_t size, bool nothrow) {
    CountOne();
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    if (nothrow) return nullptr;
    throw std::bad_alloc();
}
void* CountedAllocateAligned(std::size_t size, std::align_val_t align, bool nothrow) {
    CountOne();
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, ((size == 0 ? 1 : size) + a - 1) / a * a)) return p;
    if (nothrow) return nullptr;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size, false); }
void* operator new[](std::size_t size) { return CountedAllocate(size, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size, true); }
void* operator new(std::size_t size, std::align_val_t align) { return CountedAllocateAligned(size, align, false); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAllocateAligned(size, align, false); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAllocateAligned(size, align, true);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return CountedAllocateAligned(size, align, true);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
