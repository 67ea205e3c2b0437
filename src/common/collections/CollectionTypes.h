#pragma once

namespace Ambergrid::RuntimeCollections {

// Makes the collection and provider assets known by name to the asset loader
// ("IntegerCollection", "RandomCollectionItemProvider", ...). Idempotent.
void RegisterCollectionTypes();

}  // namespace Ambergrid::RuntimeCollections
