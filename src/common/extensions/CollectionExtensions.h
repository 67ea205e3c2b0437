#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Random.h"

// Queries over any range; results are fresh vectors (each call of Shuffle or
// RandomTake draws anew).
namespace Ambergrid::Runtime::Extensions {

template <class R>
using ElementOf = std::ranges::range_value_t<R>;

namespace detail {
// The element whose key wins `better(candidate, best)`; ties keep the earlier
// one; an empty source gives the element type's empty value.
template <class R, class Selector, class Better>
ElementOf<R> BestBy(const R& source, Selector& selector, Better better) {
    auto it = std::ranges::begin(source);
    const auto end = std::ranges::end(source);
    if (it == end) return ElementOf<R>{};
    ElementOf<R> best = *it;
    auto bestKey = std::invoke(selector, best);
    for (++it; it != end; ++it) {
        auto key = std::invoke(selector, *it);
        if (better(key, bestKey)) {
            best = *it;
            bestKey = std::move(key);
        }
    }
    return best;
}

template <class R, class Selector, class Better>
ElementOf<R> BestPairBy(const R& source, Selector& selector, Better better) {
    auto it = std::ranges::begin(source);
    const auto end = std::ranges::end(source);
    if (it == end) throw std::out_of_range("the sequence contains no elements");
    ElementOf<R> best = *it;
    auto bestKey = std::invoke(selector, best);
    for (++it; it != end; ++it) {
        auto key = std::invoke(selector, *it);
        if (better(std::tie(key, *it), std::tie(bestKey, best))) {
            best = *it;
            bestKey = std::move(key);
        }
    }
    return best;
}
}  // namespace detail

class CollectionExtensions {
public:
    // Value -> key; when two keys share a value the last one enumerated wins.
    template <class Map>
    static auto ReverseMap(const Map& map) {
        std::unordered_map<typename Map::mapped_type, typename Map::key_type> reversed;
        for (const auto& [key, value] : map) reversed[value] = key;
        return reversed;
    }

    // The elements ordered by random keys (0..999998 from the engine's generator);
    // equal keys keep their order.
    template <std::ranges::input_range R>
    static std::vector<ElementOf<R>> Shuffle(const R& source) {
        std::vector<std::pair<int, ElementOf<R>>> keyed;
        for (const auto& element : source)
            keyed.emplace_back(engine::Random::Range(0, 999999), element);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<ElementOf<R>> out;
        out.reserve(keyed.size());
        for (auto& entry : keyed) out.push_back(std::move(entry.second));
        return out;
    }

    // Up to n elements in random order.
    template <std::ranges::input_range R>
    static std::vector<ElementOf<R>> RandomTake(const R& source, int n) {
        std::vector<ElementOf<R>> shuffled = Shuffle(source);
        if (n < 0) n = 0;
        if (shuffled.size() > static_cast<std::size_t>(n)) shuffled.resize(static_cast<std::size_t>(n));
        return shuffled;
    }

    // The first min(count, maxCount) elements.
    template <std::ranges::input_range R>
    static std::vector<ElementOf<R>> TakeSafe(const R& source, int maxCount) {
        std::vector<ElementOf<R>> out;
        for (const auto& element : source) {
            if (static_cast<int>(out.size()) >= maxCount) break;
            out.push_back(element);
        }
        return out;
    }

    // The distinct elements other than `element`, in order of first appearance.
    template <std::ranges::input_range R>
    static std::vector<ElementOf<R>> Except(const R& source, const ElementOf<R>& element) {
        std::vector<ElementOf<R>> out;
        for (const auto& item : source) {
            if (item == element || std::find(out.begin(), out.end(), item) != out.end()) continue;
            out.push_back(item);
        }
        return out;
    }

    // Each element whose key has not been seen before (the first of each key wins).
    template <std::ranges::input_range R, class Selector>
    static std::vector<ElementOf<R>> ArgDistinct(const R& source, Selector selector) {
        using Key = std::decay_t<std::invoke_result_t<Selector&, const ElementOf<R>&>>;
        std::vector<Key> seen;
        std::vector<ElementOf<R>> out;
        for (const auto& item : source) {
            Key key = std::invoke(selector, item);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(std::move(key));
            out.push_back(item);
        }
        return out;
    }

    // Index of the first element at or after startIndex that satisfies condition, or -1.
    template <std::ranges::input_range R, class Condition>
    static int FirstIndexOf(const R& source, Condition condition, int startIndex = 0) {
        int index = 0;
        for (const auto& item : source) {
            if (index >= startIndex && std::invoke(condition, item)) return index;
            ++index;
        }
        return -1;
    }

    // Index of the last element that satisfies condition, or -1.
    template <std::ranges::input_range R, class Condition>
    static int LastIndexOf(const R& source, Condition condition) {
        int index = 0;
        int found = -1;
        for (const auto& item : source) {
            if (std::invoke(condition, item)) found = index;
            ++index;
        }
        return found;
    }


    // The element with the greatest key (ties: the earlier one).
    template <std::ranges::input_range R, class Selector>
    static ElementOf<R> MaxBy(const R& source, Selector selector) {
        return detail::BestBy(source, selector, [](const auto& a, const auto& b) { return b < a; });
    }

    // The element with the smallest key (ties: the earlier one).
    template <std::ranges::input_range R, class Selector>
    static ElementOf<R> MinBy(const R& source, Selector selector) {
        return detail::BestBy(source, selector, [](const auto& a, const auto& b) { return a < b; });
    }

    // The element whose (key, element) pair is smallest; equal keys compare the
    // elements themselves. Throws std::out_of_range on an empty source.
    template <std::ranges::input_range R, class Selector>
    static ElementOf<R> ArgMin(const R& source, Selector selector) {
        return detail::BestPairBy(source, selector, [](const auto& a, const auto& b) { return a < b; });
    }

    template <std::ranges::input_range R, class Selector>
    static ElementOf<R> ArgMax(const R& source, Selector selector) {
        return detail::BestPairBy(source, selector, [](const auto& a, const auto& b) { return b < a; });
    }

    // The elements that are not null (pointers, Refs, anything comparable with nullptr).
    template <std::ranges::input_range R>
    static std::vector<ElementOf<R>> NonNull(const R& source) {
        std::vector<ElementOf<R>> out;
        for (const auto& item : source) {
            if (!(item == nullptr)) out.push_back(item);
        }
        return out;
    }

    // The elements not equal to the type's default value.
    template <std::ranges::input_range R>
    static std::vector<ElementOf<R>> NonDefault(const R& source) {
        std::vector<ElementOf<R>> out;
        const ElementOf<R> empty{};
        for (const auto& item : source) {
            if (!(item == empty)) out.push_back(item);
        }
        return out;
    }

    // The element at index, removed from the list; std::out_of_range when there is none.
    template <class T, class A>
    static T GetAndRemoveAt(std::vector<T, A>& list, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            throw std::out_of_range(fmt::format("index {} is outside the list", index));
        }
        T element = std::move(list[static_cast<std::size_t>(index)]);
        list.erase(list.begin() + index);
        return element;
    }

    // Removes the first occurrence of each element of `removed`.
    template <class T, class A, std::ranges::input_range R>
    static void RemoveRange(std::vector<T, A>& list, const R& removed) {
        for (const auto& item : removed) {
            auto it = std::find(list.begin(), list.end(), item);
            if (it != list.end()) list.erase(it);
        }
    }
};

}  // namespace Ambergrid::Runtime::Extensions
