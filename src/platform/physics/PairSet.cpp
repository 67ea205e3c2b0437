/*
 * Keeps a dense list of collider pairs with a hash table of indices into it, so a pair is found by
 * key and the list has no gaps. Touch stamps a pair with the current step, and pairs with an older
 * stamp when the step ends leave through RemoveAt. List, table and per-slot counts describe the
 * same pairs, so Touch and RemoveAt change all three together.
 */
#include "platform/physics/PairSet.h"

namespace engine {

std::size_t PairSet::Hash(const PairKey& key) {
    std::uint64_t h = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.a)) << 32) |
                      static_cast<std::uint32_t>(key.b);
    h ^= static_cast<std::uint64_t>(key.kind) * 0x9E3779B97F4A7C15ull;
    // A 64-bit finaliser: neighbouring slots must not crowd one run of the table.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

std::size_t PairSet::Find(const PairKey& key) const {
    // The table size is 64 doubled some number of times, so the mask replaces a modulo. The probe
    // ends because Touch leaves at least half the cells empty.
    const std::size_t mask = table_.size() - 1;
    std::size_t cell = Hash(key) & mask;
    while (table_[cell] >= 0 && !(pairs_[static_cast<std::size_t>(table_[cell])].key == key)) {
        cell = (cell + 1) & mask;
    }
    return cell;
}

bool PairSet::Touch(const PairKey& key) {
    // With 64 cells the 33rd pair gives 66 > 64 and doubles the table. This comes before Find, as
    // growing moves the cells.
    if (table_.empty() || (pairs_.size() + 1) * 2 > table_.size()) Grow();
    const std::size_t cell = Find(key);
    if (table_[cell] >= 0) {
        pairs_[static_cast<std::size_t>(table_[cell])].stamp = stamp_;
        return false;
    }
    table_[cell] = static_cast<std::int32_t>(pairs_.size());
    pairs_.push_back({key, stamp_});
    CountSlot(key.a, 1);
    CountSlot(key.b, 1);
    return true;
}

void PairSet::Forget(std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= perSlot_.size() ||
        perSlot_[static_cast<std::size_t>(slot)] == 0) {
        return;
    }
    for (std::size_t i = 0; i < pairs_.size();) {
        const PairKey& key = pairs_[i].key;
        if (key.a == slot || key.b == slot) {
            // The last pair moves into i, so i stays put and that pair is checked next.
            RemoveAt(i);
        } else {
            ++i;
        }
    }
}

void PairSet::RemoveAt(std::size_t index) {
    const PairKey key = pairs_[index].key;
    CountSlot(key.a, -1);
    CountSlot(key.b, -1);

    // Backward-shift deletion keeps every probe run unbroken without tombstones.
    const std::size_t mask = table_.size() - 1;
    std::size_t hole = Find(key);
    for (std::size_t next = (hole + 1) & mask; table_[next] >= 0; next = (next + 1) & mask) {
        const std::size_t home = Hash(pairs_[static_cast<std::size_t>(table_[next])].key) & mask;
        // Move the entry back unless its home lies cyclically in (hole, next].
        const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        // With hole 5 and next 7, a home of 6 stays, while a home of 4 moves back.
        if (homeBetween) continue;
        table_[hole] = table_[next];
        hole = next;
    }
    table_[hole] = -1;

    // The last pair fills the gap in the dense list.
    const std::size_t last = pairs_.size() - 1;
    if (index != last) {
        pairs_[index] = pairs_[last];
        // Find compares keys through the old index, so pairs_[last] must still exist here.
        table_[Find(pairs_[index].key)] = static_cast<std::int32_t>(index);
    }
    pairs_.pop_back();
}

void PairSet::Grow() {
    const std::size_t size = table_.empty() ? 64 : table_.size() * 2;
    table_.assign(size, -1);
    for (std::size_t i = 0; i < pairs_.size(); ++i) table_[Find(pairs_[i].key)] = static_cast<std::int32_t>(i);
}

void PairSet::CountSlot(std::int32_t slot, int delta) {
    const auto i = static_cast<std::size_t>(slot);
    if (i >= perSlot_.size()) perSlot_.resize(i + 1, 0);
    perSlot_[i] += delta;
}

}  // namespace engine
