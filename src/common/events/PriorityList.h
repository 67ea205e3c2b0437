#pragma once
#include <cstddef>
#include <vector>

namespace Ambergrid::Runtime::Collections {

// Items kept sorted by priority (ascending); among equal priorities the
// earlier addition stays first. Two parallel lists so a walk touches only items.
template <class T>
class PriorityList {
public:
    PriorityList() = default;
    explicit PriorityList(std::size_t capacity) {
        m_Items.reserve(capacity);
        m_Priorities.reserve(capacity);
    }

    int Count() const { return static_cast<int>(m_Items.size()); }
    const T& operator[](int index) const { return m_Items[static_cast<std::size_t>(index)]; }
    int PriorityAt(int index) const { return m_Priorities[static_cast<std::size_t>(index)]; }

    void Add(const T& item, int priority) {
        std::size_t at = 0;
        while (at < m_Priorities.size() && m_Priorities[at] <= priority) ++at;
        m_Items.insert(m_Items.begin() + static_cast<std::ptrdiff_t>(at), item);
        m_Priorities.insert(m_Priorities.begin() + static_cast<std::ptrdiff_t>(at), priority);
    }

    // Removes the first equal item; nothing when absent.
    bool Remove(const T& item) {
        for (std::size_t i = 0; i < m_Items.size(); ++i) {
            if (m_Items[i] == item) {
                RemoveAt(static_cast<int>(i));
                return true;
            }
        }
        return false;
    }

    void RemoveAt(int index) {
        m_Items.erase(m_Items.begin() + index);
        m_Priorities.erase(m_Priorities.begin() + index);
    }

    void Clear() {
        m_Items.clear();
        m_Priorities.clear();
    }

    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }

private:
    std::vector<T> m_Items;
    std::vector<int> m_Priorities;
};

}  // namespace Ambergrid::Runtime::Collections
