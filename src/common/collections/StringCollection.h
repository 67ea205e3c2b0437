#pragma once
#include <string>

#include "common/collections/TypedRuntimeCollection.h"

namespace Ambergrid::RuntimeCollections {

// Strings, optionally authored as one multi-line text in `data`.
class StringCollection : public TypedRuntimeCollection<std::string> {
public:
    std::string data;

    static void Reflect(engine::Reflector<StringCollection>& r) {
        ReflectFields(r);
        r.Field("data", &StringCollection::data);
    }

    // Replaces the items by the lines of `data`, each trimmed; inner empty
    // lines are kept. Carriage returns are dropped, so either line end works.
    void Parse();
};

}  // namespace Ambergrid::RuntimeCollections
