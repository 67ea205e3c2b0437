#pragma once
#include <cstdint>
#include <vector>

namespace engine {

enum class PairKind : std::uint8_t { Trigger, Collision };

// Two collider slots of the physics world, smaller first, and how they meet.
struct PairKey {
    std::int32_t a = 0;
    std::int32_t b = 0;
    PairKind kind = PairKind::Trigger;
    friend bool operator==(const PairKey&, const PairKey&) = default;
    friend bool operator<(const PairKey& x, const PairKey& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        return x.kind < y.kind;
    }
};

// The pairs that overlapped after the last step, kept from step to step: a
// step touches every pair it finds (a hash look-up), and the pairs it did not
// touch have ended. Nothing is sorted; storage grows to the largest number of
// pairs seen and is reused.
class PairSet {
public:
    // Marks the pair as found in this step; true when it was not there before.
    bool Touch(const PairKey& key);
    // Hands each pair not touched since the last EndStep to `ended`, forgets it
    // and starts the next step.
    template <class F>
    void EndStep(F&& ended) {
        for (std::size_t i = 0; i < pairs_.size();) {
            if (pairs_[i].stamp == stamp_) {
                ++i;
                continue;
            }
            const PairKey key = pairs_[i].key;
            RemoveAt(i);
            ended(key);
        }
        ++stamp_;
    }
    // Forgets every pair of a slot, without reporting them.
    void Forget(std::int32_t slot);
    std::size_t size() const { return pairs_.size(); }

private:
    struct Pair {
        PairKey key;
        std::uint32_t stamp;
    };
    static std::size_t Hash(const PairKey& key);
    // The table position holding `key`, or of the empty cell where it would go.
    std::size_t Find(const PairKey& key) const;
    void RemoveAt(std::size_t index);
    void Grow();
    void CountSlot(std::int32_t slot, int delta);

    std::vector<Pair> pairs_;
    std::vector<std::int32_t> table_;    // linear probing; an index into pairs_, or -1
    std::vector<std::int32_t> perSlot_;  // how many pairs each slot is in
    std::uint32_t stamp_ = 1;
};

}  // namespace engine
