#include "platform/physics/Broadphase.h"

#include <algorithm>

namespace engine {

void Broadphase::FindPairs(std::vector<std::pair<std::int32_t, std::int32_t>>& out) {
    out.clear();
    if (boxes_.size() < 2) return;

    // The axis with the largest spread of centres prunes the most.
    Vector3 sum{0.0f};
    Vector3 sumSq{0.0f};
    for (const Box& b : boxes_) {
        const Vector3 c = (b.min + b.max) * 0.5f;
        sum += c;
        sumSq += c * c;
    }
    const float n = static_cast<float>(boxes_.size());
    const Vector3 variance = sumSq / n - (sum / n) * (sum / n);
    int axis = 0;
    if (variance.y > variance[axis]) axis = 1;
    if (variance.z > variance[axis]) axis = 2;
    const int other1 = (axis + 1) % 3;
    const int other2 = (axis + 2) % 3;

    std::sort(boxes_.begin(), boxes_.end(), [axis](const Box& a, const Box& b) {
        if (a.min[axis] != b.min[axis]) return a.min[axis] < b.min[axis];
        return a.id < b.id;
    });

    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& a = boxes_[i];
        for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
            const Box& b = boxes_[j];
            if (b.min[axis] > a.max[axis]) break;
            if (a.max[other1] < b.min[other1] || b.max[other1] < a.min[other1]) continue;
            if (a.max[other2] < b.min[other2] || b.max[other2] < a.min[other2]) continue;
            out.emplace_back(std::min(a.id, b.id), std::max(a.id, b.id));
        }
    }
}

}  // namespace engine
