#pragma once
#include <cstddef>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Random.h"

namespace Ambergrid::Runtime::Utility {

// A random choice where each value's chance follows its weight, drawn from
// the engine's generator.
class WeightedRandom {
public:
    // Turns `weights` into their running sums, in the caller's array (the last
    // one is the total), so a caller drawing again must pass fresh weights.
    // std::invalid_argument when the lengths differ; std::runtime_error when
    // nothing can be picked (all weights zero, or a draw of exactly the total).
    template <class T>
    static const T& Get(const std::vector<T>& values, std::vector<float>& weights) {
        CheckLengths(values.size(), weights.size());
        float total = 0.0f;
        for (float& w : weights) {
            total += w;
            w = total;
        }
        const float r = engine::Random::Range(0.0f, total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            if (weights[i] > r) return values[i];
        }
        const float last = weights.empty() ? 0.0f : weights.back();
        throw std::runtime_error(
            fmt::format("Could not select weighted random value: {} - {} - {}", r, total, last));
    }

    // The weight of the first value equal to `item` over the sum of all
    // weights. std::out_of_range when item is not among the values.
    template <class T>
    static float GetChanceOf(const T& item, const std::vector<T>& values,
                             const std::vector<float>& weights) {
        CheckLengths(values.size(), weights.size());
        float total = 0.0f;
        for (float w : weights) total += w;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] == item) return weights[i] / total;
        }
        throw std::out_of_range("the item is not among the values");
    }

private:
    static void CheckLengths(std::size_t values, std::size_t weights) {
        if (values != weights)
            throw std::invalid_argument("Length of values and weights should be equal.");
    }
};

}  // namespace Ambergrid::Runtime::Utility
