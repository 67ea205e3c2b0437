#pragma once
#include <any>

#include "platform/data/DataAsset.h"

namespace Ambergrid::RuntimeCollections {

// A data asset holding a list shared between scenes and components: the
// untyped face, for code that does not know the element type. The lists are
// TypedRuntimeCollection<T>.
class RuntimeCollection : public engine::DataAsset {
public:
    virtual int Count() const = 0;
    // std::out_of_range outside 0..Count()-1.
    virtual std::any GetAsObject(int index) const = 0;
};

}  // namespace Ambergrid::RuntimeCollections
