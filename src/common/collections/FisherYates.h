#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace Ambergrid::Utilities {

// For n from the size down to 2: swap element n-1 with a uniform pick in [0, n).
template <class T>
void FisherYates(std::vector<T>& items, engine::Rng& rng) {
    for (std::size_t n = items.size(); n > 1; --n) {
        const auto k = static_cast<std::size_t>(rng.Range(0, static_cast<int>(n)));
        using std::swap;
        swap(items[k], items[n - 1]);
    }
}

}  // namespace Ambergrid::Utilities
