#pragma once
#include <cstddef>
#include <vector>

namespace Ambergrid::Modules {

class Conditional;

// First-in first-out ring of idle steps; grows only when full.
class ConditionalQueue {
public:
    explicit ConditionalQueue(std::size_t capacity = 0);

    int Count() const { return static_cast<int>(count_); }
    bool Contains(const Conditional* c) const;
    void Enqueue(Conditional* c);
    Conditional* Dequeue();  // null when empty
    void Clear();

private:
    std::vector<Conditional*> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

}  // namespace Ambergrid::Modules
