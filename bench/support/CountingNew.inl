// Counting replacements of the global allocator for one benchmark program.
// Include once; read `billfold_bench::AllocationCount()` around the measured loop.
// Other files of the same program include support/AllocationCount.h.
#include <cstdlib>
#include <new>

// Optimised builds inline these into callers and then see new paired with
// free; here every variant allocates with malloc, so the pairing is right.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "support/AllocationCount.h"

// GCC cannot see that these pair up (new is malloc, delete is free) and warns at -O3.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    billfold_bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
