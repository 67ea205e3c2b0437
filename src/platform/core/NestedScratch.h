#pragma once
#include <cstddef>
#include <deque>

namespace engine {

// Working storage for a routine that can run again inside itself (a callback
// that activates a tree or sends a pointer event once more): one T per nesting
// depth, kept between calls, so the routine allocates only to grow it; a deque,
// so a deeper T moves no outer one. Take() lends the current depth's T until
// the lease ends.
template <class T>
class NestedScratch {
public:
    class Lease {
    public:
        explicit Lease(NestedScratch& owner) : owner_(owner), item_(owner.items_[owner.depth_++]) {}
        ~Lease() { --owner_.depth_; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        T& operator*() const { return item_; }
        T* operator->() const { return &item_; }

    private:
        NestedScratch& owner_;
        T& item_;
    };

    Lease Take() {
        if (depth_ == items_.size()) items_.emplace_back();
        return Lease(*this);
    }

private:
    std::deque<T> items_;
    std::size_t depth_ = 0;
};

}  // namespace engine
