// Replaces the global allocation functions of one test executable with
// counting ones. Every variant goes through malloc/free, so the sanitizers
// still see matching pairs. Include exactly once per executable.
#include <cstdlib>
#include <new>

#include "support/AllocationCounter.h"

namespace testing_support::detail {
bool g_countAllocations = false;
long g_allocationCount = 0;
}  // namespace testing_support::detail

namespace {
void* CountedAllocate(std::size_t size, bool nothrow) {
    if (testing_support::detail::g_countAllocations) ++testing_support::detail::g_allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    if (nothrow) return nullptr;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size, false); }
void* operator new[](std::size_t size) { return CountedAllocate(size, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocate(size, true); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
