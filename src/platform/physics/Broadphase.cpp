/*
 * Finds candidate pairs by sorting boxes along one axis and testing only those whose spans on it
 * overlap. Seekers pair with each other and with the other set, whose members are never paired
 * among themselves. A step runs Clear, then Add for each box, then FindPairs; the sorted order is
 * kept between steps, since boxes that moved little are then almost in place.
 */
#include "platform/physics/Broadphase.h"

#include <algorithm>

namespace engine {

namespace {

// Boxes that merely touch count as overlapping. Only a's mask is consulted, and in the mixed walk
// a is the seeker.
bool OverlapOnOthers(const Broadphase::Box& a, const Broadphase::Box& b, int other1, int other2) {
    if ((a.layerMask & b.layerBit) == 0) return false;
    if (a.max[other1] < b.min[other1] || b.max[other1] < a.min[other1]) return false;
    return !(a.max[other2] < b.min[other2] || b.max[other2] < a.min[other2]);
}

void Emit(std::vector<std::pair<std::int32_t, std::int32_t>>& out, std::int32_t a, std::int32_t b) {
    out.emplace_back(std::min(a, b), std::max(a, b));
}

}  // namespace

void Broadphase::Clear() {
    sets_[0].boxes.clear();
    sets_[1].boxes.clear();
    // A new stamp makes earlier addedStamp_ entries stale without touching the arrays; the saved
    // order survives for the next Sort.
    ++stamp_;
}

void Broadphase::Add(const Box& box, bool seeker) {
    // Ids index the arrays directly, so they must not be negative, and memory follows the largest
    // one. Add an id once per step, as a second Add overwrites its index.
    const auto id = static_cast<std::size_t>(box.id);
    if (id >= addedStamp_.size()) {
        addedStamp_.resize(id + 1, 0);
        addedIndex_.resize(id + 1, 0);
        addedSet_.resize(id + 1, 0);
        placedStamp_.resize(id + 1, 0);
    }
    Set& set = sets_[seeker ? 0 : 1];
    addedStamp_[id] = stamp_;
    addedIndex_[id] = static_cast<std::int32_t>(set.boxes.size());
    addedSet_[id] = seeker ? 0 : 1;
    set.boxes.push_back(box);
}

void Broadphase::Sort(Set& set, int axis, bool reuseOrder) {
    const auto setIndex = static_cast<std::uint8_t>(&set == &sets_[0] ? 0 : 1);
    set.sorted.clear();
    if (reuseOrder) {
        // Last step's order first, for the boxes still here; newcomers after.
        for (std::int32_t id : set.order) {
            const auto i = static_cast<std::size_t>(id);
            // Drops ids that were not added since the last Clear or that changed sets.
            if (i >= addedStamp_.size() || addedStamp_[i] != stamp_ || addedSet_[i] != setIndex) continue;
            placedStamp_[i] = stamp_;
            set.sorted.push_back(set.boxes[static_cast<std::size_t>(addedIndex_[i])]);
        }
        for (const Box& box : set.boxes) {
            if (placedStamp_[static_cast<std::size_t>(box.id)] != stamp_) set.sorted.push_back(box);
        }
    } else {
        set.sorted.assign(set.boxes.begin(), set.boxes.end());
    }

    auto before = [axis](const Box& a, const Box& b) {
        if (a.min[axis] != b.min[axis]) return a.min[axis] < b.min[axis];
        // Ties go by id, so both sorting methods give the same order.
        return a.id < b.id;
    };
    bool sorted = false;
    if (reuseOrder) {
        // Insertion sort, given up when the boxes moved past too many others.
        std::size_t budget = 8 * set.sorted.size() + 64;
        sorted = true;
        for (std::size_t i = 1; i < set.sorted.size() && sorted; ++i) {
            if (!before(set.sorted[i], set.sorted[i - 1])) continue;  // in place: most boxes are
            const Box box = set.sorted[i];
            std::size_t j = i;
            while (j > 0 && before(box, set.sorted[j - 1])) {
                set.sorted[j] = set.sorted[j - 1];
                --j;
                // For 100 boxes the budget is 864 shifts; nearly sorted input stays far below it,
                // and shuffled input falls back to std::sort.
                if (--budget == 0) {
                    sorted = false;
                    break;
                }
            }
            // Needed after giving up too: slot j holds a leftover copy, and without this write the
            // box would be lost before std::sort.
            set.sorted[j] = box;
        }
    }
    if (!sorted) std::sort(set.sorted.begin(), set.sorted.end(), before);

    set.order.clear();
    for (const Box& box : set.sorted) set.order.push_back(box.id);
}

void Broadphase::FindPairs(std::vector<std::pair<std::int32_t, std::int32_t>>& out) {
    out.clear();
    const std::size_t total = size();
    if (total < 2 || sets_[0].boxes.empty()) return;  // nobody seeks, nothing pairs

    // The axis with the largest spread of centres prunes the most.
    Vector3 sum{0.0f};
    Vector3 sumSq{0.0f};
    for (const Set& set : sets_) {
        for (const Box& b : set.boxes) {
            const Vector3 c = (b.min + b.max) * 0.5f;
            sum += c;
            sumSq += c * c;
        }
    }
    const float n = static_cast<float>(total);
    // Mean of squares minus square of mean: centres at 0 and 10 give 50 - 25 = 25. Ties keep the
    // earlier axis.
    const Vector3 variance = sumSq / n - (sum / n) * (sum / n);
    int axis = 0;
    if (variance.y > variance[axis]) axis = 1;
    if (variance.z > variance[axis]) axis = 2;
    const bool reuse = axis == axis_;
    axis_ = axis;
    const int other1 = (axis + 1) % 3;
    const int other2 = (axis + 2) % 3;

    Sort(sets_[0], axis, reuse);
    Sort(sets_[1], axis, reuse);
    const std::vector<Box>& seekers = sets_[0].sorted;
    const std::vector<Box>& others = sets_[1].sorted;

    // Seekers among themselves.
    for (std::size_t i = 0; i < seekers.size(); ++i) {
        const Box& a = seekers[i];
        for (std::size_t j = i + 1; j < seekers.size(); ++j) {
            const Box& b = seekers[j];
            // Starts only grow from here, so no later box can reach a either.
            if (b.min[axis] > a.max[axis]) break;
            if (OverlapOnOthers(a, b, other1, other2)) Emit(out, a.id, b.id);
        }
    }

    // Seekers against the others: walk both in order; each box, when its turn
    // comes, meets the boxes of the other list that start within it.
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < seekers.size() && j < others.size()) {
        // Two spans overlap when the later start lies within the earlier span, so a pair is met
        // once, on the turn of whichever starts first. A seeker from 0 to 4 meets a box from 2 to
        // 6 on its own turn, and i has moved past it when that box's turn comes.
        if (seekers[i].min[axis] <= others[j].min[axis]) {
            const Box& a = seekers[i++];
            for (std::size_t k = j; k < others.size() && others[k].min[axis] <= a.max[axis]; ++k) {
                if (OverlapOnOthers(a, others[k], other1, other2)) Emit(out, a.id, others[k].id);
            }
        } else {
            const Box& b = others[j++];
            for (std::size_t k = i; k < seekers.size() && seekers[k].min[axis] <= b.max[axis]; ++k) {
                if (OverlapOnOthers(seekers[k], b, other1, other2)) Emit(out, seekers[k].id, b.id);
            }
        }
    }
}

}  // namespace engine
