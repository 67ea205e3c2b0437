#pragma once
#include <unordered_map>

// A map from K1 to a map from K2 to V; [key1] creates the inner map when missing.
template <class K1, class K2, class V>
class MultiKeyDictionary : public std::unordered_map<K1, std::unordered_map<K2, V>> {
public:
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto outer = this->find(key1);
        return outer != this->end() && outer->second.contains(key2);
    }
};
