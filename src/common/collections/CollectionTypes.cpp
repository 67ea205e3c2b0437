/*
 * Binds the concrete collection types and the provider to the string keys they are looked up by.
 */
#include "common/collections/CollectionTypes.h"

#include "common/collections/IntegerCollection.h"
#include "common/collections/RandomCollectionItemProvider.h"
#include "common/collections/SpriteCollection.h"
#include "common/collections/StringCollection.h"
#include "platform/data/Reflect.h"

namespace Ambergrid::RuntimeCollections {

// The keys are literals, separate from the class names: renaming a class leaves its key as it is,
// while changing a key breaks lookups by the old one.
void RegisterCollectionTypes() {
    engine::RegisterType<IntegerCollection>("IntegerCollection");
    engine::RegisterType<SpriteCollection>("SpriteCollection");
    engine::RegisterType<StringCollection>("StringCollection");
    engine::RegisterType<Runtime::RuntimeCollections::RandomCollectionItemProvider>(
        "RandomCollectionItemProvider");
}

}  // namespace Ambergrid::RuntimeCollections
