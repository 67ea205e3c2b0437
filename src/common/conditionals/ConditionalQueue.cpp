/*
 * Keeps step pointers in a circular buffer: head_ marks the oldest entry and entry k sits at
 * (head_ + k) modulo the ring size, so adding and taking shift nothing.
 */
#include "common/conditionals/ConditionalQueue.h"

namespace Ambergrid::Modules {

ConditionalQueue::ConditionalQueue(std::size_t capacity) : ring_(capacity, nullptr) {}

bool ConditionalQueue::Contains(const Conditional* c) const {
    for (std::size_t k = 0; k < count_; ++k) {
        if (ring_[(head_ + k) % ring_.size()] == c) return true;
    }
    return false;
}

void ConditionalQueue::Enqueue(Conditional* c) {
    if (count_ == ring_.size()) {
        std::vector<Conditional*> grown(ring_.empty() ? 16 : ring_.size() * 2, nullptr);
        // Unrolls the old ring from its oldest entry, which is why head_ returns to 0: with size 4
        // and head_ 3, entries 3, 0, 1, 2 land at 0 to 3.
        for (std::size_t k = 0; k < count_; ++k) grown[k] = ring_[(head_ + k) % ring_.size()];
        ring_ = std::move(grown);
        head_ = 0;
    }
    ring_[(head_ + count_) % ring_.size()] = c;
    ++count_;
}

Conditional* ConditionalQueue::Dequeue() {
    if (count_ == 0) return nullptr;
    Conditional* c = ring_[head_];
    ring_[head_] = nullptr;
    head_ = (head_ + 1) % ring_.size();
    --count_;
    return c;
}

void ConditionalQueue::Clear() {
    ring_.assign(ring_.size(), nullptr);
    head_ = 0;
    count_ = 0;
}

}  // namespace Ambergrid::Modules
