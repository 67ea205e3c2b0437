/*
 * Makes a concrete list of raw sprite pointers: the duplicate check and Remove compare addresses,
 * and clearing the list deletes no sprite.
 */
#pragma once
#include "common/collections/TypedRuntimeCollection.h"
#include "platform/data/Sprite.h"

namespace Ambergrid::RuntimeCollections {

class SpriteCollection : public TypedRuntimeCollection<engine::Sprite*> {
public:
    static void Reflect(engine::Reflector<SpriteCollection>& r) { ReflectFields(r); }
};

}  // namespace Ambergrid::RuntimeCollections
