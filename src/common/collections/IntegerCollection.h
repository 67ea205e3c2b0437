/*
 * Makes a concrete list of int: the base template supplies the behaviour, and Reflect exposes its
 * fields.
 */
#pragma once
#include "common/collections/TypedRuntimeCollection.h"

namespace Ambergrid::RuntimeCollections {

class IntegerCollection : public TypedRuntimeCollection<int> {
public:
    static void Reflect(engine::Reflector<IntegerCollection>& r) { ReflectFields(r); }
};

}  // namespace Ambergrid::RuntimeCollections
