/*
 * Prepares the index list that Get deals from: Init rebuilds it from the collection, and
 * ShuffleIndices reorders it between passes.
 */
#include "common/collections/RandomCollectionItemProvider.h"

#include <numeric>

#include "common/collections/ClockRandom.h"
#include "common/collections/FisherYates.h"

namespace Ambergrid::Runtime::RuntimeCollections {

engine::Rng& RandomCollectionItemProvider::SharedGenerator() {
    return Utilities::ClockRandom::Shared<RandomCollectionItemProvider>();
}

void RandomCollectionItemProvider::Init() {
    currentIndex = 0;
    initialized = true;
    // A null collection gives an empty list, so Get fails at its bounds check before it reads
    // through the pointer.
    indices.resize(collection != nullptr ? static_cast<std::size_t>(collection->Count()) : 0);
    std::iota(indices.begin(), indices.end(), 0);
    ShuffleIndices();
}

// Works on the order the last pass left, and leaves currentIndex alone because Get has already
// wrapped it to 0.
void RandomCollectionItemProvider::ShuffleIndices() {
    Utilities::FisherYates(indices, SharedGenerator());
}

}  // namespace Ambergrid::Runtime::RuntimeCollections
