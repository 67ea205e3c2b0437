#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// Registries of live objects (renderers, canvases, ...) kept in creation order,
// which is the stable order that drawing and queries rely on. Instance ids grow
// with creation, so an id sort is a creation sort.
template <class T>
void InsertByCreation(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) != list.end()) return;
    auto at = std::upper_bound(list.begin(), list.end(), &item,
                               [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    list.insert(at, &item);
}

template <class T>
bool EraseItem(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace engine
