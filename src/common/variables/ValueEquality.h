#pragma once
#include <cmath>
#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"

namespace Ambergrid::Variables {

// The default equality of a variable's value type: exact, component by
// component; NaN equals NaN, so a NaN value is not announced over and over.
struct ValueEquality {
    template <class T>
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else if constexpr (std::is_same_v<T, engine::Color>) {
            return Equal(a.r, b.r) && Equal(a.g, b.g) && Equal(a.b, b.b) && Equal(a.a, b.a);
        } else if constexpr (std::is_same_v<T, engine::Vector3>) {
            return Equal(a.x, b.x) && Equal(a.y, b.y) && Equal(a.z, b.z);
        } else if constexpr (std::is_same_v<T, engine::LayerMask>) {
            return a.value == b.value;
        } else {
            return a == b;
        }
    }
};

}  // namespace Ambergrid::Variables
