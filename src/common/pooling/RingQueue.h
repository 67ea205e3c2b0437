#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Pooling {

// First-in first-out queue on one ring buffer. Unlike std::deque it never
// frees or allocates while the number of queued items stays within the
// capacity it has reached, so cycling objects through a pool costs nothing.
template <class T>
class RingQueue {
public:
    RingQueue() = default;
    explicit RingQueue(std::size_t capacity) { Reserve(capacity); }
    RingQueue(const RingQueue&) = delete;
    RingQueue& operator=(const RingQueue&) = delete;
    RingQueue(RingQueue&& other) noexcept { *this = std::move(other); }
    RingQueue& operator=(RingQueue&& other) noexcept {
        if (this != &other) {
            slots_ = std::move(other.slots_);
            capacity_ = std::exchange(other.capacity_, 0);
            head_ = std::exchange(other.head_, 0);
            count_ = std::exchange(other.count_, 0);
        }
        return *this;
    }

    int Count() const { return static_cast<int>(count_); }
    bool Empty() const { return count_ == 0; }
    std::size_t Capacity() const { return capacity_; }

    void Enqueue(T item) {
        if (count_ == capacity_) Grow(capacity_ == 0 ? 4 : capacity_ * 2);
        slots_[(head_ + count_) % capacity_] = std::move(item);
        ++count_;
    }

    // The oldest item; std::out_of_range when empty.
    T Dequeue() {
        if (count_ == 0) throw std::out_of_range("the queue is empty");
        T item = std::move(slots_[head_]);
        slots_[head_] = T{};
        head_ = (head_ + 1) % capacity_;
        --count_;
        return item;
    }

    const T& Peek() const {
        if (count_ == 0) throw std::out_of_range("the queue is empty");
        return slots_[head_];
    }

    // The i-th item from the oldest.
    const T& operator[](std::size_t i) const { return slots_[(head_ + i) % capacity_]; }

    void Clear() {
        for (std::size_t i = 0; i < capacity_; ++i) slots_[i] = T{};
        head_ = count_ = 0;
    }

    void Reserve(std::size_t capacity) {
        if (capacity > capacity_) Grow(capacity);
    }

private:
    void Grow(std::size_t capacity) {
        auto grown = std::make_unique<T[]>(capacity);
        for (std::size_t i = 0; i < count_; ++i)
            grown[i] = std::move(slots_[(head_ + i) % capacity_]);
        slots_ = std::move(grown);
        capacity_ = capacity;
        head_ = 0;
    }

    // Not a std::vector, whose bool specialisation hands out proxies.
    std::unique_ptr<T[]> slots_;
    std::size_t capacity_ = 0;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace Pooling
