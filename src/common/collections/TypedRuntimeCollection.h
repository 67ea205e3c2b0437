#pragma once
#include <algorithm>
#include <any>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "common/collections/ClockRandom.h"
#include "common/collections/FisherYates.h"
#include "common/collections/RuntimeCollection.h"
#include "platform/core/Random.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::RuntimeCollections {

// A list of T with an optional duplicate check and a switch to empty it when
// the asset is disabled.
template <class T>
class TypedRuntimeCollection : public RuntimeCollection {
public:
    bool allowDuplicates = false;
    bool clearOnPlay = false;
    std::vector<T> items;

    bool AllowDuplicates() const { return allowDuplicates; }
    void SetAllowDuplicates(bool value) { allowDuplicates = value; }
    bool ClearOnPlay() const { return clearOnPlay; }
    void SetClearOnPlay(bool value) { clearOnPlay = value; }

    int Count() const override { return static_cast<int>(items.size()); }
    std::any GetAsObject(int index) const override { return std::any(At(index)); }

    // std::out_of_range outside 0..Count()-1.
    T& operator[](int index) { return items.at(Index(index)); }
    const T& operator[](int index) const { return At(index); }

    void Clear() { items.clear(); }
    template <class Range>
    void AddRange(const Range& range) {
        items.insert(items.end(), std::begin(range), std::end(range));
    }
    // Refused when duplicates are not allowed and an equal element is present.
    void Add(const T& item) {
        if (!allowDuplicates && IndexOf(item) >= 0) return;
        items.push_back(item);
    }
    // The first equal element, when there is one.
    void Remove(const T& item) {
        auto it = std::find(items.begin(), items.end(), item);
        if (it != items.end()) items.erase(it);
    }
    int IndexOf(const T& item) const {
        auto it = std::find(items.begin(), items.end(), item);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }

    // Every element draws a key in [0, 99999) from the engine's generator; the
    // lowest key wins, the earlier element on a tie. std::out_of_range when empty.
    const T& GetRandom() const {
        if (items.empty()) throw std::out_of_range("Sequence contains no elements");
        std::size_t best = 0;
        int bestKey = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int key = engine::Random::Range(0, 99999);
            if (i == 0 || key < bestKey) {
                best = i;
                bestKey = key;
            }
        }
        return items[best];
    }

    // Fisher-Yates with a fresh clock-seeded generator.
    void Shuffle() {
        engine::Rng rng = Utilities::ClockRandom::Create();
        Utilities::FisherYates(items, rng);
    }

    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    void OnDisable() override {
        if (clearOnPlay) items = std::vector<T>{};
    }

protected:
    // For the concrete collections' Reflect.
    template <class D>
    static void ReflectFields(engine::Reflector<D>& r) {
        // Named, so references typed on the untyped face are checked by the base chain.
        r.template Base<RuntimeCollection>()
            .Field("allowDuplicates", &D::allowDuplicates)
            .Field("clearOnPlay", &D::clearOnPlay)
            .Field("items", &D::items);
    }

private:
    static std::size_t Index(int index) {
        if (index < 0) throw std::out_of_range(fmt::format("index {} is out of range", index));
        return static_cast<std::size_t>(index);
    }
    const T& At(int index) const { return items.at(Index(index)); }
};

}  // namespace Ambergrid::RuntimeCollections
