#pragma once
#include "platform/core/Engine.h"

namespace Pooling {

// The static state of one pool type, created on first use and put back to a
// fresh S at every engine shutdown, so each test (or launch) starts empty.
template <class Pool, class S>
S& PoolState() {
    static S state = [] {
        engine::RegisterStaticReset([] { PoolState<Pool, S>() = S{}; });
        return S{};
    }();
    return state;
}

}  // namespace Pooling
