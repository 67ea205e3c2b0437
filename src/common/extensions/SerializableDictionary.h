#pragma once
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/data/Reflect.h"

// A map authored as a list of entries: after loading, `dict` is rebuilt from
// `keyValuePairs` in list order (a later key replaces an earlier one). Changes
// made through the indexer live only in `dict`; nothing is written back.
template <class TKey, class TVal>
class SerializableDictionary {
public:
    struct Entry {
        TKey key{};
        TVal value{};
        BILLFOLD_REFLECT(Entry, key, value)
    };

    std::vector<Entry> keyValuePairs;
    std::unordered_map<TKey, TVal> dict;

    BILLFOLD_REFLECT(SerializableDictionary, keyValuePairs)

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {
        dict.clear();
        for (const Entry& entry : keyValuePairs) dict[entry.key] = entry.value;
    }

    // Reading a missing key throws engine::MissingKeyError; Set adds or replaces.
    const TVal& operator[](const TKey& key) const {
        auto it = dict.find(key);
        if (it == dict.end()) throw engine::MissingKeyError("the key is not in the dictionary");
        return it->second;
    }
    void Set(const TKey& key, TVal value) { dict[key] = std::move(value); }
    bool ContainsKey(const TKey& key) const { return dict.contains(key); }
    bool TryGetValue(const TKey& key, TVal& value) const {
        auto it = dict.find(key);
        if (it == dict.end()) return false;
        value = it->second;
        return true;
    }
};
