#pragma once
#include <cstddef>

namespace engine::detail {

// Dense indices per C++ type, one sequence per family (systems, per-engine
// state, find-by-type registries), so a per-type lookup is one array read.
// The members are zero-initialised constants, so reading one needs no guard.
template <class Family>
struct TypeIndexSequence {
    static inline std::size_t next = 0;
};

template <class Family, class T>
struct TypeIndex {
    static inline std::size_t value = 0;  // index + 1; 0 until first asked for

    static std::size_t Get() {
        if (value == 0) value = ++TypeIndexSequence<Family>::next;
        return value - 1;
    }
};

}  // namespace engine::detail
