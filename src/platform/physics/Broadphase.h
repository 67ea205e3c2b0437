#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Sort-and-sweep over boxes, along the axis where the boxes spread most (the
// run's track is long in z). Only pairs that can matter are formed: a seeker
// (a box whose pairs someone hears, or one that must be pushed out of solids)
// pairs with every box, the other boxes only with seekers, and two boxes pair
// only when their layers interact. A thousand bills resting against each other
// in the hands therefore cost a sort, not a pair each.
//
// The order of the last step is kept: boxes mostly keep their places from one
// step to the next, so an insertion sort restores it in about linear time (a
// full sort takes over when too much moved). Ties sort by id, so the pairs
// never depend on the history of the order. Storage is reused between steps.
class Broadphase {
public:
    struct Box {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        std::int32_t id = 0;            // >= 0, unique within a step
        std::uint32_t layerBit = 1;     // 1 << layer
        std::uint32_t layerMask = ~0u;  // the layers it interacts with
    };

    void Clear();
    void Add(const Box& box, bool seeker);
    std::size_t size() const { return sets_[0].boxes.size() + sets_[1].boxes.size(); }

    // Pairs of ids whose boxes overlap or touch, each once, smaller id first.
    void FindPairs(std::vector<std::pair<std::int32_t, std::int32_t>>& out);

private:
    struct Set {
        std::vector<Box> boxes;           // added this step
        std::vector<Box> sorted;          // this step's boxes in sweep order
        std::vector<std::int32_t> order;  // ids in sweep order at the last step
    };
    void Sort(Set& set, int axis, bool reuseOrder);

    Set sets_[2];  // [0] seekers, [1] the others
    std::vector<std::uint32_t> addedStamp_;  // by id: the step it was added in ...
    std::vector<std::int32_t> addedIndex_;   // ... its index in its set's boxes ...
    std::vector<std::uint8_t> addedSet_;     // ... and which set
    std::vector<std::uint32_t> placedStamp_;
    std::uint32_t stamp_ = 0;
    int axis_ = -1;
};

}  // namespace engine
