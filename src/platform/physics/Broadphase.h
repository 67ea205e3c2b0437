#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Sort-and-sweep over boxes: sorted along the axis where the boxes spread
// most (the run's track is long in z), then each box is checked only against
// those whose interval on that axis starts before it ends. O(n log n) plus
// the overlaps found; storage is reused between steps.
class Broadphase {
public:
    struct Box {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        std::int32_t id = 0;
    };

    void Clear() { boxes_.clear(); }
    void Add(const Box& box) { boxes_.push_back(box); }
    std::size_t size() const { return boxes_.size(); }

    // Pairs of ids whose boxes overlap or touch, each once, smaller id first.
    void FindPairs(std::vector<std::pair<std::int32_t, std::int32_t>>& out);

private:
    std::vector<Box> boxes_;
};

}  // namespace engine
