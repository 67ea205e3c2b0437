#pragma once
#include <any>
#include <vector>

#include <fmt/format.h>

#include "common/collections/TypedRuntimeCollection.h"
#include "platform/core/Errors.h"
#include "platform/core/Random.h"
#include "platform/core/TypeName.h"
#include "platform/data/DataAsset.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::Runtime::RuntimeCollections {

// A shuffle bag over a collection: deals every element once per pass, in an
// order reshuffled at the start of each pass. A change of the collection's
// size is noticed at the next enabling only.
class RandomCollectionItemProvider : public engine::DataAsset {
public:
    Ambergrid::RuntimeCollections::RuntimeCollection* collection = nullptr;
    int currentIndex = 0;
    std::vector<int> indices;
    bool initialized = false;

    BILLFOLD_REFLECT(RandomCollectionItemProvider, collection)

    void OnEnable() override { Init(); }
    void OnDisable() override { Init(); }

    // The next element of the pass. std::out_of_range for an empty (or
    // missing) collection, engine::InvalidCastError when it does not hold T.
    template <class T>
    T Get() {
        if (!initialized) Init();
        const int index = indices.at(static_cast<std::size_t>(currentIndex));
        T item = Read<T>(index);
        currentIndex = (currentIndex + 1) % static_cast<int>(indices.size());
        if (currentIndex == 0) ShuffleIndices();
        return item;
    }

    // The generator shared by every provider, seeded from the clock on first use.
    static engine::Rng& SharedGenerator();

private:
    void Init();
    void ShuffleIndices();

    template <class T>
    T Read(int index) const {
        if (auto* typed =
                dynamic_cast<const Ambergrid::RuntimeCollections::TypedRuntimeCollection<T>*>(
                    collection)) {
            return (*typed)[index];
        }
        std::any boxed = collection->GetAsObject(index);
        if (T* value = std::any_cast<T>(&boxed)) return *value;
        throw engine::InvalidCastError(fmt::format("Element {} of '{}' is not a {}", index, collection->name(),
                                                   engine::TypeName<T>()));
    }
};

}  // namespace Ambergrid::Runtime::RuntimeCollections
